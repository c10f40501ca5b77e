// The folder tree of an open source with every view and folder ticked (the
// items below the database node's children), as a split reads it.
#pragma once

#include "manager/notes/folder_tree_snapshot.h"
#include "manager/notes/memory_folder_tree.h"
#include "manager/notes/nsf_file_manager.h"

inline FolderTreeSnapshot EveryFolderTicked(CVelmoraNSFFileManager& source) {
  QString error;
  CMemoryFolderTree tree;
  source.FillFolderTree(error, tree);
  for (TreeItem c = tree.GetChild(tree.GetRoot()); c != TREEITEM_NULL; c = tree.GetNextSibling(c)) {
    for (TreeItem f = tree.GetChild(c); f != TREEITEM_NULL; f = tree.GetNextSibling(f)) tree.SetCheck(f, true);
  }
  return TakeFolderTreeSnapshot(tree);
}
