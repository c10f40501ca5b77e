// The checks a split's inputs pass before the split may start, in the
// operation page's order: target folder, ticked folders, size limit (size
// split only), the sample database present, the sample database opens.
// The operation page and quendra-split both run them; no widgets.
#pragma once

#include "manager/notes/folder_tree.h"
#include "platform/lcppn/lcppn.h"

#include <QString>

#include <cstdint>

// The operation page's size unit (index of its unit list).
enum : int {
  SIZE_UNIT_NONE = -1,  // a limit in bytes, no range to keep (the command line)
  SIZE_UNIT_MB = 0,
  SIZE_UNIT_GB = 1,  // any index other than 0 counts as GB
};

struct SplitInput {
  QString targetFolder;
  const IFolderTree* folderTree = nullptr;  // its ticked items are the folders to split
  std::int32_t operation = 0;
  std::int64_t sizeLimit = 0;  // bytes; set back to 0 when out of the unit's range
  int sizeUnit = SIZE_UNIT_NONE;
  std::int64_t sourceSize = 0;  // bytes of the source file
  QString samplePath;           // SampleDatabasePath() in the programs
};

// The size value times the unit (MB or GB), in 64 bits.
std::int64_t SizeLimitOf(std::int32_t sizeValue, int sizeUnit);

// 0 when the split may start. Otherwise the operation page's commit result
// (1, or -1 for nothing ticked) with the message to show in `error`: one of
// the refusal texts, or the sample database's open error. The sample is
// opened on `session` and closed again.
int CheckSplitInput(SplitInput& input, LNNotesSession& session, QString& error);
