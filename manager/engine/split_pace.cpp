/*
 * Works out progress, speed and time left from running counts and a steady clock. Start resets
 * everything, so it comes before the counting; Pause and Resume gather the paused time that
 * ActiveSeconds takes off. Text derives its rates from those active seconds, while Due separately
 * limits how often it is shown.
 */
#include "manager/engine/split_pace.h"

#include <QCoreApplication>

#include <algorithm>

void SplitPace::Start(std::int64_t total, Clock::time_point now) {
  total_ = std::max<std::int64_t>(0, total);
  done_ = 0;
  documents_ = 0;
  paused_ = {};
  pausedAt_.reset();
  start_ = now;
  shown_ = now;
}

void SplitPace::Pause(Clock::time_point now) {
  // The first pause moment is kept, so a second Pause cannot shorten the paused time.
  if (!pausedAt_) pausedAt_ = now;
}

void SplitPace::Resume(Clock::time_point now) {
  if (!pausedAt_) return;
  paused_ += now - *pausedAt_;
  pausedAt_.reset();
}

double SplitPace::ActiveSeconds(Clock::time_point now) const {
  const Clock::time_point until = pausedAt_ ? *pausedAt_ : now;
  return std::chrono::duration<double>(until - start_ - paused_).count();
}

int SplitPace::Percent() const {
  if (total_ <= 0) return 0;
  // Whole-number division rounds down, so 199 of 200 gives 99; the cap holds when more is counted
  // than planned.
  return static_cast<int>(std::min<std::int64_t>(100, done_ * 100 / total_));
}

QString SplitPace::Text(Clock::time_point now) const {
  const double seconds = ActiveSeconds(now);
  const QString elapsed = DurationText(static_cast<std::int64_t>(seconds));
  if (seconds < 1.0 || done_ <= 0)
    return QCoreApplication::translate("Pace", "%1 elapsed").arg(elapsed);
  // What is left goes at the pace of the filings so far; the speed says documents stored.
  const double filingRate = static_cast<double>(done_) / seconds;
  // 40 of 100 filings in 10 seconds is 4 per second, so the 60 left take 15; adding 0.5 rounds to
  // the nearest second.
  const auto left = static_cast<std::int64_t>(
      static_cast<double>(std::max<std::int64_t>(0, total_ - done_)) / filingRate + 0.5);
  return QCoreApplication::translate("Pace", "%1 elapsed, %2 left, %3 documents per second")
      .arg(elapsed, DurationText(left))
      .arg(static_cast<std::int64_t>(static_cast<double>(documents_) / seconds + 0.5));
}

bool SplitPace::Due(Clock::time_point now, std::chrono::milliseconds interval) {
  if (now - shown_ < interval) return false;
  shown_ = now;
  return true;
}

QString DurationText(std::int64_t seconds) {
  seconds = std::max<std::int64_t>(0, seconds);
  const std::int64_t hours = seconds / 3600;
  // 3725 seconds becomes 1:02:05.
  const std::int64_t minutes = seconds / 60 % 60;
  const QString secs = QStringLiteral("%1").arg(seconds % 60, 2, 10, QLatin1Char('0'));
  if (hours > 0) return QStringLiteral("%1:%2:%3").arg(hours).arg(minutes, 2, 10, QLatin1Char('0')).arg(secs);
  return QStringLiteral("%1:%2").arg(minutes).arg(secs);
}
