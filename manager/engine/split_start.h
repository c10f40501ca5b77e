// The start of a split, as every front end makes it: create the split thread
// suspended, create its dialog, give the dialog the job, resume the thread.
#pragma once

#include "manager/engine/split_thread.h"

#include <functional>
#include <memory>

// Starts a split of `job` (its members must outlive the run) and returns the
// split thread: its one owner. The front end sets the stop state on it
// (SetStopState), waits for kSplitFinishedEvent at the job's notify object,
// then destroys it. `beforeResume`, when given, sees the dialog just before
// the thread runs.
std::unique_ptr<CThreadSplitPST> StartSplit(
    const ST_SPLIT_JOB& job, const std::function<void(CDlgSplitThread&)>& beforeResume = {});
