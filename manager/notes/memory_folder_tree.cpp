/*
 * Stores the tree as a flat vector of nodes addressed by handle, and links them by handles instead
 * of pointers, so growth of the vector leaves the links intact. Insertion maintains two views of
 * the same child order: a per-parent vector used to find positions, and first-child and
 * next-sibling links that navigation reads. The public methods lock the mutex and then resolve the
 * handle through the lookup helper, which takes no lock itself. Since the mutex is not recursive,
 * a method holding it must not call another public one.
 */
#include "manager/notes/memory_folder_tree.h"

#include <algorithm>
#include <utility>

// The returned pointer lasts only until nodes_ grows or is cleared. With 3 nodes, handle 3 gives
// nodes_[2] and handle 4 gives null.
const CMemoryFolderTree::Node* CMemoryFolderTree::Find(TreeItem item) const {
  if (item == TREEITEM_NULL || item > nodes_.size()) return nullptr;
  return &nodes_[item - 1];
}

CMemoryFolderTree::Node* CMemoryFolderTree::Find(TreeItem item) {
  // as_const selects the const overload; without it this function would call itself forever.
  return const_cast<Node*>(std::as_const(*this).Find(item));
}

namespace {

bool Before(const QString& a, const QString& b) { return QString::compare(a, b, Qt::CaseInsensitive) < 0; }

}  // namespace

// Among "a", "b", "c", a sorted "B" gets index 2, after its equal. Once the order is broken,
// binary search no longer applies, so the scan stops at the first child that sorts after the text,
// or at the end.
std::size_t CMemoryFolderTree::InsertPosition(const Children& children, const QString& text,
                                              TreeInsert where) const {
  const std::vector<TreeItem>& items = children.items;
  if (where == TreeInsert::Last) return items.size();
  auto textBefore = [&](const QString& t, TreeItem item) { return Before(t, Find(item)->text); };
  if (children.sorted)  // after equal texts
    return static_cast<std::size_t>(std::upper_bound(items.begin(), items.end(), text, textBefore) -
                                    items.begin());
  std::size_t i = 0;
  while (i < items.size() && !textBefore(text, items[i])) ++i;
  return i;
}

TreeItem CMemoryFolderTree::InsertItem(const QString& text, int image, TreeItem parent, TreeInsert where) {
  std::lock_guard lock(mutex_);
  if (parent != TREEITEM_NULL && !Find(parent)) return TREEITEM_NULL;

  // The handle the node will have once it is pushed below; the links can use it already because
  // the lock hides the gap.
  const TreeItem item = nodes_.size() + 1;
  Children& children = parent == TREEITEM_NULL ? top_ : Find(parent)->children;
  const std::size_t at = InsertPosition(children, text, where);
  // Only a Last insertion can get here with a smaller text, such as "a" after "b". The flag then
  // stays false for this parent.
  if (at > 0 && Before(text, Find(children.items[at - 1])->text)) children.sorted = false;
  const TreeItem next = at < children.items.size() ? children.items[at] : TREEITEM_NULL;
  // The links must match children.items: a new first child replaces the head, any other is hooked
  // behind its predecessor.
  if (at == 0) {
    (parent == TREEITEM_NULL ? firstTop_ : Find(parent)->firstChild) = item;
  } else {
    Find(children.items[at - 1])->nextSibling = item;
  }
  children.items.insert(children.items.begin() + static_cast<std::ptrdiff_t>(at), item);

  Node node;  // pushed last: the references above point into nodes_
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

bool CMemoryFolderTree::SetItemName(TreeItem item, const QString& name) {
  std::lock_guard lock(mutex_);
  Node* node = Find(item);
  if (!node) return false;
  node->name = name;
  return true;
}

QString CMemoryFolderTree::GetItemName(TreeItem item) const {
  std::lock_guard lock(mutex_);
  const Node* node = Find(item);
  return node ? node->name : QString();
}

bool CMemoryFolderTree::SetItemCount(TreeItem item, qint64 count) {
  std::lock_guard lock(mutex_);
  Node* node = Find(item);
  if (!node) return false;
  node->count = count;
  return true;
}

qint64 CMemoryFolderTree::GetItemCount(TreeItem item) const {
  std::lock_guard lock(mutex_);
  const Node* node = Find(item);
  // An item whose count was never set also gives -1.
  return node ? node->count : -1;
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
  // Null stands for the level above the top items, which lets a walk start from it.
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
  // Null means either a top-level item or an unknown handle.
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
  // A fresh Children also sets sorted back to true. Handles start again at 1, so callers must drop
  // the old ones.
  top_ = Children();
}

int CMemoryFolderTree::GetCount() const {
  std::lock_guard lock(mutex_);
  return static_cast<int>(nodes_.size());
}
