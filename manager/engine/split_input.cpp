#include "manager/engine/split_input.h"

#include "manager/engine/split_options.h"
#include "manager/notes/folder_tree_checks.h"
#include "manager/notes/messages.h"
#include "manager/notes/nsf_file_manager.h"

#include <QFileInfo>

namespace {

constexpr std::int64_t kMb = 1024 * 1024;
constexpr std::int64_t kGb = 1024 * kMb;

// False with the message when the size split's limit is refused.
bool CheckSizeLimit(SplitInput& input, QString& error) {
  if (input.sizeLimit <= 0) {
    error = kMsgNoSizeLimit;
    return false;
  }
  // Before the range: a value out of range and not below the source shows only this.
  if (input.sizeLimit >= input.sourceSize) {
    error = kMsgSizeNotBelowSource;
    return false;
  }
  if (input.sizeUnit == SIZE_UNIT_NONE) return true;
  const bool mb = input.sizeUnit == SIZE_UNIT_MB;
  const std::int64_t low = mb ? 100 * kMb : kGb;
  const std::int64_t high = mb ? 102400 * kMb : 100 * kGb;
  if (input.sizeLimit < low || input.sizeLimit > high) {
    error = mb ? kMsgSizeRangeMb : kMsgSizeRangeGb;
    input.sizeLimit = 0;
    return false;
  }
  return true;
}

}  // namespace

std::int64_t SizeLimitOf(std::int32_t sizeValue, int sizeUnit) {
  return static_cast<std::int64_t>(sizeValue) * (sizeUnit == SIZE_UNIT_MB ? kMb : kGb);
}

int CheckSplitInput(SplitInput& input, LNNotesSession& session, QString& error) {
  if (input.targetFolder.trimmed().isEmpty()) {
    error = kMsgNoTargetFolder;
    return 1;
  }
  const IFolderTree* tree = input.folderTree;
  const TreeItem root = tree != nullptr ? tree->GetRoot() : TREEITEM_NULL;
  if (root == TREEITEM_NULL || !AnyCheckedBelow(*tree, root)) {
    error = kMsgNoFolderTicked;
    return -1;
  }
  if (input.operation == SPLIT_BY_SIZE && !CheckSizeLimit(input, error)) return 1;
  if (!QFileInfo::exists(input.samplePath)) {
    error = kMsgSampleMissing;
    return 1;
  }
  QString openError;
  CVelmoraNSFFileManager probe(&session);
  const bool opened = probe.OpenDatabase(input.samplePath, openError);
  probe.CloseDatabase();
  if (!opened) {
    error = openError;
    return 1;
  }
  return 0;
}
