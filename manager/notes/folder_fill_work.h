// FolderFillWork: what the folder-fill worker thread does between its start
// and its completion message: attach to Notes, reopen the source database,
// fill the tree, detach. The caller posts its completion message after the
// return, so the thread has left Notes by then.
#pragma once

#include "manager/notes/folder_tree.h"

#include <QString>

class CVelmoraNSFFileManager;

// A source that cannot be opened leaves the tree empty; failures are not
// reported (the page's own checks meet an empty tree). Returns 0.
int FolderFillWork(CVelmoraNSFFileManager& manager, const QString& path, IFolderTree& tree);
