// Check-mark operations over the items below one item of a folder tree, in
// tree order (each child, then that child's descendants).
//
// Thread: one that may call the tree (see its implementation), while nothing
// else changes the tree.
#pragma once

#include "manager/notes/folder_tree.h"

// Gives `checked` to every item below `item`; a null item does nothing.
void SetCheckBelow(IFolderTree& tree, TreeItem item, bool checked);
// True at the first checked item below `item`.
bool AnyCheckedBelow(const IFolderTree& tree, TreeItem item);
// Number of checked items below `item` (the item itself not counted); a null
// item stands for the first top-level item, an empty tree gives 0.
int CountCheckedBelow(const IFolderTree& tree, TreeItem item);
