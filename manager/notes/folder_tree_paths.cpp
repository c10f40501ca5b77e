/*
 * Converts between backslash-separated folder names and chains of tree items.
 * InsertFolderPathNodes goes down from a parent, reusing or creating a node per level, and leaves
 * the last level to its caller. The path functions climb from an item to the database node and
 * join the texts they meet.
 */
#include "manager/notes/folder_tree_paths.h"

#include "manager/notes/folder_images.h"

#include <QStringList>

#include <algorithm>

namespace {

// Texts are collected from the item upwards and then reversed, so B below A below "Folders" gives
// "Folders", "A", "B". The climb ends at the database node or the top level.
QString JoinItemTexts(const IFolderTree& tree, TreeItem item, const QString& separator) {
  if (item == TREEITEM_NULL || tree.GetItemData(item) == ITEMDATA_ROOT) return {};
  QStringList levels{tree.GetItemText(item)};
  for (TreeItem up = tree.GetParent(item); up != TREEITEM_NULL && tree.GetItemData(up) != ITEMDATA_ROOT;
       up = tree.GetParent(up))
    levels.append(tree.GetItemText(up));
  std::reverse(levels.begin(), levels.end());
  return levels.join(separator);
}

}  // namespace

// The match is case-sensitive although siblings are sorted without regard to case, so "Work" and
// "work" are different children.
TreeItem FindChildItem(const IFolderTree& tree, TreeItem parent, const QString& text) {
  for (TreeItem c = tree.GetChild(parent); c != TREEITEM_NULL; c = tree.GetNextSibling(c))
    if (tree.GetItemText(c) == text) return c;
  return TREEITEM_NULL;
}

QString GetItemPath(const IFolderTree& tree, TreeItem item) {
  return JoinItemTexts(tree, item, FOLDER_PATH_SEPARATOR);
}

QString GetItemDisplayPath(const IFolderTree& tree, TreeItem item) {
  return JoinItemTexts(tree, item, QStringLiteral("\\"));
}

TreeItem InsertFolderPathNodes(const QString& path, QString& lastPart, TreeItem parent, IFolderTree& tree,
                               CFolderTreeIndex& index, bool& cut) {
  cut = false;
  qsizetype start = 0;
  int levels = 1;
  for (qsizetype k = path.indexOf(u'\\'); k >= 0; k = path.indexOf(u'\\', start)) {
    // levels counts the level being read, starting at 1. On reaching 128, 127 nodes are in place
    // and another backslash follows, so the remainder becomes the last level. A path of exactly
    // 128 levels is not cut.
    if (levels == kMaxFolderLevels) {
      cut = true;
      break;
    }
    const QString level = path.mid(start, k - start);
    start = k + 1;
    ++levels;
    TreeItem node = index.Find(parent, level);
    if (node == TREEITEM_NULL) {
      node = tree.InsertItem(level, IMAGE_FOLDER, parent, TreeInsert::Sorted);
      tree.SetItemData(node, ITEMDATA_PATHNODE);
      index.Add(parent, level, node);
    }
    parent = node;
  }
  // For "Folders\A\B" start is now 10 and "B" remains. A path without a backslash comes back
  // whole, with the parent unchanged.
  lastPart = path.mid(start);
  return parent;
}
