/*
 * Checks how a folder name with backslashes becomes nested tree items and how an item's path is
 * read back. The fixture starts each test with one marked root item. AddUserFolder has
 * InsertFolderPathNodes make or reuse the levels above the last one, then inserts the folder
 * itself and records it in the index for later calls. Tree and index must grow together, and the
 * order in which folders are added can change the resulting shape.
 */
#include "manager/notes/folder_tree_paths.h"
#include "manager/notes/memory_folder_tree.h"
#include "tests/notes/tree_dump.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using ::testing::ElementsAre;

namespace {

class FolderPaths : public ::testing::Test {
 protected:
  void SetUp() override {
    root = tree.InsertItem("Mail", 0, TREEITEM_NULL, TreeInsert::Last);
    // The mark shows as 50 in the dumps. An item carrying it adds nothing to a path, while the
    // unmarked top-level item Loose in ItemPaths does appear in its child's path.
    tree.SetItemData(root, ITEMDATA_ROOT);
  }
  // What the fill does for one user folder.
  TreeItem AddUserFolder(const QString& name) {
    QString last;
    const TreeItem parent = InsertFolderPathNodes("Folders\\" + name, last, root, tree, index, cut);
    const TreeItem item = tree.InsertItem(last, 13, parent, TreeInsert::Sorted);
    // Without this entry a later A\B would not find the item A and would get a path node A beside
    // it.
    index.Add(parent, last, item);
    return item;
  }
  CMemoryFolderTree tree;
  CFolderTreeIndex index;
  TreeItem root{};
  bool cut = false;
};

TEST_F(FolderPaths, FolderThenSubFolderReusesTheFolderItem) {
  AddUserFolder("A");
  const TreeItem b = AddUserFolder("A\\B");
  EXPECT_THAT(DumpTree(tree), ElementsAre("0|Mail|0|50", "1|Folders|13|12", "2|A|13|0", "3|B|13|0"));
  EXPECT_EQ(GetItemPath(tree, b), "Folders<<NSFFOLDER>>A<<NSFFOLDER>>B");
}

TEST_F(FolderPaths, SubFolderFirstMakesAPathNodeAndTheFolderASecondItem) {
  // A\B needs a level A before any folder A exists, so A is made as a path node with data 12. The
  // later folder A is still inserted, with data 0, and as an equal text it lands after the node.
  AddUserFolder("A\\B");
  AddUserFolder("A");
  EXPECT_THAT(DumpTree(tree),
              ElementsAre("0|Mail|0|50", "1|Folders|13|12", "2|A|13|12", "3|B|13|0", "2|A|13|0"));
}

TEST_F(FolderPaths, EveryBackslashStartsALevelAndTheLookupIsCaseSensitive) {
  // Empty levels stay as they are, so the display path spells the name.
  const struct {
    const char* name;
    const char* display;
  } cases[] = {
      {"\\Lead", "Folders\\\\Lead"},
      {"Trail\\", "Folders\\Trail\\"},
      {"A\\\\B", "Folders\\A\\\\B"},
      {"P\\q", "Folders\\P\\q"},
      {"p\\q", "Folders\\p\\q"},
  };
  for (const auto& c : cases) {
    const TreeItem item = AddUserFolder(QString::fromUtf8(c.name));
    EXPECT_EQ(GetItemDisplayPath(tree, item), c.display) << c.name;
    EXPECT_FALSE(cut);
  }
  EXPECT_THAT(DumpTree(tree), ElementsAre("0|Mail|0|50", "1|Folders|13|12", "2||13|12", "3|Lead|13|0",
                                          "2|A|13|12", "3||13|12", "4|B|13|0", "2|P|13|12", "3|q|13|0",
                                          "2|p|13|12", "3|q|13|0", "2|Trail|13|12", "3||13|0"));
}

TEST_F(FolderPaths, AVeryDeepNameIsCutToTheLevelBoundWithWorkLinearInItsLength) {
  QStringList levels;
  for (int i = 0; i < 20000; ++i) levels.append(QString::number(i));
  const QString name = levels.join(u'\\');
  const TreeItem item = AddUserFolder(name);
  EXPECT_TRUE(cut);
  // Items and text held stay within the level bound and the name's length.
  EXPECT_EQ(tree.GetCount(), 1 + kMaxFolderLevels);
  qsizetype held = 0;
  for (TreeItem up = item; up != TREEITEM_NULL; up = tree.GetParent(up)) held += tree.GetItemText(up).size();
  EXPECT_LE(held, name.size() + 12);
  EXPECT_EQ(GetItemDisplayPath(tree, item), "Folders\\" + name);
  // With a bound of 5, for example, the tree would hold Mail, Folders, 0, 1, 2 and one last item
  // with the text 3\4\5 and so on: six items, one more than the bound.
  EXPECT_EQ(tree.GetItemText(item), levels.mid(kMaxFolderLevels - 2).join(u'\\'));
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
  // Only direct children are searched: first has none, and its own text does not count.
  EXPECT_EQ(FindChildItem(tree, first, "Same"), TREEITEM_NULL);
}

}  // namespace
