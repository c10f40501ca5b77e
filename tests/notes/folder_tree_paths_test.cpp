#include "manager/notes/folder_tree_paths.h"
#include "manager/notes/memory_folder_tree.h"
#include "tree_dump.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using ::testing::ElementsAre;

namespace {

class FolderPaths : public ::testing::Test {
 protected:
  void SetUp() override {
    root = tree.InsertItem("Mail", 0, TREEITEM_NULL, TreeInsert::Last);
    tree.SetItemData(root, ITEMDATA_ROOT);
  }
  // What the fill does for one user folder.
  TreeItem AddUserFolder(const QString& name) {
    QString last;
    const TreeItem parent = InsertFolderPathNodes("Folders\\" + name, last, root, tree);
    return tree.InsertItem(last, 13, parent, TreeInsert::Sorted);
  }
  CMemoryFolderTree tree;
  TreeItem root{};
};

TEST_F(FolderPaths, FolderThenSubFolderReusesTheFolderItem) {
  AddUserFolder("A");
  const TreeItem b = AddUserFolder("A\\B");
  EXPECT_THAT(DumpTree(tree), ElementsAre("0|Mail|0|50", "1|Folders|13|12", "2|A|13|0", "3|B|13|0"));
  EXPECT_EQ(GetItemPath(tree, b), "Folders<<NSFFOLDER>>A<<NSFFOLDER>>B");
}

TEST_F(FolderPaths, SubFolderFirstMakesAPathNodeAndTheFolderASecondItem) {
  AddUserFolder("A\\B");
  AddUserFolder("A");
  EXPECT_THAT(DumpTree(tree),
              ElementsAre("0|Mail|0|50", "1|Folders|13|12", "2|A|13|12", "3|B|13|0", "2|A|13|0"));
}

TEST_F(FolderPaths, LevelsAreStrippedOfBackslashesAndTheLookupIsCaseSensitive) {
  AddUserFolder("x\\\\y\\");  // a doubled backslash ends the walk; the rest is one level
  AddUserFolder("P\\q");
  AddUserFolder("p\\q");
  EXPECT_THAT(DumpTree(tree), ElementsAre("0|Mail|0|50", "1|Folders|13|12", "2|P|13|12", "3|q|13|0",
                                          "2|p|13|12", "3|q|13|0", "2|x|13|12", "3|y|13|0"));
}

TEST_F(FolderPaths, ItemPaths) {
  const TreeItem inbox = tree.InsertItem("($Inbox)", 3, root, TreeInsert::Sorted);
  const TreeItem year = AddUserFolder("Projects\\2020");
  const TreeItem folders = FindChildItem(tree, root, "Folders");
  const TreeItem loose = tree.InsertItem("Loose", 13, TREEITEM_NULL, TreeInsert::Last);
  const TreeItem looseChild = tree.InsertItem("Child", 13, loose, TreeInsert::Last);

  const struct {
    TreeItem item;
    const char* path;
  } cases[] = {
      {TREEITEM_NULL, ""},
      {root, ""},
      {inbox, "($Inbox)"},
      {folders, "Folders"},
      {year, "Folders<<NSFFOLDER>>Projects<<NSFFOLDER>>2020"},
      {looseChild, "Loose<<NSFFOLDER>>Child"},  // no database node above: up to the top
  };
  for (const auto& c : cases) EXPECT_EQ(GetItemPath(tree, c.item), c.path) << c.path;
}

TEST_F(FolderPaths, FindChildItemTakesTheFirstExactMatch) {
  const TreeItem first = tree.InsertItem("Same", 13, root, TreeInsert::Sorted);
  tree.InsertItem("Same", 13, root, TreeInsert::Sorted);
  EXPECT_EQ(FindChildItem(tree, root, "Same"), first);
  EXPECT_EQ(FindChildItem(tree, root, "same"), TREEITEM_NULL);
  EXPECT_EQ(FindChildItem(tree, first, "Same"), TREEITEM_NULL);
}

}  // namespace
