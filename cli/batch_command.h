// quendra-split --batch LIST|FOLDER TARGET_ROOT --by ...: splits many sources,
// each into a folder of its own under TARGET_ROOT, resumably (see batch_state.h),
// then prints the summary.
//
// Thread: the main thread, with a QCoreApplication.
#pragma once

#include <QStringList>

#include <cstdio>

// `words` are those after "--batch". Exit codes as a split's: 0 every source done,
// 1 refused (nothing started), 2 usage, 3 stopped, 4 some source not done.
int RunBatchCommand(const QStringList& words, std::FILE* out, std::FILE* err);
