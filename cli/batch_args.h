// The words of `quendra-split --batch LIST|FOLDER TARGET_ROOT --by ...` and of
// `quendra-split --batch-summary TARGET_ROOT` as records. The split options are
// checked as a single split checks them and handed on to each source's own run.
//
// Thread: the main thread.
#pragma once

#include "cli/split_args.h"

#include <QString>
#include <QStringList>

struct BatchShard {
  int index = 1;  // counts from 1
  int count = 1;
};

struct BatchArgs {
  QString sources;         // a folder of .nsf files or a list file, one path a line
  QString targetRoot;      // absolute
  QStringList splitWords;  // the split options each source's run gets
  bool recursive = false;
  bool retryFailed = false;
  int jobs = 0;  // 0: the default
  BatchShard shard;
  QString jsonPath;    // the summary as JSON
  QString reportPath;  // the summary as HTML
  bool quiet = false;
};

// The words after "--batch"; a usage error or a refused range otherwise, `error` saying why.
ParseResult ParseBatchArgs(const QStringList& words, BatchArgs& args, QString& error);

// The words after "--batch-summary": TARGET_ROOT [--json F] [--report F].
ParseResult ParseBatchSummaryArgs(const QStringList& words, BatchArgs& args, QString& error);

// "I/K" with 1 <= I <= K; false otherwise.
bool ParseShard(const QString& text, BatchShard& shard);

// The cores, at most 4: the disk, not the processor, is what a split waits for.
int DefaultBatchJobs();
