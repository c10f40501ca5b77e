// A keyboard path to a button whose text must stay as it is (no "&" in it): Alt and a letter
// press it, and its tool tip names the keys. User-interface thread only.
#pragma once

#include <Qt>

class QAbstractButton;

namespace vq::kit {

// Alt+`key` presses (clicks) `button` while it is shown and enabled. A new text clears a
// button's shortcut: call it again after setText.
void SetAltKey(QAbstractButton* button, Qt::Key key);

}  // namespace vq::kit
