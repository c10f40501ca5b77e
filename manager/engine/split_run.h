// CDlgSplitThread: one split, from its plan to its last row, on the thread
// that calls Run (the run's worker, attached to Notes).
//
// It reads only its request, writes only to its front end's outputs and owns
// everything else. Nothing of it is shared while it runs but the run state,
// an atomic the front end writes and the run reads at its check points:
// before each file, each row and each document, and at the end.
//
// The run plans first (SplitPlan: which file each document goes to, each
// stored once, or once per folder with copyPerFolder) and hands the plan to
// its one writer. Its parts, each in a file of its own:
//   SplitSourceReader  the source: snapshot, change watching, lock detection
//   SplitPlanWriter    files, rows and documents as the plan lists them
//   SplitCopier        the target file and the copies made into it
//   SplitRowBook       the status rows
//   SplitProgress      the progress bar and the pace line
//   RunRecordBook      the run record in the target folder, and the stopped run it continues
// This class starts and ends the run, and answers the writer's check points
// (pauses and stops) and messages, letting go of the source first.
#pragma once

#include "manager/engine/run_record_book.h"
#include "manager/engine/split_copier.h"
#include "manager/engine/split_frontend.h"
#include "manager/engine/split_plan.h"
#include "manager/engine/split_plan_writer.h"
#include "manager/engine/split_progress.h"
#include "manager/engine/split_request.h"
#include "manager/engine/split_row_book.h"
#include "manager/engine/split_source_reader.h"
#include "manager/engine/split_target.h"
#include "manager/notes/nsf_file_manager.h"
#include "manager/notes/run_state.h"

#include <QString>

#include <atomic>
#include <cstdint>

class CDlgSplitThreadTestAccess;

// Runs `request` to its end on the calling thread, which must be attached to
// Notes, and returns what it did. `source` is the open source database (the
// one the tree was filled from); it and the front end's outputs must outlive
// the call. `state`: RUN_STATE_RUNNING, RUN_STATE_PAUSED while the stop
// question is open, RUN_STATE_STOP once the user confirmed.
SplitResult RunSplit(const SplitRequest& request, CVelmoraNSFFileManager& source,
                     const SplitFrontEnd& frontEnd, const std::atomic<std::int32_t>& state);

class CDlgSplitThread : private SplitRunControl {
 public:
  CDlgSplitThread(const SplitRequest& request, CVelmoraNSFFileManager& source, const SplitFrontEnd& frontEnd,
                  const std::atomic<std::int32_t>& state);
  ~CDlgSplitThread() override;
  CDlgSplitThread(const CDlgSplitThread&) = delete;
  CDlgSplitThread& operator=(const CDlgSplitThread&) = delete;

  // The whole run: the plan, its files, then the last row finished (after a
  // pause at the end has been answered) and the progress at 100.
  SplitResult Run();

 private:
  friend class CDlgSplitThreadTestAccess;

  // The start: the source's count and identity, the plan, and its writing.
  void Walk();
  // The sample there, the plan made: false with `errorText` otherwise.
  bool MakePlan(SplitPlan& plan, QString& errorText);
  // The end: waits out a pause, finishes the last row, sets the progress to 100.
  void Finish();
  // The documents and bytes of each file made, read back from the files.
  void SummarizeFiles();
  // Waits while the run is paused (pumping this thread's events now and
  // then) and returns the run state.
  std::int32_t WaitWhilePaused();
  // SplitRunControl: a pause or stop commits what is pending and lets the
  // source go before it takes effect; a message box waits with nothing held.
  std::int32_t CheckRunState() override;
  bool Running() const override;
  void Tell(const QString& text) override;

  const SplitRequest& request_;
  const SplitFrontEnd frontEnd_;
  const std::atomic<std::int32_t>& state_;
  SplitResult result_;
  SplitSourceReader source_;
  CSplitTarget target_;
  SplitRowBook rows_;
  SplitCopier copier_;
  SplitProgress progress_;
  RunRecordBook book_;
  SplitPlanWriter writer_;
};
