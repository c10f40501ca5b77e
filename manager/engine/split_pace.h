// SplitPace: how far a run is and how fast it goes, once its plan gives the
// number of filings to write: elapsed time, time left and documents per
// second, as the window's status area and quendra-split's progress bar show it.
// The speed counts documents stored, not folder entries; time spent paused
// (a question box open) counts for neither the speed nor the time left.
//
// Thread: a plain value; the run's worker owns it.
#pragma once

#include <QString>

#include <chrono>
#include <cstdint>
#include <optional>

class SplitPace {
 public:
  using Clock = std::chrono::steady_clock;

  // Starts the clock for `total` filings to write.
  void Start(std::int64_t total, Clock::time_point now = Clock::now());
  // Counts filings written (or failed).
  void Count(std::int64_t filings) { done_ += filings; }
  // Counts documents stored (a filing of a document stored already is none).
  void CountDocuments(std::int64_t documents) { documents_ += documents; }
  // The clock stops while paused; a second Pause or a Resume unpaused changes nothing.
  void Pause(Clock::time_point now = Clock::now());
  void Resume(Clock::time_point now = Clock::now());
  std::int64_t Done() const { return done_; }
  std::int64_t Total() const { return total_; }
  // 0..100.
  int Percent() const;
  // "0:12 elapsed, 0:30 left, 250 documents per second"; time left and speed
  // once a second has passed and a document is written.
  QString Text(Clock::time_point now = Clock::now()) const;
  // True at most once per `interval`: whether the text is worth showing again.
  bool Due(Clock::time_point now = Clock::now(), std::chrono::milliseconds interval = std::chrono::milliseconds(500));

 private:
  // Seconds the run has been working at `now`, paused time left out.
  double ActiveSeconds(Clock::time_point now) const;

  std::int64_t total_ = 0;
  std::int64_t done_ = 0;
  std::int64_t documents_ = 0;
  Clock::duration paused_{};
  std::optional<Clock::time_point> pausedAt_;
  Clock::time_point start_{};
  Clock::time_point shown_{};
};

// Seconds as "m:ss", or "h:mm:ss" from an hour on.
QString DurationText(std::int64_t seconds);
