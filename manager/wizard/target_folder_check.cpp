#include "manager/wizard/target_folder_check.h"

#include "manager/engine/file_system.h"
#include "manager/notes/messages.h"
#include "manager/wizard/format_thousands.h"
#include "platform/kit/dialogs.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryFile>

namespace {

// `folder`, or the nearest entry above it that exists.
QString NearestExisting(const QString& folder) {
  QString path = QDir::cleanPath(QDir(folder).absolutePath());
  while (!QFileInfo::exists(path)) {
    // With only /data present, /data/out/new climbs to /data/out and then /data. The root is its
    // own parent, which ends the loop.
    const QString up = QFileInfo(path).path();
    if (up == path) break;
    path = up;
  }
  return path;
}

}  // namespace

bool CanMakeFilesIn(const QString& folder, QString& errorText) {
  const QString existing = NearestExisting(folder);
  if (!QFileInfo(existing).isDir()) {
    errorText = Translated(kMsgCannotWriteFile).arg(folder, QStringLiteral("Not a directory"));
    return false;
  }
  QTemporaryFile probe(existing + QStringLiteral("/.vq-write-check-XXXXXX"));
  if (!probe.open()) {
    errorText = Translated(kMsgCannotWriteFile).arg(folder, probe.errorString());
    return false;
  }
  return true;
}

std::int64_t FreeBytesFor(const QString& folder) { return GetFreeSpace64(NearestExisting(folder)); }

bool ConfirmTargetFolder(vq::kit::IDialogs& dialogs, QWidget* owner, const QString& folder,
                         std::int64_t neededBytes) {
  QString error;
  if (!CanMakeFilesIn(folder, error)) {
    dialogs.Message(owner, error);
    return false;
  }
  const std::int64_t free = FreeBytesFor(folder);
  if (neededBytes <= 0 || free < 0 || free >= neededBytes) return true;
  return dialogs.Question(owner,
                          Translated(kMsgTargetLowOnSpace)
                              .arg(folder, FormatThousands(free), FormatThousands(neededBytes)));
}
