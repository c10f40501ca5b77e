// WalkFolderTree: a pre-order walk with root, first-child and next-sibling
// navigation, the order in which the engine processes items.
//
// Thread: one that may call the tree (see its implementation), while nothing
// else changes the tree.
#pragma once

#include "manager/notes/folder_tree.h"

#include <cstddef>
#include <algorithm>
#include <utility>
#include <vector>

// Calls visit(item, depth) for every item below `item` in tree order (each
// child, then that child's descendants) until visit returns false. A null
// item walks the whole tree. The children of `item` have depth 0.
// Iterative, so a deep tree cannot exhaust the call stack.
template <class Visit>
void WalkFolderTree(const IFolderTree& tree, TreeItem item, Visit&& visit) {
  std::vector<std::pair<TreeItem, int>> pending;  // top = next to visit
  auto pushChildren = [&](TreeItem parent, int depth) {
    const std::size_t first = pending.size();
    for (TreeItem c = tree.GetChild(parent); c != TREEITEM_NULL; c = tree.GetNextSibling(c))
      pending.emplace_back(c, depth);
    std::reverse(pending.begin() + static_cast<std::ptrdiff_t>(first), pending.end());
  };
  pushChildren(item, 0);
  while (!pending.empty()) {
    const auto [current, depth] = pending.back();
    pending.pop_back();
    if (!visit(current, depth)) return;
    pushChildren(current, depth + 1);
  }
}
