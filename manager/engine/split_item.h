// What a ticked item of the folder tree stands for in a split: the view or
// folder its documents are read from and filed into, or nothing.
//
// Thread: plain functions of values.
#pragma once

#include "manager/notes/folder_tree_snapshot.h"

#include <QString>

struct SplitItemFolder {
  bool skipped = true;  // nothing to split: "($All)", or a path node without text
  QString notesName;    // the view or folder it is copied from and into
  // A path node whose name another item of the tree stands for: that item
  // copies the documents, once.
  bool copiedElsewhere = false;
};

// An item made for a view or folder names it exactly; a path node stands for
// the name its path spells.
SplitItemFolder ResolveSplitItem(const FolderSnapshotItem& item, const FolderTreeSnapshot& tree);
