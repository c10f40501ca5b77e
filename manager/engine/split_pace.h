// SplitPace: how far a run is and how fast it goes, once its plan gives the
// number of documents to write: elapsed time, time left and documents per
// second, as the window's status area and quendra-split's progress bar show it.
//
// Thread: a plain value; the run's worker owns it.
#pragma once

#include <QString>

#include <chrono>
#include <cstdint>

class SplitPace {
 public:
  using Clock = std::chrono::steady_clock;

  // Starts the clock for `total` documents (filings) to write.
  void Start(std::int64_t total, Clock::time_point now = Clock::now());
  // Counts documents written (or failed).
  void Count(std::int64_t documents) { done_ += documents; }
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
  std::int64_t total_ = 0;
  std::int64_t done_ = 0;
  Clock::time_point start_{};
  Clock::time_point shown_{};
};

// Seconds as "m:ss", or "h:mm:ss" from an hour on.
QString DurationText(std::int64_t seconds);
