/*
 * Checks how a folder tree held in memory is written as text and as JSON, without a database or a
 * child process. The fixture fills a new four-item tree before each test, so both formatters are
 * given the same items. The text is compared as a whole, while the JSON is parsed back and its
 * first and last items are examined.
 */
#include "cli/tree_format.h"
#include "manager/notes/memory_folder_tree.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

namespace {

class TreeFormat : public ::testing::Test {
 protected:
  void SetUp() override {
    const TreeItem root = tree.InsertItem("Grüße Mail", 0, TREEITEM_NULL, TreeInsert::Last);
    tree.SetItemData(root, ITEMDATA_ROOT);
    tree.InsertItem("($Inbox)", 3, root, TreeInsert::Sorted);
    const TreeItem folders = tree.InsertItem("Folders", 13, root, TreeInsert::Sorted);
    tree.SetItemData(folders, ITEMDATA_PATHNODE);
    // The quotes must be escaped in JSON but appear unchanged in text, both in the label and in
    // the path.
    tree.InsertItem("A \"quoted\" one", 13, folders, TreeInsert::Sorted);
  }
  CMemoryFolderTree tree;
};

TEST_F(TreeFormat, TextIsOneIndentedLinePerItem) {
  EXPECT_EQ(FormatTreeText(tree).toStdString(),
            "Grüße Mail  [image 0, data 50]\n"
            "  ($Inbox)  [image 3, data 0]  ($Inbox)\n"
            "  Folders  [image 13, data 12]  Folders\n"
            "    A \"quoted\" one  [image 13, data 0]  Folders<<NSFFOLDER>>A \"quoted\" one\n");
}

TEST_F(TreeFormat, JsonHoldsEveryItemInTreeOrder) {
  QJsonParseError error{};
  const QJsonDocument doc = QJsonDocument::fromJson(FormatTreeJson(tree), &error);
  // Parsing has to succeed first, since a failed parse would give an empty array and hide the
  // cause.
  ASSERT_EQ(error.error, QJsonParseError::NoError);
  const QJsonArray items = doc.array();
  ASSERT_EQ(items.size(), 4);
  const QJsonObject last = items[3].toObject();
  EXPECT_EQ(last["depth"].toInt(), 2);
  EXPECT_EQ(last["text"].toString(), "A \"quoted\" one");
  EXPECT_EQ(last["image"].toInt(), 13);
  EXPECT_EQ(last["itemData"].toInt(), 0);
  EXPECT_EQ(last["path"].toString(), "Folders<<NSFFOLDER>>A \"quoted\" one");
  EXPECT_EQ(items[0].toObject()["text"].toString(), QString::fromUtf8("Grüße Mail"));
  EXPECT_EQ(items[0].toObject()["itemData"].toInt(), 50);
  EXPECT_EQ(items[0].toObject()["path"].toString(), "");
}

}  // namespace
