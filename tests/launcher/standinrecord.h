// What the stand-in manager (standinmanager.cpp) recorded about its start.
#pragma once

#include <QDeadlineTimer>
#include <QFile>
#include <QString>
#include <QStringList>
#include <QThread>

#include <optional>

struct StandInRecord {
  QString workingDirectory;
  int argumentCount = -1;
  QStringList arguments;
};

// Waits up to `timeoutMs` for the stand-in to have written `recordFile`.
inline std::optional<StandInRecord> waitForStandInRecord(const QString& recordFile,
                                                         int timeoutMs = 10000) {
  const QDeadlineTimer deadline(timeoutMs);
  while (!QFile::exists(recordFile)) {
    if (deadline.hasExpired()) return {};
    QThread::msleep(10);
  }
  QFile file(recordFile);
  if (!file.open(QIODevice::ReadOnly)) return {};
  const QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n');
  if (lines.size() < 2) return {};
  const int count = lines[1].toInt();
  return StandInRecord{lines[0], count, lines.mid(2, count)};
}
