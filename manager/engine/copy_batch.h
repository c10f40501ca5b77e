// CopyBatch: the copies written into one target since its last commit.
//
// A target is written in bulk: many copies share one transaction, each copy
// (its save and its filings) whole on its own. The engine chooses the commit
// points itself (a count, an interval, and the points the run names: the end
// of a folder, a pause or stop, a new part, the close), so that it always
// knows which copies a lost transaction (a full disk, a failed commit) took
// with it: those are handed back to be counted as failed.
#pragma once

#include "platform/lcppn/lcppn.h"

#include <chrono>
#include <vector>

struct PendingCopy {
  NOTEID source = 0;     // the source document
  NOTEID copy = 0;       // its copy in the target
  bool newCopy = false;  // false: an earlier copy filed into another folder
};

// When the engine commits on its own, besides the run's commit points.
struct CopyBatchLimits {
  int copies = 1000;
  std::chrono::milliseconds interval{1000};
};

class CopyBatch {
 public:
  // The limits the layer gets for a target the engine commits itself.
  static LNBulkLimits TargetLimits();

  CopyBatch() = default;
  explicit CopyBatch(CopyBatchLimits limits) : limits_(limits) {}

  // A new target: nothing pending.
  void Start(LNDatabase& target);
  // Before a copy: commits when the limits are reached. Returns what a
  // failed commit lost.
  std::vector<PendingCopy> CommitIfDue(LNDatabase& target);
  // A commit point. Returns what a failed commit lost.
  std::vector<PendingCopy> Commit(LNDatabase& target);
  // After a copy's steps: true when the copy stands (`written` and its
  // transaction still there), then it is pending. When the target rolled
  // its pending writes back meanwhile, `lost` receives the earlier copies.
  bool Written(LNDatabase& target, const PendingCopy& copy, bool written, std::vector<PendingCopy>* lost);
  // After a loss: every further copy into this target commits on its own.
  void CommitEachCopy() { eachCopy_ = true; }

 private:
  bool RolledBack(LNDatabase& target);
  std::vector<PendingCopy> TakePending();

  CopyBatchLimits limits_;
  bool eachCopy_ = false;
  std::vector<PendingCopy> pending_;
  LNINT64 rollbacks_ = 0;
  std::chrono::steady_clock::time_point since_;
};
