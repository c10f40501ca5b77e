/*
 * Rebuilds a tree item by item through the target's interface, translating each parent handle on
 * the way.
 */
#include "manager/notes/folder_tree_copy.h"

#include "manager/notes/folder_tree_walk.h"

#include <QHash>

void CopyFolderTree(const CMemoryFolderTree& from, IFolderTree& to) {
  QHash<TreeItem, TreeItem> copies;  // item of `from` -> its copy
  WalkFolderTree(from, TREEITEM_NULL, [&](TreeItem item, int) {
    // Handles belong to their own tree, so the parent is looked up; a top-level item's null parent
    // has no entry and stays null.
    const TreeItem parent = copies.value(from.GetParent(item), TREEITEM_NULL);
    // Last keeps the source order without sorting again.
    const TreeItem copy =
        to.InsertItem(from.GetItemText(item), from.GetImage(item), parent, TreeInsert::Last);
    if (copy == TREEITEM_NULL) return true;
    copies.insert(item, copy);
    if (const quintptr data = from.GetItemData(item); data != 0) to.SetItemData(copy, data);
    if (const QString name = from.GetItemName(item); !name.isEmpty()) to.SetItemName(copy, name);
    if (const qint64 count = from.GetItemCount(item); count >= 0) to.SetItemCount(copy, count);
    if (from.GetCheck(item)) to.SetCheck(copy, true);
    if (from.IsExpanded(item)) to.Expand(copy);
    return true;
  });
}
