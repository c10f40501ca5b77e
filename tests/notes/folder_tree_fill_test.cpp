#include "manager/notes/folder_tree_fill.h"
#include "manager/notes/folder_tree_copy.h"
#include "manager/notes/folder_tree_paths.h"
#include "manager/notes/notes_session.h"
#include "manager/notes/nsf_file_manager.h"
#include "tests/notes/test_databases.h"
#include "tests/notes/tree_dump.h"
#include "tests/support/build_database.h"
#include "tests/support/notes_fixture.h"
#include "tools/mailgenerator.h"

#include <QFile>
#include <gmock/gmock.h>

#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

namespace {

class FillFolderTree : public NotesTest {
 protected:
  // Opens `file` as the fill worker does and fills `tree`.
  std::vector<std::string> Fill(const QString& file, IFolderTree& tree) {
    QString errorText;
    manager_.CloseDatabase();
    EXPECT_TRUE(manager_.OpenDatabase(Path(file), errorText)) << errorText.toStdString();
    manager_.FillFolderTree(errorText, tree);
    return DumpTree(tree);
  }
  void TearDown() override {
    manager_.CloseDatabase();  // before the session ends
    NotesTest::TearDown();
  }
  CVelmoraNSFFileManager manager_{&Session()};
};

TEST_F(FillFolderTree, ShapeAndPictures) {
  MakeDatabase(Session(), Path("mail.nsf"), "Mail Box",
               {
                   SystemFolder("($Inbox)"),
                   SystemFolder("($Calendar)", true),  // a calendar gets the calendar picture
                   SystemFolder("($Hidden)"),          // not a known system name: not shown
                   UserFolder("Projects\\2020"),       // before "Projects": a path node first
                   UserFolder("Projects"),
                   UserFolder("Shared"),
                   UserFolder("Shared\\Old"),
                   UserFolder("Odd\\Style", 2),  // skipped by the folder list, shown by the view list
                   UserFolder("Plans\\Q1", 1),   // style 1 is a folder of the list too
                   UserFolder("Twice\xFE"),      // two names the layer reads as one text:
                   UserFolder("Twice\xFF"),      // the second one meets it taken
                   SystemView("($All)"),
                   SystemView("($Alarms)"),
                   UserView("Reports\\Monthly"),  // a view name with levels stays one item
               });
  CMemoryFolderTree tree;
  EXPECT_THAT(Fill("mail.nsf", tree), ElementsAre("0|Mail Box|0|50",        //
                                                  "1|($Alarms)|10|0",       //
                                                  "1|($All)|13|0",          //
                                                  "1|($Calendar)|1|0",      //
                                                  "1|($Inbox)|3|0",         //
                                                  "1|Folders|13|12",        //
                                                  "2|Plans|13|12",          //
                                                  "3|Q1|13|0",              //
                                                  "2|Projects|13|12",       //
                                                  "3|2020|13|0",            //
                                                  "2|Projects|13|0",        //
                                                  "2|Shared|13|0",          //
                                                  "3|Old|13|0",             //
                                                  "2|Twice\xEF\xBF\xBD|13|0", //
                                                  "1|Odd\\Style|13|0",      //
                                                  "1|Reports\\Monthly|13|0"));
  EXPECT_THAT(manager_.FillAddedNames(),
              ElementsAre("($Inbox)", "($Calendar)", "($Hidden)", "Projects\\2020", "Projects", "Shared",
                          "Shared\\Old", "Plans\\Q1", u"Twice\uFFFD", "Odd\\Style", "($All)", "($Alarms)",
                          "Reports\\Monthly"));
  const TreeItem root = tree.GetRoot();
  const TreeItem folders = FindChildItem(tree, root, "Folders");
  EXPECT_TRUE(tree.IsExpanded(root));
  EXPECT_TRUE(tree.IsExpanded(folders));
  EXPECT_TRUE(tree.IsExpanded(FindChildItem(tree, folders, "Projects")));
  EXPECT_TRUE(manager_.m_database.IsOpen());  // stays open after the fill
}

// A folder or view whose design may be refreshed is shown only under a name
// the system knows, spelled exactly so, with that name's picture.
TEST_F(FillFolderTree, SystemNamesAndTheirPictures) {
  const struct {
    const char* name;
    bool folder;
    int image;  // -1: not shown
  } cases[] = {
      {"($Meetings)", true, 1},
      {"($Trash)", true, 50},
      {"($SoftDeletions)", false, 9},
      {"($Follow-Up)", true, 5},
      {"Miniview - Notices2", false, 20},
      {"(MiniView - Trash2)", false, 50},
      {"($Journal)", true, 4},
      {"($inbox)", true, -1},  // case-sensitive
      {"MiniView - Notices2", false, -1},
      {" ($Sent)", true, -1},
      {"($Unknown)", false, -1},
  };
  std::vector<LNViewDesign> designs;
  std::vector<std::string> shown;
  for (const auto& c : cases) {
    designs.push_back(c.folder ? SystemFolder(c.name) : SystemView(c.name));
    if (c.image < 0) continue;
    shown.push_back("1|" + std::string(c.name) + "|" + std::to_string(c.image) + "|0");
  }
  MakeDatabase(Session(), Path("mail.nsf"), "Mail", designs);
  CMemoryFolderTree tree;
  std::vector<std::string> dump = Fill("mail.nsf", tree);
  ASSERT_FALSE(dump.empty());
  dump.erase(dump.begin());  // the database
  EXPECT_THAT(dump, ::testing::UnorderedElementsAreArray(shown));
}

// A generated mail file: each of its system folders shows the picture the
// system-name table gives it.
TEST_F(FillFolderTree, SystemFoldersOfAMailFile) {
  MailGeneratorOptions options;
  options.documents = 20;
  options.attachmentBytes = 0;
  QString error;
  ASSERT_TRUE(GenerateMailDatabase(Session(), options, Path("mail.nsf"), &error))
      << error.toStdString();
  CMemoryFolderTree tree;
  Fill("mail.nsf", tree);
  const std::pair<const char*, int> pictures[] = {{"($Inbox)", 3}, {"($Drafts)", 2},
                                                  {"($Sent)", 7},   {"($Trash)", 50},
                                                  {"($ToDo)", 8},   {"($JunkMail)", 16}};
  for (const auto& [name, image] : pictures) {
    const TreeItem item = FindChildItem(tree, tree.GetRoot(), name);
    ASSERT_NE(item, TREEITEM_NULL) << name;
    EXPECT_EQ(tree.GetImage(item), image) << name;
  }
}

// Views that the view list does not offer are made while the view list is
// walked (when its last element goes into the tree), so only the named-view
// lookups meet them.
TEST_F(FillFolderTree, NamedViewsAndTheirFallbacks) {
  const struct {
    const char* title;
    std::vector<LNViewDesign> listed;
    std::vector<LNViewDesign> late;
    std::vector<std::string> expected;
  } cases[] = {
      {"Primaries",
       {UserView("Trigger")},
       {UserView("($Trash)"), UserView("MiniView - Trash2"), UserView("($Contacts)"), UserView("My Contacts"),
        UserView("By Category"), UserView("$People"), UserView("($Follow-Up)"), UserView("($JunkMail)"),
        UserView("($Journal)")},
       {"0|Primaries|0|50", "1|$People|15|0", "1|($Contacts)|11|0", "1|($Follow-Up)|5|0", "1|($Journal)|4|0",
        "1|($JunkMail)|16|0", "1|($Trash)|9|0", "1|By Category|14|0", "1|Trigger|13|0"}},
      {"Fallbacks",
       {UserView("Trigger")},
       {UserView("MiniView - Trash2"), UserView("My Contacts")},
       {"0|Fallbacks|0|50", "1|MiniView - Trash2|9|0", "1|My Contacts|11|0", "1|Trigger|13|0"}},
      // Found by a list first: the list's picture stands, and a primary that
      // is found stops the fallback even though it adds nothing.
      {"Listed",
       {SystemView("($Trash)"), SystemView("($JunkMail)"), SystemView("($Contacts)"), UserView("Trigger")},
       {UserView("MiniView - Trash2"), UserView("My Contacts")},
       {"0|Listed|0|50", "1|($Contacts)|11|0", "1|($JunkMail)|16|0", "1|($Trash)|50|0", "1|Trigger|13|0"}},
  };
  for (const auto& c : cases) {
    const QString file = QString(c.title) + ".nsf";
    MakeDatabase(Session(), Path(file), c.title, c.listed);
    CHookedFolderTree tree;
    tree.onInsert = [&](int, const QString& text) {
      if (text == "Trigger") AddViews(manager_.m_database, c.late);
    };
    EXPECT_THAT(Fill(file, tree), ElementsAreArray(c.expected)) << c.title;
  }
}

TEST_F(FillFolderTree, StopDuringTheFolderListKeepsWhatIsInserted) {
  MakeDatabase(Session(), Path("mail.nsf"), "Mail",
               {UserFolder("F1"), UserFolder("F2"), UserFolder("F3"), UserView("V1")});
  const struct {
    int stopState;
    std::vector<std::string> expected;
  } cases[] = {
      {1, {"0|Mail|0|50", "1|Folders|13|12", "2|F1|13|0"}},
      {2, {"0|Mail|0|50", "1|Folders|13|12", "2|F1|13|0", "2|F2|13|0", "2|F3|13|0", "1|V1|13|0"}},
  };
  for (const auto& c : cases) {
    CHookedFolderTree tree;
    tree.onInsert = [&](int count, const QString&) {
      if (count == 3) manager_.SetFillStopState(c.stopState);  // after root, "Folders" and F1
    };
    manager_.SetFillStopState(RUN_STATE_RUNNING);
    EXPECT_THAT(Fill("mail.nsf", tree), ElementsAreArray(c.expected)) << c.stopState;
  }
}

// A stop asked for on this thread while a worker fills a large tree from a
// database of its own: the worker ends the element in hand and inserts nothing
// after it.
TEST_F(FillFolderTree, StopFromAnotherThreadEndsALargeFillEarly) {
  std::vector<LNViewDesign> designs;
  // GCC 12 at -O3 reports an overlap in libstdc++'s string insert below that cannot
  // happen (a known false -Wrestrict of GCC 12): exempted for this line only.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wrestrict"
#endif
  for (int i = 0; i < 300; ++i) designs.push_back(UserFolder("F" + std::to_string(1000 + i)));
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif
  designs.push_back(UserView("V1"));
  MakeDatabase(Session(), Path("large.nsf"), "Large", designs);
  LNDatabase database;  // bound only: the fill opens it on the worker
  Session().GetDatabase(TextToLNString(Path("large.nsf")), &database);
  CFolderTreeFill fill(database);

  std::mutex mutex;
  std::condition_variable changed;
  bool reached = false;
  bool stopAsked = false;
  CHookedFolderTree tree;
  tree.onInsert = [&](int count, const QString&) {
    if (count != 3) return;  // after the database, "Folders" and F1000
    std::unique_lock lock(mutex);
    reached = true;
    changed.notify_all();
    changed.wait(lock, [&] { return stopAsked; });
  };
  QString errorText;
  std::thread worker([&] {
    CNotesThreadAttach attach;
    fill.Fill(errorText, tree);
  });
  {
    std::unique_lock lock(mutex);
    changed.wait(lock, [&] { return reached; });
  }
  fill.SetStopState(RUN_STATE_STOP);
  {
    std::lock_guard lock(mutex);
    stopAsked = true;
  }
  changed.notify_all();
  worker.join();

  EXPECT_TRUE(errorText.isEmpty()) << errorText.toStdString();
  EXPECT_THAT(DumpTree(tree), ElementsAre("0|Large|0|50", "1|Folders|13|12", "2|F1000|13|0"));
  EXPECT_THAT(fill.AddedNames(), ElementsAre("F1000"));
}

// "text|count" per item in tree order; the count -1 where none was taken.
std::vector<std::string> DumpCounts(const IFolderTree& tree) {
  std::vector<std::string> lines;
  WalkFolderTree(tree, TREEITEM_NULL, [&](TreeItem item, int) {
    lines.push_back(tree.GetItemText(item).toStdString() + "|" +
                    std::to_string(tree.GetItemCount(item)));
    return true;
  });
  return lines;
}

TEST_F(FillFolderTree, EachViewAndFolderCarriesItsDocumentCountBesideItsText) {
  ASSERT_NO_FATAL_FAILURE(BuildDatabase(Session(), R"json({
    "title": "Counted",
    "views": [ {"name": "($Inbox)", "folder": true, "designRefresh": true},
               {"name": "Projects\\2020", "folder": true}, {"name": "Projects", "folder": true},
               {"name": "Empty", "folder": true},
               {"name": "($All)", "designRefresh": true},
               {"name": "Memos", "forms": ["Memo"]}, {"name": "Memos Again", "forms": ["Memo"]},
               {"name": "Replies", "forms": ["Reply"]} ],
    "documents": [
      {"id": "d1", "form": "Memo", "folders": ["($Inbox)", "Projects\\2020"]},
      {"id": "d2", "form": "Memo", "folders": ["($Inbox)", "Projects"]},
      {"id": "d3", "form": "Memo", "folders": ["Projects\\2020"]},
      {"id": "d4", "form": "Reply", "folders": ["($Inbox)"]} ] })json",
                                        Path("counted.nsf")));
  CMemoryFolderTree tree;
  Fill("counted.nsf", tree);
  // The database node and the path nodes ("Folders", the level "Projects" placed before the
  // folder of that name) count nothing; the text stays the name.
  const std::vector<std::string> expected{"Counted|-1", "($All)|4",      "($Inbox)|3", "Folders|-1",
                                          "Empty|0",    "Projects|-1",   "2020|2",     "Projects|1",
                                          "Memos|3",    "Memos Again|3", "Replies|1"};
  EXPECT_THAT(DumpCounts(tree), ElementsAreArray(expected));

  // The tree the window shows gets the counts with the rest.
  CMemoryFolderTree copy;
  CopyFolderTree(tree, copy);
  EXPECT_THAT(DumpCounts(copy), ElementsAreArray(expected));
}

TEST_F(FillFolderTree, UntitledDatabaseIsCalledBaseFile) {
  MakeDatabase(Session(), Path("untitled.nsf"), "", {SystemFolder("($Inbox)")});
  CVelmoraNSFFileManager manager(&Session());
  // Bound but not opened: the fill opens it itself.
  Session().GetDatabase(TextToLNString(Path("untitled.nsf")), &manager.m_database);
  CMemoryFolderTree tree;
  QString errorText;
  manager.FillFolderTree(errorText, tree);
  EXPECT_THAT(DumpTree(tree), ElementsAre("0|BaseFile|0|50", "1|($Inbox)|3|0"));
}

TEST_F(FillFolderTree, NoDatabaseNoItems) {
  QFile foreign(Path("foreign.nsf"));
  ASSERT_TRUE(foreign.open(QIODevice::WriteOnly));
  foreign.write("not a database");
  foreign.close();

  MakeDatabase(Session(), Path("earlier.nsf"), "Earlier", {UserFolder("from an earlier fill")});

  // After a fill that placed a name: no database, or one that does not open.
  for (const bool foreignBound : {false, true}) {
    CVelmoraNSFFileManager manager(&Session());
    QString errorText;
    CMemoryFolderTree earlier;
    ASSERT_TRUE(manager.OpenDatabase(Path("earlier.nsf"), errorText)) << errorText.toStdString();
    manager.FillFolderTree(errorText, earlier);
    ASSERT_THAT(manager.FillAddedNames(), ElementsAre("from an earlier fill"));
    manager.CloseDatabase();
    if (foreignBound)
      Session().GetDatabase(TextToLNString(Path("foreign.nsf")), &manager.m_database);

    CMemoryFolderTree tree;
    manager.FillFolderTree(errorText, tree);
    EXPECT_EQ(tree.GetCount(), 0) << foreignBound;
    EXPECT_TRUE(manager.FillAddedNames().isEmpty()) << foreignBound;
  }
}

}  // namespace
