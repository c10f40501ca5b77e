#include "manager/engine/output_file.h"

#include "manager/engine/output_path_check.h"
#include "manager/notes/messages.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>
#include <cstring>

namespace {

// The byte count the test hook allows, or -1.
qint64 OutputLimit() {
  bool ok = false;
  const qint64 limit = qEnvironmentVariable(kOutputLimitVariable).toLongLong(&ok);
  return ok && limit >= 0 ? limit : -1;
}

// Writes `bytes` to an open `file`, as far as the test hook allows; the reason of a failure.
QString WriteAll(QFileDevice& file, const QByteArray& bytes) {
  const qint64 limit = OutputLimit();
  const qint64 allowed = limit < 0 ? bytes.size() : qMin<qint64>(limit, bytes.size());
  if (file.write(bytes.constData(), allowed) != allowed || !file.flush()) return file.errorString();
  if (allowed < bytes.size()) return QString::fromLocal8Bit(std::strerror(ENOSPC));
  return {};
}

// A device (say /dev/full) is written in place: it keeps no earlier contents, and it must
// never be replaced by a file.
QString WriteToDevice(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) return file.errorString();
  QString reason = WriteAll(file, bytes);
  file.close();
  if (reason.isEmpty() && file.error() != QFileDevice::NoError) reason = file.errorString();
  return reason;
}

// A database or a journal that has the name is refused, not replaced: the text why, or empty.
QString RefusedDatabase(const QString& path) {
  QString refused;
  if (StartsAsDatabase(path))
    refused = Translated(kMsgOutputIsDatabase).replace(kMsgPathPlaceholder, path);
  if (StartsAsJournal(path))
    refused = Translated(kMsgOutputIsJournal).replace(kMsgPathPlaceholder, path);
  return refused;
}

// A file is written beside its place and takes it only once whole, so a failure leaves the
// earlier file as it was. `refused` is set instead when the place holds a database.
QString WriteWhole(const QString& path, const QByteArray& bytes, QString& refused) {
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) return file.errorString();
  QString reason = WriteAll(file, bytes);
  // Looked at again just before the file takes the name: it may have come during the run.
  if (reason.isEmpty()) refused = RefusedDatabase(path);
  if (!reason.isEmpty() || !refused.isEmpty()) {
    file.cancelWriting();
    return reason;
  }
  if (!file.commit()) return file.errorString();
  return {};
}

}  // namespace

bool WriteOutputFile(const QString& path, const QByteArray& bytes, QString& errorText) {
  QString reason;
  if (path.isEmpty()) {
    reason = QStringLiteral("no file name");
  } else {
    const QFileInfo info(path);
    QString refused = RefusedDatabase(path);
    if (refused.isEmpty()) {
      reason = info.exists() && !info.isFile() ? WriteToDevice(path, bytes)
                                               : WriteWhole(path, bytes, refused);
    }
    if (!refused.isEmpty()) {
      errorText = refused;
      return false;
    }
  }
  if (reason.isEmpty()) return true;
  errorText = Translated(kMsgCannotWriteFile).arg(path, reason);
  return false;
}
