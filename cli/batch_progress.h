// One progress bar over a whole batch on the terminal: the bytes of the sources
// split (those running counted by what their targets hold so far), sources
// done of all, and the time left at this run's pace.
//
// Thread: the main thread.
#pragma once

#include <QElapsedTimer>
#include <QString>

#include <cstdint>
#include <cstdio>

class CBatchProgress {
 public:
  // `stream` null: nothing is drawn.
  CBatchProgress(std::FILE* stream, std::int64_t totalBytes, int totalSources);

  // `doneBytes` of the sources ended, before this run included; `runningBytes` what
  // the running ones have written.
  void Draw(std::int64_t doneBytes, std::int64_t runningBytes, int doneSources);
  // Sets the bytes that were done before this run: the pace counts only this run's.
  void SetStart(std::int64_t doneBytes) { startBytes_ = doneBytes; }
  void End();

  // "12.5 MB", "3.0 GB", "800 B": 1024-based, as --limit takes them.
  static QString BytesText(std::int64_t bytes);

 private:
  std::FILE* stream_;
  std::int64_t totalBytes_;
  int totalSources_;
  std::int64_t startBytes_ = 0;
  QElapsedTimer clock_;
  bool drawn_ = false;
};
