/*
 * Sets, searches and counts check marks by handing WalkFolderTree a visitor whose return value
 * says whether the walk goes on.
 */
#include "manager/notes/folder_tree_checks.h"

#include "manager/notes/folder_tree_walk.h"

void SetCheckBelow(IFolderTree& tree, TreeItem item, bool checked) {
  // WalkFolderTree takes a null item for the whole tree, so without this return a null item would
  // change every mark.
  if (item == TREEITEM_NULL) return;
  WalkFolderTree(tree, item, [&](TreeItem below, int) {
    tree.SetCheck(below, checked);
    return true;
  });
}

bool AnyCheckedBelow(const IFolderTree& tree, TreeItem item) {
  if (item == TREEITEM_NULL) return false;
  bool found = false;
  WalkFolderTree(tree, item, [&](TreeItem below, int) {
    found = tree.GetCheck(below);
    // Ending the walk here keeps a later unchecked item from overwriting the hit.
    return !found;
  });
  return found;
}

int CountCheckedBelow(const IFolderTree& tree, TreeItem item) {
  // Starting below the first top-level item keeps that item itself out of the count.
  if (item == TREEITEM_NULL) item = tree.GetRoot();
  if (item == TREEITEM_NULL) return 0;
  int count = 0;
  WalkFolderTree(tree, item, [&](TreeItem below, int) {
    if (tree.GetCheck(below)) ++count;
    return true;
  });
  return count;
}
