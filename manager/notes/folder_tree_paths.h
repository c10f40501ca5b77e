// How folder names become tree items and tree items become folder paths.
//
// A user folder "A\B" lies below the node "Folders" as one item per level;
// the path of an item is the texts from below the database node down to the
// item, joined by FOLDER_PATH_SEPARATOR. An item made for a view or folder
// also keeps its exact Notes name (IFolderTree::GetItemName); only a path
// node's Notes name is rebuilt from its path.
//
// Thread: the functions run on a thread that may call the tree (see its
// implementation). A CFolderTreeIndex is one fill's own: thread-compatible.
#pragma once

#include "manager/notes/folder_tree.h"

#include <QHash>
#include <QString>

#include <utility>

inline const QString FOLDER_PATH_SEPARATOR = QStringLiteral("<<NSFFOLDER>>");

// The most levels a user folder's name is shown with. Notes keeps a folder
// name within 256 bytes, so a real name never reaches it; the levels of a
// longer name from the last one on are shown as one item.
constexpr int kMaxFolderLevels = 128;

// First child of `parent` (in child order) whose text equals `text`
// exactly, or TREEITEM_NULL.
TreeItem FindChildItem(const IFolderTree& tree, TreeItem parent, const QString& text);

// The item's text preceded by the texts of its ancestors below the database
// node, joined by FOLDER_PATH_SEPARATOR. Empty for a null item and for the
// database node (item data ITEMDATA_ROOT).
QString GetItemPath(const IFolderTree& tree, TreeItem item);
// The same texts joined by "\": what the user sees of the item's place.
QString GetItemDisplayPath(const IFolderTree& tree, TreeItem item);

// The items one fill has inserted, by parent and text: the first child of
// equal text, as FindChildItem finds it, without walking the siblings. It
// holds while only this fill inserts into the tree (sorted insertions put a
// later equal text after the earlier one).
class CFolderTreeIndex {
 public:
  TreeItem Find(TreeItem parent, const QString& text) const { return items_.value({parent, text}); }
  // Records `item` unless an earlier item of equal text has the place.
  void Add(TreeItem parent, const QString& text, TreeItem item) {
    if (item != TREEITEM_NULL && !items_.contains({parent, text})) items_.insert({parent, text}, item);
  }

 private:
  QHash<std::pair<TreeItem, QString>, TreeItem> items_;
};

// Walks the levels of `path` ("Folders\A\B") below `parent`, reusing an
// existing child of equal text (found through `index`) or inserting a path
// node (picture 13, item data ITEMDATA_PATHNODE). Every backslash starts a
// level, so empty levels stay as they are; from level kMaxFolderLevels on
// the rest is the last level. Returns the item under which the last level
// belongs and puts that level into `lastPart`; the caller inserts it.
// `cut` tells whether levels were joined. Linear in the length of `path`.
TreeItem InsertFolderPathNodes(const QString& path, QString& lastPart, TreeItem parent, IFolderTree& tree,
                               CFolderTreeIndex& index, bool& cut);
