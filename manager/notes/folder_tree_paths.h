// How folder names become tree items and tree items become folder paths.
//
// A user folder "A\B" lies below the node "Folders" as one item per level;
// the path of an item is the texts from below the database node down to the
// item, joined by FOLDER_PATH_SEPARATOR. The engine turns a path back into
// the Notes name of the view or folder.
#pragma once

#include "manager/notes/folder_tree.h"

inline const QString FOLDER_PATH_SEPARATOR = QStringLiteral("<<NSFFOLDER>>");

// First child of `parent` (in child order) whose text equals `text`
// exactly, or TREEITEM_NULL.
TreeItem FindChildItem(const IFolderTree& tree, TreeItem parent, const QString& text);

// The item's text preceded by the texts of its ancestors below the database
// node, joined by FOLDER_PATH_SEPARATOR. Empty for a null item and for the
// database node (item data ITEMDATA_ROOT).
QString GetItemPath(const IFolderTree& tree, TreeItem item);

// Walks the levels of `path` ("Folders\A\B") below `parent`, reusing an
// existing child of equal text or inserting a path node (picture 13, item
// data ITEMDATA_PATHNODE). Returns the item under which the last level
// belongs and puts that level into `lastPart`; the caller inserts it.
TreeItem InsertFolderPathNodes(QString path, QString& lastPart, TreeItem parent, IFolderTree& tree);
