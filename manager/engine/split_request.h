// SplitRequest and SplitResult: what a front end asks of a split and what it gets back.
//
// A front end (the window, quendra-split) fills one request on its own thread before
// the run starts: the options and a snapshot of the ticked folder tree. The run reads
// only the request, never a widget. The result is the run's own until it has ended;
// a front end reads it after the end and turns it into text with SplitEndText.
#pragma once

#include "manager/engine/split_options.h"
#include "manager/engine/split_outcome.h"
#include "manager/notes/folder_tree_snapshot.h"

#include <QString>

struct SplitRequest {
  ST_SPLIT_OPTIONS options;    // source, target folder, operation, size limit, ranges
  FolderTreeSnapshot folders;  // its checked items are the folders to split
  // The database every new target starts as a copy of; empty: SampleDatabasePath().
  QString samplePath;
};

struct SplitResult {
  bool stopped = false;  // the user confirmed a stop
  SplitRunOutcome outcome;
  // The folder the targets went to, when the target folder's name had to be
  // changed to be usable; empty otherwise.
  QString targetFolderUsed;
  SplitRunRecord run;  // the files made, the run's time
  SplitContinuation continuation;
};

// The end message of `result`: SplitEndText of its outcome.
QString SplitEndText(const SplitResult& result);
