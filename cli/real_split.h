// quendra-split on a source in Notes' own format, read-only: --tree lists its views and
// folders (names from their titles, nesting from the backslashes); --plan plans a size,
// date or year split from the documents' summaries; anything that would write refuses,
// naming what is not read yet, and makes nothing.
//
// Thread: the main thread; needs no Notes session.
#pragma once

#include "cli/split_args.h"

#include <QString>

#include <cstdio>

// Whether `path` starts like a file in Notes' own format.
bool IsRealSource(const QString& path);

// The --tree listing: 0 done, 1 the file refused (the reason on `err`).
int RunRealTree(const QString& path, bool json, std::FILE* out, std::FILE* err);

// The split's exit codes: 0 the plan printed, 1 refused (nothing made).
int RunRealSplit(const SplitArgs& args, std::FILE* out, std::FILE* err);
