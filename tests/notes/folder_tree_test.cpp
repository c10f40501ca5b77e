/*
 * Checks the in-memory folder tree and the helpers that walk and tick it. Items are reached
 * through the handles that InsertItem returns; TREEITEM_NULL as a parent means the top level, and
 * as a result it means that there is no such item or the call was refused. The check helpers work
 * on what lies below an item and leave the item itself out, which the CheckBelow tests show on one
 * fixed tree. The last test walks a tree with two top-level items through DumpTree.
 */
#include "manager/notes/folder_tree_checks.h"
#include "manager/notes/memory_folder_tree.h"
#include "tests/notes/tree_dump.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using ::testing::ElementsAre;

namespace {

std::vector<QString> ChildTexts(const IFolderTree& tree, TreeItem parent) {
  std::vector<QString> texts;
  for (TreeItem c = tree.GetChild(parent); c != TREEITEM_NULL; c = tree.GetNextSibling(c))
    texts.push_back(tree.GetItemText(c));
  return texts;
}

TEST(MemoryFolderTree, SortedInsertionIgnoresCaseAndKeepsEqualTextsInArrivalOrder) {
  CMemoryFolderTree tree;
  const TreeItem root = tree.InsertItem("Mail", 0, TREEITEM_NULL, TreeInsert::Last);
  const TreeItem firstB = tree.InsertItem("b", 13, root, TreeInsert::Sorted);
  tree.InsertItem("C", 13, root, TreeInsert::Sorted);
  tree.InsertItem("($Inbox)", 3, root, TreeInsert::Sorted);
  // B equals b when case is ignored, so it goes behind the b already there; the later a still
  // finds its place ahead of the pair.
  const TreeItem secondB = tree.InsertItem("B", 13, root, TreeInsert::Sorted);
  tree.InsertItem("a", 13, root, TreeInsert::Sorted);
  tree.InsertItem("zz", 13, root, TreeInsert::Last);
  tree.InsertItem("Folders", 13, root, TreeInsert::Sorted);

  EXPECT_THAT(ChildTexts(tree, root), ElementsAre("($Inbox)", "a", "b", "B", "C", "Folders", "zz"));
  EXPECT_EQ(tree.GetNextSibling(firstB), secondB);
  EXPECT_EQ(tree.GetParent(secondB), root);
  EXPECT_EQ(tree.GetParent(root), TREEITEM_NULL);
}

TEST(MemoryFolderTree, TopLevelAndNavigation) {
  CMemoryFolderTree tree;
  EXPECT_EQ(tree.GetRoot(), TREEITEM_NULL);
  const TreeItem zulu = tree.InsertItem("Zulu", 0, TREEITEM_NULL, TreeInsert::Last);
  // Last keeps arrival order, so Zulu stays ahead of Alpha and is what GetRoot returns.
  const TreeItem alpha = tree.InsertItem("Alpha", 0, TREEITEM_NULL, TreeInsert::Last);
  EXPECT_EQ(tree.GetRoot(), zulu);
  EXPECT_EQ(tree.GetChild(TREEITEM_NULL), zulu);
  EXPECT_EQ(tree.GetNextSibling(zulu), alpha);
  EXPECT_EQ(tree.GetChild(zulu), TREEITEM_NULL);

  const TreeItem child = tree.InsertItem("x", 7, zulu, TreeInsert::Sorted);
  EXPECT_EQ(tree.GetImage(child), 7);
  EXPECT_EQ(tree.GetItemData(child), 0u);
  EXPECT_FALSE(tree.GetCheck(child));
  EXPECT_FALSE(tree.IsExpanded(zulu));
  EXPECT_TRUE(tree.SetItemData(child, ITEMDATA_PATHNODE));
  EXPECT_TRUE(tree.SetCheck(child, true));
  EXPECT_TRUE(tree.Expand(zulu));
  EXPECT_EQ(tree.GetItemData(child), ITEMDATA_PATHNODE);
  EXPECT_TRUE(tree.GetCheck(child));
  EXPECT_TRUE(tree.IsExpanded(zulu));
}

TEST(MemoryFolderTree, UnknownHandlesAreRefusedAndDeleteAllInvalidatesHandles) {
  CMemoryFolderTree tree;
  const TreeItem root = tree.InsertItem("Mail", 0, TREEITEM_NULL, TreeInsert::Last);
  const TreeItem child = tree.InsertItem("x", 13, root, TreeInsert::Sorted);
  // No item has the handle 999. An unknown parent is refused and not taken for the top level.
  EXPECT_EQ(tree.InsertItem("y", 13, 999, TreeInsert::Sorted), TREEITEM_NULL);

  tree.DeleteAllItems();
  EXPECT_EQ(tree.GetRoot(), TREEITEM_NULL);
  EXPECT_EQ(tree.GetCount(), 0);
  // The handle was valid before DeleteAllItems; now it is refused as a parent, and reads through
  // it give an empty text or TREEITEM_NULL.
  EXPECT_EQ(tree.InsertItem("y", 13, child, TreeInsert::Sorted), TREEITEM_NULL);
  EXPECT_FALSE(tree.SetCheck(child, true));
  EXPECT_EQ(tree.GetItemText(child), QString());
  EXPECT_EQ(tree.GetParent(child), TREEITEM_NULL);
}

// Root
//   a
//     a1
//       a11
//     a2
//   b
class CheckBelow : public ::testing::Test {
 protected:
  void SetUp() override {
    root = tree.InsertItem("Root", 0, TREEITEM_NULL, TreeInsert::Last);
    a = tree.InsertItem("a", 13, root, TreeInsert::Sorted);
    a1 = tree.InsertItem("a1", 13, a, TreeInsert::Sorted);
    a11 = tree.InsertItem("a11", 13, a1, TreeInsert::Sorted);
    a2 = tree.InsertItem("a2", 13, a, TreeInsert::Sorted);
    b = tree.InsertItem("b", 13, root, TreeInsert::Sorted);
  }
  std::vector<bool> Marks() const {
    return {tree.GetCheck(root), tree.GetCheck(a), tree.GetCheck(a1), tree.GetCheck(a11),
            tree.GetCheck(a2), tree.GetCheck(b)};
  }
  CMemoryFolderTree tree;
  TreeItem root{}, a{}, a1{}, a11{}, a2{}, b{};
};

TEST_F(CheckBelow, SetCheckBelowMarksEveryDescendantButNotTheItem) {
  SetCheckBelow(tree, a, true);
  EXPECT_THAT(Marks(), ElementsAre(false, false, true, true, true, false));
  SetCheckBelow(tree, root, true);
  SetCheckBelow(tree, a1, false);
  // The call on root ticked all five items below it, a included; the call on a1 then cleared only
  // a11 and left a1 itself ticked.
  EXPECT_THAT(Marks(), ElementsAre(false, true, true, false, true, true));
  // A null item changes nothing here, whereas CountCheckedBelow takes it as the root.
  SetCheckBelow(tree, TREEITEM_NULL, false);
  EXPECT_THAT(Marks(), ElementsAre(false, true, true, false, true, true));
}

TEST_F(CheckBelow, AnyAndCountLookBelowTheItemOnly) {
  tree.SetCheck(root, true);
  tree.SetCheck(a, true);
  EXPECT_FALSE(AnyCheckedBelow(tree, a));
  EXPECT_TRUE(AnyCheckedBelow(tree, root));
  EXPECT_EQ(CountCheckedBelow(tree, a), 0);
  // Root and a are both ticked, but the result is 1: a null item means below the root, so the root
  // is not counted.
  EXPECT_EQ(CountCheckedBelow(tree, TREEITEM_NULL), 1);

  tree.SetCheck(a11, true);
  tree.SetCheck(b, true);
  EXPECT_TRUE(AnyCheckedBelow(tree, a));
  EXPECT_FALSE(AnyCheckedBelow(tree, a2));
  EXPECT_EQ(CountCheckedBelow(tree, a), 1);
  EXPECT_EQ(CountCheckedBelow(tree, root), 3);
  EXPECT_EQ(CountCheckedBelow(tree, TREEITEM_NULL), 3);
}

TEST(CountCheckedBelowEmpty, NullItemOnEmptyTreeIsZero) {
  CMemoryFolderTree tree;
  EXPECT_EQ(CountCheckedBelow(tree, TREEITEM_NULL), 0);
  EXPECT_FALSE(AnyCheckedBelow(tree, TREEITEM_NULL));
}

TEST(WalkFolderTree, PreOrderWithDepths) {
  CMemoryFolderTree tree;
  const TreeItem root = tree.InsertItem("R", 0, TREEITEM_NULL, TreeInsert::Last);
  const TreeItem y = tree.InsertItem("y", 1, root, TreeInsert::Sorted);
  const TreeItem x = tree.InsertItem("x", 2, root, TreeInsert::Sorted);
  tree.InsertItem("y1", 3, y, TreeInsert::Sorted);
  tree.InsertItem("x1", 4, x, TreeInsert::Sorted);
  tree.InsertItem("S", 5, TREEITEM_NULL, TreeInsert::Last);
  // x comes before y although it was inserted later, and each child directly follows its parent. S
  // is on the top level, so the depth returns to 0 once the whole of R is done.
  EXPECT_THAT(DumpTree(tree), ElementsAre("0|R|0|0", "1|x|2|0", "2|x1|4|0", "1|y|1|0", "2|y1|3|0", "0|S|5|0"));
}

}  // namespace
