// SplitProgress: how far a run is, as its front end's progress bar and pace
// line show it: the share of the plan's filings written (or failed), shown
// when the percentage changes, the pace at most twice a second.
//
// Thread-compatible: the run's worker is its only user.
#pragma once

#include "manager/engine/split_frontend.h"
#include "manager/engine/split_pace.h"

#include <cstdint>

class SplitProgress {
 public:
  // `control` may be null: nothing is shown.
  explicit SplitProgress(IProgressControl* control) : control_(control) {}

  // The clock starts for `filings` to write; the pace line shows it.
  void Start(std::int64_t filings);
  // Counts filings written or failed, and shows the progress when it moved.
  void Count(std::int64_t filings);
  // Counts a document stored: the pace's speed.
  void CountDocument() { pace_.CountDocuments(1); }
  // While the run is paused (a question box open) its clock stops.
  void Pause() { pace_.Pause(); }
  void Resume() { pace_.Resume(); }
  // A stopped run's pace says nothing true any more: the line is cleared.
  void ClearPace();
  // The pace line once more: at the end it says the whole run.
  void ShowPace();
  // The bar at 100.
  void End();

 private:
  IProgressControl* control_;
  SplitPace pace_;
  int shownPercent_ = -1;
};
