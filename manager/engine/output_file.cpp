#include "manager/engine/output_file.h"

#include "manager/notes/messages.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>

namespace {

// The byte count the test hook allows, or -1.
qint64 OutputLimit() {
  bool ok = false;
  const qint64 limit = qEnvironmentVariable(kOutputLimitVariable).toLongLong(&ok);
  return ok && limit >= 0 ? limit : -1;
}

}  // namespace

bool WriteOutputFile(const QString& path, const QByteArray& bytes, QString& errorText) {
  QFile file(path);
  QString reason;
  if (path.isEmpty()) {
    reason = QStringLiteral("no file name");
  } else if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered)) {
    reason = file.errorString();
  } else {
    const qint64 limit = OutputLimit();
    const qint64 allowed = limit < 0 ? bytes.size() : qMin<qint64>(limit, bytes.size());
    if (file.write(bytes.constData(), allowed) != allowed || !file.flush()) {
      reason = file.errorString();
    } else if (allowed < bytes.size()) {
      reason = QString::fromLocal8Bit(std::strerror(ENOSPC));
    }
    file.close();
    if (reason.isEmpty() && file.error() != QFileDevice::NoError) reason = file.errorString();
  }
  if (reason.isEmpty()) return true;
  // A device (say /dev/full) stays; a regular file would be a partial one.
  if (QFileInfo(path).isFile()) QFile::remove(path);
  errorText = QString(kMsgCannotWriteFile).arg(path, reason);
  return false;
}
