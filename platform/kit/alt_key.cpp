#include "platform/kit/alt_key.h"

#include <QAbstractButton>
#include <QKeySequence>

namespace vq::kit {

void SetAltKey(QAbstractButton* button, Qt::Key key) {
  const QKeySequence keys(Qt::ALT | key);
  button->setShortcut(keys);
  const QString named = keys.toString(QKeySequence::NativeText);
  const QString tip = button->toolTip();
  if (tip.contains(named)) return;  // set again after a new text (setText clears the shortcut)
  button->setToolTip(tip.isEmpty() ? named : tip + QStringLiteral(" (") + named + u')');
}

}  // namespace vq::kit
