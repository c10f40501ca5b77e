// FolderTreeSnapshot: the folder tree as a split reads it, copied on the thread that owns
// the tree before the run starts. The run reads only this copy, so no worker ever calls a
// tree control; what the user ticks after the start does not change the run.
//
// Thread: taken on the tree's thread; a snapshot is a plain value, moved into the request
// and read by the run alone from then on.
#pragma once

#include "manager/notes/folder_tree.h"

#include <QSet>
#include <QString>

#include <vector>

struct FolderSnapshotItem {
  QString text;         // the item's text
  QString notesName;    // exact Notes name of its view or folder; empty for a path node
  QString displayPath;  // its levels below the database node joined by "\"
  int depth = 0;        // 0 for the children of the database node
  bool checked = false;
};

struct FolderTreeSnapshot {
  // The items below the first top-level item (the database node), in the order of
  // WalkFolderTree: each child, then that child's descendants.
  std::vector<FolderSnapshotItem> items;
  // Every Notes name an item of the whole tree stands for.
  QSet<QString> notesNames;

  int CheckedCount() const;
};

// Reads `tree` on the calling thread (for a tree control: the user-interface thread).
FolderTreeSnapshot TakeFolderTreeSnapshot(const IFolderTree& tree);
