/*
 * Finds the running program through the kernel's link and cuts file paths into folder and base
 * name as plain text.
 */
#include "platform/os/executablepath.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace vq::os {

QString executablePath() {
  QString path = QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget();
  // The fallback needs an application object; without one the path stays empty when the link
  // cannot be read.
  if (path.isEmpty() && QCoreApplication::instance() != nullptr) {
    path = QCoreApplication::applicationFilePath();
  }
  return path;
}

QString directoryOfFile(const QString& filePath) {
  const qsizetype slash = filePath.lastIndexOf(u'/');
  if (slash < 0) return {};
  QString directory = filePath.left(slash);
  while (directory.endsWith(u'/')) directory.chop(1);
  return directory;
}

QString executableDirectory() { return directoryOfFile(executablePath()); }

// Only the last suffix goes: "a.tar.gz" gives "a.tar".
QString fileNameWithoutExtension(const QString& filePath) {
  return QFileInfo(filePath).completeBaseName();
}

}  // namespace vq::os
