#include "manager/engine/split_input.h"

#include "manager/engine/file_system.h"
#include "manager/engine/split_options.h"
#include "manager/notes/folder_tree_checks.h"
#include "manager/notes/messages.h"
#include "manager/notes/nsf_file_manager.h"

#include <QFileInfo>

namespace {

constexpr std::int64_t kMb = 1024 * 1024;
constexpr std::int64_t kGb = 1024 * kMb;

// The refusal of the size split's limit, with its message.
SplitInputRefusal CheckSizeLimit(SplitInput& input, QString& error) {
  if (input.sizeLimit <= 0) {
    error = kMsgNoSizeLimit;
    return INPUT_NO_SIZE_LIMIT;
  }
  // Before the range: a value out of range and not below the source shows only this.
  if (input.sizeLimit >= input.sourceSize) {
    error = kMsgSizeNotBelowSource;
    return INPUT_SIZE_NOT_BELOW_SOURCE;
  }
  if (input.sizeUnit == SIZE_UNIT_NONE) return INPUT_ACCEPTED;
  const bool mb = input.sizeUnit == SIZE_UNIT_MB;
  // Both units share the upper bound, as 102400 MB equals 100 GB; only the lower one differs. A
  // limit of 500 MB passes as MB but is refused as GB.
  const std::int64_t low = mb ? 100 * kMb : kGb;
  const std::int64_t high = mb ? 102400 * kMb : 100 * kGb;
  if (input.sizeLimit < low || input.sizeLimit > high) {
    error = mb ? kMsgSizeRangeMb : kMsgSizeRangeGb;
    // This changes the caller's record: checking it again without a new value ends at the
    // no-size-limit refusal instead.
    input.sizeLimit = 0;
    return INPUT_SIZE_OUT_OF_RANGE;
  }
  return INPUT_ACCEPTED;
}

}  // namespace

std::int64_t SizeLimitOf(std::int32_t sizeValue, int sizeUnit) {
  // The factors are 64-bit, so 4 GB gives 4294967296, which a 32-bit product could not hold.
  return static_cast<std::int64_t>(sizeValue) * (sizeUnit == SIZE_UNIT_MB ? kMb : kGb);
}

int PageCommitResult(SplitInputRefusal refusal) {
  if (refusal == INPUT_ACCEPTED) return 0;
  return refusal == INPUT_NOTHING_TICKED ? -1 : 1;
}

bool SizeLimitChecked(SplitInputRefusal refusal) {
  // Both refusals return before the size check is reached; a new check placed ahead of it must be
  // listed here too.
  return refusal != INPUT_NO_TARGET_FOLDER && refusal != INPUT_NOTHING_TICKED;
}

SplitInputRefusal CheckSplitInput(SplitInput& input, LNNotesSession& session, QString& error) {
  if (input.targetFolder.trimmed().isEmpty()) {
    error = kMsgNoTargetFolder;
    return INPUT_NO_TARGET_FOLDER;
  }
  const IFolderTree* tree = input.folderTree;
  const TreeItem root = tree != nullptr ? tree->GetRoot() : TREEITEM_NULL;
  if (root == TREEITEM_NULL || !AnyCheckedBelow(*tree, root)) {
    error = root == TREEITEM_NULL && !input.fillError.isEmpty() ? input.fillError : QString(kMsgNoFolderTicked);
    return INPUT_NOTHING_TICKED;
  }
  const bool bySize = OperationRule(input.operation).SizeParts();
  if (bySize) {
    if (const SplitInputRefusal size = CheckSizeLimit(input, error); size != INPUT_ACCEPTED)
      return size;
  }
  if (!QFileInfo::exists(input.samplePath)) {
    error = kMsgSampleMissing;
    return INPUT_SAMPLE_MISSING;
  }
  QString openError;
  CVelmoraNSFFileManager probe(&session);
  const bool opened = probe.OpenDatabase(input.samplePath, openError);
  probe.CloseDatabase();
  if (!opened) {
    error = openError;
    return INPUT_SAMPLE_UNOPENED;
  }
  const std::int64_t emptyTarget = GetFileSize64(input.samplePath);
  if (bySize && input.sizeLimit <= emptyTarget) {
    error = Translated(kMsgSizeBelowEmptyTarget)
                .replace(kMsgCountPlaceholder, QString::number(emptyTarget + 1));
    return INPUT_SIZE_BELOW_EMPTY_TARGET;
  }
  return INPUT_ACCEPTED;
}
