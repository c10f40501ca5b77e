// IFolderTree: the folder tree as the fill and the split engine see it.
//
// An item is an opaque handle (0 = none) carrying a text, a picture index, a
// check mark, an item data value and, for an item that stands for a Notes
// view or folder, the exact Notes name it was made from and its document count. CMemoryFolderTree
// keeps the items in memory for the fill, the command line and the tests; the
// window's tree control implements it too.
//
// Thread: as the implementation says. CMemoryFolderTree: any thread (a mutex
// serialises the calls). The tree control: the user-interface thread only; a
// worker fills a memory tree, copied into the control once the worker ended.
#pragma once

#include <QString>
#include <QtGlobal>

using TreeItem = quintptr;
constexpr TreeItem TREEITEM_NULL = 0;

// Item data of the database node and of a node made for one level of a
// user-folder path; an item for a Notes view or folder carries 0.
constexpr quintptr ITEMDATA_ROOT = 50;
constexpr quintptr ITEMDATA_PATHNODE = 12;

enum class TreeInsert {
  Sorted,  // alphabetical among the siblings (case-insensitive), after equal texts
  Last,    // after the last sibling
};

class IFolderTree {
 public:
  virtual ~IFolderTree() = default;

  // Inserts an unchecked item with item data 0 under `parent` (TREEITEM_NULL:
  // the top level). Returns the new item, or TREEITEM_NULL when `parent` is
  // not an item of this tree.
  virtual TreeItem InsertItem(const QString& text, int image, TreeItem parent, TreeInsert where) = 0;
  virtual bool SetItemData(TreeItem item, quintptr data) = 0;
  virtual quintptr GetItemData(TreeItem item) const = 0;
  virtual bool Expand(TreeItem item) = 0;
  virtual QString GetItemText(TreeItem item) const = 0;
  virtual int GetImage(TreeItem item) const = 0;
  // The exact Notes name of the view or folder the item stands for, kept
  // beside its text: the engine looks this name up, never one rebuilt from
  // texts. Empty (never set) for the database node and path nodes.
  virtual bool SetItemName(TreeItem item, const QString& name) = 0;
  virtual QString GetItemName(TreeItem item) const = 0;
  // How many documents the view or folder lists, taken by the fill; shown beside the
  // text, never part of it. -1 (never set) where it is not known.
  virtual bool SetItemCount(TreeItem item, qint64 count) = 0;
  virtual qint64 GetItemCount(TreeItem item) const = 0;

  // Navigation in tree order. GetRoot is the first top-level item;
  // GetChild(TREEITEM_NULL) is the same. Each returns TREEITEM_NULL at the end.
  virtual TreeItem GetRoot() const = 0;
  virtual TreeItem GetChild(TreeItem item) const = 0;
  virtual TreeItem GetNextSibling(TreeItem item) const = 0;
  virtual TreeItem GetParent(TreeItem item) const = 0;

  virtual bool GetCheck(TreeItem item) const = 0;
  virtual bool SetCheck(TreeItem item, bool checked) = 0;
  virtual void DeleteAllItems() = 0;
};
