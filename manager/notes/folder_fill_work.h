// FolderFillWork: what the folder-fill worker thread does between its start
// and its completion message: attach to Notes, reopen the source database,
// fill the tree, detach. The caller posts its completion message after the
// return, so the thread has left Notes by then.
//
// Thread: the fill worker, which attaches itself. The caller leaves `manager`
// and `tree` to it until it has returned, apart from the stop state.
#pragma once

#include "manager/notes/folder_tree.h"

#include <QString>

class CVelmoraNSFFileManager;

// A source that cannot be opened leaves the tree empty; `errorText` then says
// why, naming the path (the page shows it in place of its nothing-ticked
// refusal), and is empty otherwise. Returns 0.
int FolderFillWork(CVelmoraNSFFileManager& manager, const QString& path, IFolderTree& tree,
                   QString& errorText);
inline int FolderFillWork(CVelmoraNSFFileManager& manager, const QString& path, IFolderTree& tree) {
  QString dropped;
  return FolderFillWork(manager, path, tree, dropped);
}
