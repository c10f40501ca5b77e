// The summary of a batch: per source its outcome, documents, bytes in and out,
// files made and the folders set aside, then the totals; as a table, as JSON
// and as an HTML report. The state of every shard of a target root merged.
//
// Thread: the main thread.
#pragma once

#include "cli/batch_state.h"

#include <QString>
#include <QStringList>

#include <cstdio>

// The table, the totals and the end line for the sources `names` (`quiet`: the end line only).
void PrintBatchSummary(const BatchState& state, const QStringList& names, bool quiet,
                       std::FILE* out);

// Each false with `errorText` naming the file and the reason.
bool WriteBatchSummaryJson(const QString& path, const BatchState& state, const QStringList& names,
                           QString& errorText);
bool WriteBatchSummaryReport(const QString& path, const QString& targetRoot,
                             const BatchState& state, const QStringList& names, QString& errorText);

// The sources of `names` not done.
int SourcesNotDone(const BatchState& state, const QStringList& names);

// quendra-split --batch-summary TARGET_ROOT [--json F] [--report F.html]: 0 every source done,
// 4 some not, 1 no state or an output not written, 2 usage.
int RunBatchSummaryCommand(const QStringList& words, std::FILE* out, std::FILE* err);
