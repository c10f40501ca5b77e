// Opening a document or a web address with the desktop's handler for it (the browser for an
// HTML file or an address), the way the shell's "open" verb does.
#pragma once

#include <QString>

namespace vq::os {

// `target` is an absolute file path or an address such as https://...; false when no handler
// took it.
bool openWithDesktop(const QString& target);

}  // namespace vq::os
