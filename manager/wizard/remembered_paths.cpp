#include "manager/wizard/remembered_paths.h"

#include <QFileInfo>
#include <QStandardPaths>

QString RememberedFolder(const IRememberedPaths* paths, const QString& name) {
  return paths != nullptr ? paths->Path(name) : QString();
}

void RememberFolderOf(IRememberedPaths* paths, const QString& name, const QString& path,
                      bool isFolder) {
  // An empty path leaves the stored folder as it was.
  if (paths == nullptr || path.isEmpty()) return;
  const QFileInfo info(path);
  // The file /data/mail.nsf is stored as /data, the folder /data/out as itself.
  paths->SetPath(name, isFolder ? info.absoluteFilePath() : info.absolutePath());
}

QString DocumentsFolder() {
  return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}
