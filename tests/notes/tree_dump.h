// Test helper: a folder tree as text lines "depth|text|image|data", one per
// item in tree order, so a whole shape compares in one assertion.
#pragma once

#include "manager/notes/folder_tree_walk.h"

#include <string>
#include <vector>

inline std::vector<std::string> DumpTree(const IFolderTree& tree) {
  std::vector<std::string> lines;
  WalkFolderTree(tree, TREEITEM_NULL, [&](TreeItem item, int depth) {
    lines.push_back(std::to_string(depth) + "|" + tree.GetItemText(item).toStdString() + "|" +
                    std::to_string(tree.GetImage(item)) + "|" + std::to_string(tree.GetItemData(item)));
    return true;
  });
  return lines;
}
