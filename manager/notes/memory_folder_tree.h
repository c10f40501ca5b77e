// CMemoryFolderTree: an IFolderTree held in memory.
//
// Items live in one vector; a handle is the item's index + 1, so a handle
// that is not (or no longer) valid is recognised instead of dereferenced.
// DeleteAllItems invalidates every handle. A mutex serialises the calls, so
// one thread may fill the tree while another reads it.
#pragma once

#include "manager/notes/folder_tree.h"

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
  struct Node {
    QString text;
    int image = 0;
    quintptr data = 0;
    bool checked = false;
    bool expanded = false;
    TreeItem parent = TREEITEM_NULL;
    TreeItem firstChild = TREEITEM_NULL;
    TreeItem nextSibling = TREEITEM_NULL;
  };

  const Node* Find(TreeItem item) const;
  Node* Find(TreeItem item);

  mutable std::mutex mutex_;
  std::vector<Node> nodes_;
  TreeItem firstTop_ = TREEITEM_NULL;
};
