// Runs the sources of a batch, each by a quendra-split process of its own (a
// crash or a damaged file ends that source alone), up to `jobs` at once, and
// records each start and end in the state file before going on.
//
// A source's target folder is made fresh: what lies there from an interrupted
// or failed run is moved aside into the batch folder first, and named in the
// state. A child dies with the batch (a kill of the batch leaves no split
// writing on). A full disk stops new sources from starting; a stop request
// (SIGTERM, SIGINT, SIGHUP) stops the running children, which end cleanly and
// are recorded interrupted.
//
// Thread: the main thread, with a QCoreApplication.
#pragma once

#include "cli/batch_args.h"
#include "cli/batch_sources.h"
#include "cli/batch_state.h"

#include <QList>
#include <QString>

#include <atomic>
#include <cstdio>

class CBatchRunner {
 public:
  // `stop` is set from a signal handler; `progress` null: no bar.
  CBatchRunner(const BatchArgs& args, CBatchStateFile& state, const std::atomic<bool>& stop,
               std::FILE* progress);

  // Splits `pending`; `doneBytes`/`doneSources` are what was done before. False, with
  // `error`, when the state could not be written (the batch cannot go on unrecorded).
  bool Run(const QList<BatchSource>& pending, std::int64_t totalBytes, int totalSources,
           std::int64_t doneBytes, int doneSources, QString& error);

  bool Stopped() const { return stopped_; }

 private:
  const BatchArgs& args_;
  CBatchStateFile& state_;
  const std::atomic<bool>& stop_;
  std::FILE* progress_;
  bool stopped_ = false;
};

// The path `target` is moved to when set aside: the batch folder's "set-aside/KEY.N",
// N the first number free.
QString SetAsidePath(const QString& targetRoot, const QString& key);
