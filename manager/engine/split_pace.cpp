#include "manager/engine/split_pace.h"

#include <algorithm>

void SplitPace::Start(std::int64_t total, Clock::time_point now) {
  total_ = std::max<std::int64_t>(0, total);
  done_ = 0;
  start_ = now;
  shown_ = now;
}

int SplitPace::Percent() const {
  if (total_ <= 0) return 0;
  return static_cast<int>(std::min<std::int64_t>(100, done_ * 100 / total_));
}

QString SplitPace::Text(Clock::time_point now) const {
  const double seconds = std::chrono::duration<double>(now - start_).count();
  QString text = DurationText(static_cast<std::int64_t>(seconds)) + QStringLiteral(" elapsed");
  if (seconds < 1.0 || done_ <= 0) return text;
  const double rate = static_cast<double>(done_) / seconds;
  const auto left = static_cast<std::int64_t>(
      static_cast<double>(std::max<std::int64_t>(0, total_ - done_)) / rate + 0.5);
  return text + QStringLiteral(", %1 left, %2 documents per second")
                    .arg(DurationText(left))
                    .arg(static_cast<std::int64_t>(rate + 0.5));
}

bool SplitPace::Due(Clock::time_point now, std::chrono::milliseconds interval) {
  if (now - shown_ < interval) return false;
  shown_ = now;
  return true;
}

QString DurationText(std::int64_t seconds) {
  seconds = std::max<std::int64_t>(0, seconds);
  const std::int64_t hours = seconds / 3600;
  const std::int64_t minutes = seconds / 60 % 60;
  const QString secs = QStringLiteral("%1").arg(seconds % 60, 2, 10, QLatin1Char('0'));
  if (hours > 0) return QStringLiteral("%1:%2:%3").arg(hours).arg(minutes, 2, 10, QLatin1Char('0')).arg(secs);
  return QStringLiteral("%1:%2").arg(minutes).arg(secs);
}
