/*
 * Draws one line that is rewritten in place: a carriage return goes back to its start, and End()
 * adds the newline once something was drawn. The share is by bytes, and the time left is projected
 * from this run's pace only, so the start bytes have to be set before the first Draw.
 */
#include "cli/batch_progress.h"

#include <QCoreApplication>

#include <algorithm>

CBatchProgress::CBatchProgress(std::FILE* stream, std::int64_t totalBytes, int totalSources)
    : stream_(stream),
      totalBytes_(std::max<std::int64_t>(totalBytes, 1)),
      totalSources_(totalSources) {
  clock_.start();
}

QString CBatchProgress::BytesText(std::int64_t bytes) {
  static const char* const kUnits[] = {"B", "KB", "MB", "GB", "TB"};
  double value = static_cast<double>(bytes);
  int unit = 0;
  // 13107200 bytes become "12.5 MB": two divisions give 12.5 at unit 2. TB is the last unit, so
  // larger values just grow.
  while (value >= 1024 && unit < 4) {
    value /= 1024;
    ++unit;
  }
  // The decimal point of the user's language ("." in English, "," in German).
  const QString point = QCoreApplication::translate("quendra-split", ".", "decimal point");
  return unit == 0 ? QStringLiteral("%1 B").arg(bytes)
                   : QStringLiteral("%1 %2")
                         .arg(QString::number(value, 'f', 1).replace(u'.', point))
                         .arg(QLatin1String(kUnits[unit]));
}

void CBatchProgress::Draw(std::int64_t doneBytes, std::int64_t runningBytes, int doneSources) {
  if (stream_ == nullptr) return;
  // Capped at the total, which the constructor keeps at 1 or more, so the division is defined and
  // the bar cannot overrun its width.
  const std::int64_t bytes = std::min(doneBytes + runningBytes, totalBytes_);
  const int percent = static_cast<int>(bytes * 100 / totalBytes_);
  constexpr int kWidth = 30;
  const int filled = percent * kWidth / 100;
  const QString bar = QString(filled, u'#') + QString(kWidth - filled, u' ');
  QString left = QStringLiteral("--:--");
  const std::int64_t thisRun = bytes - startBytes_;
  const qint64 ms = clock_.elapsed();
  // Nothing is projected in the first second or before this run has moved a byte. With 1000 bytes
  // in all, 200 at the start and 400 after 10 s, 200 bytes took 10 s, so the other 600 take 30 s:
  // "0:00:30".
  if (thisRun > 0 && ms > 1000) {
    const qint64 seconds =
        static_cast<qint64>(static_cast<double>(totalBytes_ - bytes) * static_cast<double>(ms) /
                            static_cast<double>(thisRun) / 1000);
    left = QStringLiteral("%1:%2:%3")
               .arg(seconds / 3600)
               .arg(seconds / 60 % 60, 2, 10, QLatin1Char('0'))
               .arg(seconds % 60, 2, 10, QLatin1Char('0'));
  }
  // \x1b[K clears what a longer earlier line left behind.
  const QString counts =
      QCoreApplication::translate("quendra-split", "%1/%2 sources  %3 of %4  %5 left")
          .arg(doneSources)
          .arg(totalSources_)
          .arg(BytesText(bytes), BytesText(totalBytes_), left);
  std::fprintf(stream_, "\r[%s] %3d%%  %s\x1b[K", bar.toUtf8().constData(), percent,
               counts.toUtf8().constData());
  std::fflush(stream_);
  drawn_ = true;
}

void CBatchProgress::End() {
  if (drawn_ && stream_ != nullptr) std::fputc('\n', stream_);
  drawn_ = false;
}
