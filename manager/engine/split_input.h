// The checks a split's inputs pass before the split may start, in the
// operation page's order: target folder, ticked folders, size limit (size
// split only), the sample database present, the sample database opens.
// The operation page and quendra-split both run them; no widgets.
#pragma once

#include "manager/engine/split_operation.h"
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
  SplitOperation operation = SplitOperation::BySize;
  std::int64_t sizeLimit = 0;  // bytes; set back to 0 when out of the unit's range
  int sizeUnit = SIZE_UNIT_NONE;
  std::int64_t sourceSize = 0;  // bytes of the source file
  QString samplePath;           // SampleDatabasePath() in the programs
  // Why the folder tree is empty, when its fill failed (FolderFillWork):
  // shown in place of the nothing-ticked refusal.
  QString fillError;
};

// The size value times the unit (MB or GB), in 64 bits.
std::int64_t SizeLimitOf(std::int32_t sizeValue, int sizeUnit);

// Why the inputs were refused, in the order of the checks.
enum SplitInputRefusal : int {
  INPUT_ACCEPTED = 0,
  INPUT_NO_TARGET_FOLDER,
  INPUT_NOTHING_TICKED,  // or the tree's fill failed
  INPUT_NO_SIZE_LIMIT,
  INPUT_SIZE_NOT_BELOW_SOURCE,
  INPUT_SIZE_OUT_OF_RANGE,  // the limit is set back to 0
  INPUT_SAMPLE_MISSING,
  INPUT_SAMPLE_UNOPENED,
  // A size limit an empty target (a copy of the sample) already reaches would
  // leave the first part empty and give every copy a file of its own.
  INPUT_SIZE_BELOW_EMPTY_TARGET,
};

// INPUT_ACCEPTED when the split may start. Otherwise the reason, with the
// message to show in `error`: one of the refusal texts, or the sample
// database's open error. The sample is opened on `session` and closed again.
SplitInputRefusal CheckSplitInput(SplitInput& input, LNNotesSession& session, QString& error);

// The operation page's commit result for a check's outcome: 0 accepted, -1
// nothing ticked, 1 any other refusal.
int PageCommitResult(SplitInputRefusal refusal);
// Whether the size check ran (its limit in `SplitInput` is then the one to keep).
bool SizeLimitChecked(SplitInputRefusal refusal);
