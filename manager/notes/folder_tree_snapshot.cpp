/*
 * Copies a tree into plain values with two walks, one gathering Notes names from the whole tree
 * and one listing the items below the first top-level item.
 */
#include "manager/notes/folder_tree_snapshot.h"

#include "manager/notes/folder_tree_paths.h"
#include "manager/notes/folder_tree_walk.h"

#include <algorithm>

// Counts ticked path nodes as well as views and folders, but not the database node, which is
// absent from items.
int FolderTreeSnapshot::CheckedCount() const {
  return static_cast<int>(std::count_if(
      items.begin(), items.end(), [](const FolderSnapshotItem& item) { return item.checked; }));
}

FolderTreeSnapshot TakeFolderTreeSnapshot(const IFolderTree& tree) {
  FolderTreeSnapshot snapshot;
  WalkFolderTree(tree, TREEITEM_NULL, [&](TreeItem item, int) {
    // Path nodes and the database node carry no Notes name and are left out, so the set never
    // holds an empty name.
    if (const QString name = tree.GetItemName(item); !name.isEmpty())
      snapshot.notesNames.insert(name);
    return true;
  });
  const TreeItem root = tree.GetRoot();
  if (root == TREEITEM_NULL) return snapshot;
  // Starting at the root instead of a null item gives the database node's children depth 0.
  WalkFolderTree(tree, root, [&](TreeItem item, int depth) {
    snapshot.items.push_back(FolderSnapshotItem{tree.GetItemText(item), tree.GetItemName(item),
                                                GetItemDisplayPath(tree, item), depth,
                                                tree.GetCheck(item)});
    return true;
  });
  return snapshot;
}
