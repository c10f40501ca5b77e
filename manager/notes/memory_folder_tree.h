// CMemoryFolderTree: an IFolderTree held in memory.
//
// Items live in one vector; a handle is the item's index + 1, so a handle
// that is not (or no longer) valid is recognised instead of dereferenced.
// Each parent also keeps its children in order, so a sorted insertion finds
// its place by binary search while the children are in order (a Last
// insertion out of order falls back to a scan for that parent).
// DeleteAllItems invalidates every handle.
//
// Thread: any; every call takes mutex_, so one thread may fill the tree while
// another reads it. A walk over several calls sees a consistent tree only
// while nothing changes it.
#pragma once

#include "manager/notes/folder_tree.h"

#include <cstddef>
#include <mutex>
#include <vector>

class CMemoryFolderTree : public IFolderTree {
 public:
  TreeItem InsertItem(const QString& text, int image, TreeItem parent, TreeInsert where) override;
  bool SetItemData(TreeItem item, quintptr data) override;
  quintptr GetItemData(TreeItem item) const override;
  bool Expand(TreeItem item) override;
  QString GetItemText(TreeItem item) const override;
  int GetImage(TreeItem item) const override;
  bool SetItemName(TreeItem item, const QString& name) override;
  QString GetItemName(TreeItem item) const override;
  bool SetItemCount(TreeItem item, qint64 count) override;
  qint64 GetItemCount(TreeItem item) const override;
  TreeItem GetRoot() const override;
  TreeItem GetChild(TreeItem item) const override;
  TreeItem GetNextSibling(TreeItem item) const override;
  TreeItem GetParent(TreeItem item) const override;
  bool GetCheck(TreeItem item) const override;
  bool SetCheck(TreeItem item, bool checked) override;
  void DeleteAllItems() override;

  bool IsExpanded(TreeItem item) const;
  int GetCount() const;

 private:
  struct Children {
    std::vector<TreeItem> items;  // in child order
    bool sorted = true;           // items in sorted order (case-insensitive)
  };
  struct Node {
    QString text;
    QString name;
    int image = 0;
    quintptr data = 0;
    qint64 count = -1;
    bool checked = false;
    bool expanded = false;
    TreeItem parent = TREEITEM_NULL;
    TreeItem firstChild = TREEITEM_NULL;
    TreeItem nextSibling = TREEITEM_NULL;
    Children children;
  };

  // REQUIRES: mutex_ held.
  const Node* Find(TreeItem item) const;
  Node* Find(TreeItem item);
  // Index in `children` at which a new item of `text` goes. REQUIRES: mutex_ held.
  std::size_t InsertPosition(const Children& children, const QString& text, TreeInsert where) const;

  mutable std::mutex mutex_;
  // Guarded by mutex_:
  std::vector<Node> nodes_;
  TreeItem firstTop_ = TREEITEM_NULL;
  Children top_;
};
