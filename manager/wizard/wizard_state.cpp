/*
 * Puts the split options and a snapshot of the folder tree into one request.
 */
#include "manager/wizard/wizard_state.h"

SplitRequest MakeSplitRequest(const ST_SPLIT_OPTIONS& options, const IFolderTree& tree) {
  SplitRequest request;
  request.options = options;
  request.folders = TakeFolderTreeSnapshot(tree);
  return request;
}
