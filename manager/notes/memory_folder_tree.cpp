#include "manager/notes/memory_folder_tree.h"

#include <utility>

const CMemoryFolderTree::Node* CMemoryFolderTree::Find(TreeItem item) const {
  if (item == TREEITEM_NULL || item > nodes_.size()) return nullptr;
  return &nodes_[item - 1];
}

CMemoryFolderTree::Node* CMemoryFolderTree::Find(TreeItem item) {
  return const_cast<Node*>(std::as_const(*this).Find(item));
}

TreeItem CMemoryFolderTree::InsertItem(const QString& text, int image, TreeItem parent, TreeInsert where) {
  std::lock_guard lock(mutex_);
  if (parent != TREEITEM_NULL && !Find(parent)) return TREEITEM_NULL;

  const TreeItem item = nodes_.size() + 1;
  // The link that will point at the new item: the parent's first-child slot
  // or the next-sibling slot of the item it follows.
  TreeItem* link = parent == TREEITEM_NULL ? &firstTop_ : &Find(parent)->firstChild;
  while (*link != TREEITEM_NULL) {
    const Node& sibling = *Find(*link);
    if (where == TreeInsert::Sorted && QString::compare(text, sibling.text, Qt::CaseInsensitive) < 0) break;
    link = &Find(*link)->nextSibling;
  }
  const TreeItem next = *link;
  *link = item;  // before push_back: `link` points into nodes_ (or at firstTop_)

  Node node;
  node.text = text;
  node.image = image;
  node.parent = parent;
  node.nextSibling = next;
  nodes_.push_back(std::move(node));
  return item;
}

bool CMemoryFolderTree::SetItemData(TreeItem item, quintptr data) {
  std::lock_guard lock(mutex_);
  Node* node = Find(item);
  if (!node) return false;
  node->data = data;
  return true;
}

quintptr CMemoryFolderTree::GetItemData(TreeItem item) const {
  std::lock_guard lock(mutex_);
  const Node* node = Find(item);
  return node ? node->data : 0;
}

bool CMemoryFolderTree::Expand(TreeItem item) {
  std::lock_guard lock(mutex_);
  Node* node = Find(item);
  if (!node) return false;
  node->expanded = true;
  return true;
}

bool CMemoryFolderTree::IsExpanded(TreeItem item) const {
  std::lock_guard lock(mutex_);
  const Node* node = Find(item);
  return node && node->expanded;
}

QString CMemoryFolderTree::GetItemText(TreeItem item) const {
  std::lock_guard lock(mutex_);
  const Node* node = Find(item);
  return node ? node->text : QString();
}

int CMemoryFolderTree::GetImage(TreeItem item) const {
  std::lock_guard lock(mutex_);
  const Node* node = Find(item);
  return node ? node->image : 0;
}

TreeItem CMemoryFolderTree::GetRoot() const {
  std::lock_guard lock(mutex_);
  return firstTop_;
}

TreeItem CMemoryFolderTree::GetChild(TreeItem item) const {
  std::lock_guard lock(mutex_);
  if (item == TREEITEM_NULL) return firstTop_;
  const Node* node = Find(item);
  return node ? node->firstChild : TREEITEM_NULL;
}

TreeItem CMemoryFolderTree::GetNextSibling(TreeItem item) const {
  std::lock_guard lock(mutex_);
  const Node* node = Find(item);
  return node ? node->nextSibling : TREEITEM_NULL;
}

TreeItem CMemoryFolderTree::GetParent(TreeItem item) const {
  std::lock_guard lock(mutex_);
  const Node* node = Find(item);
  return node ? node->parent : TREEITEM_NULL;
}

bool CMemoryFolderTree::GetCheck(TreeItem item) const {
  std::lock_guard lock(mutex_);
  const Node* node = Find(item);
  return node && node->checked;
}

bool CMemoryFolderTree::SetCheck(TreeItem item, bool checked) {
  std::lock_guard lock(mutex_);
  Node* node = Find(item);
  if (!node) return false;
  node->checked = checked;
  return true;
}

void CMemoryFolderTree::DeleteAllItems() {
  std::lock_guard lock(mutex_);
  nodes_.clear();
  firstTop_ = TREEITEM_NULL;
}

int CMemoryFolderTree::GetCount() const {
  std::lock_guard lock(mutex_);
  return static_cast<int>(nodes_.size());
}
