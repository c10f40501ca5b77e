#include "platform/os/shellopen.h"

#include <QDesktopServices>
#include <QDir>
#include <QUrl>

namespace vq::os {

bool openWithDesktop(const QString& target) {
  // A file path travels as a file: URL, so that no part of it can be taken for an option
  // or for another kind of address.
  const QUrl url = QDir::isAbsolutePath(target) ? QUrl::fromLocalFile(target)
                                                : QUrl(target, QUrl::StrictMode);
  return url.isValid() && QDesktopServices::openUrl(url);
}

}  // namespace vq::os
