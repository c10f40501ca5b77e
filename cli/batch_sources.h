// The sources of a batch: the .nsf files of a folder (its subfolders with
// --recursive) or the lines of a list file, each with the target folder it
// alone is split into under the target root, and the slice of them a shard takes.
//
// Thread: the main thread (reads the file system only).
#pragma once

#include "cli/batch_args.h"

#include <QList>
#include <QString>

#include <cstdint>

// The folder under the target root that holds the batch's own files.
inline constexpr const char* kBatchStateFolder = ".quendra-batch";

struct BatchSource {
  QString path;  // absolute; what the source's split reads
  QString name;  // as the summary shows it: the path relative to the folder (or list)
  QString key;   // the target folder relative to the target root: the name without ".nsf"
  std::int64_t bytes = 0;
  QString problem;  // set: the source is not split, this says why
};

// The sources in a stable order (by name). False, with `error`, when the folder or list
// cannot be read at all or the target root lies at or below the source folder.
bool CollectBatchSources(const BatchArgs& args, QList<BatchSource>& sources, QString& error);

// 1..count, from a hash of `name` that does not change between runs or machines.
int ShardOfName(const QString& name, int count);

// The sources of `shard`.
QList<BatchSource> SourcesOfShard(const QList<BatchSource>& sources, const BatchShard& shard);
