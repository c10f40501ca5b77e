#include "manager/notes/folder_tree_paths.h"

#include "manager/notes/folder_images.h"

#include <QStringList>

namespace {

QString StripBackslashes(const QString& text) {
  qsizetype first = 0;
  qsizetype last = text.size();
  while (first < last && text[first] == u'\\') ++first;
  while (last > first && text[last - 1] == u'\\') --last;
  return text.mid(first, last - first);
}

}  // namespace

TreeItem FindChildItem(const IFolderTree& tree, TreeItem parent, const QString& text) {
  for (TreeItem c = tree.GetChild(parent); c != TREEITEM_NULL; c = tree.GetNextSibling(c))
    if (tree.GetItemText(c) == text) return c;
  return TREEITEM_NULL;
}

QString GetItemPath(const IFolderTree& tree, TreeItem item) {
  if (item == TREEITEM_NULL || tree.GetItemData(item) == ITEMDATA_ROOT) return {};
  QStringList levels{tree.GetItemText(item)};
  for (TreeItem up = tree.GetParent(item); up != TREEITEM_NULL && tree.GetItemData(up) != ITEMDATA_ROOT;
       up = tree.GetParent(up))
    levels.prepend(tree.GetItemText(up));
  return levels.join(FOLDER_PATH_SEPARATOR);
}

TreeItem InsertFolderPathNodes(QString path, QString& lastPart, TreeItem parent, IFolderTree& tree) {
  for (qsizetype k = path.indexOf(u'\\'); k > 0; k = path.indexOf(u'\\')) {
    const QString level = StripBackslashes(path.left(k));
    path = path.mid(k + 1);
    TreeItem node = FindChildItem(tree, parent, level);
    if (node == TREEITEM_NULL) {
      node = tree.InsertItem(level, IMAGE_FOLDER, parent, TreeInsert::Sorted);
      tree.SetItemData(node, ITEMDATA_PATHNODE);
    }
    parent = node;
  }
  lastPart = StripBackslashes(path);
  return parent;
}
