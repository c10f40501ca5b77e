// Database handles, titles, ACLs and the copy of a template database.
#include "tests/lcppn/lntestsupport.h"

namespace {

using LcppnDatabaseTest = LcppnTest;

// A handle can be null, bound to a path, or open. Copies of a handle share one state, which the
// second half follows through copying, moving and reassigning.
TEST_F(LcppnDatabaseTest, HandlesAreShared) {
  LNDatabase empty;
  EXPECT_TRUE(empty.IsNull());
  EXPECT_FALSE(empty.IsOpen());
  EXPECT_EQ(empty.Close(), LNERR_NULL_OBJECT);

  LNDatabase bound;
  // GetDatabase just binds the path: it succeeds although the test has not created a.nsf, and the
  // file is not opened.
  ASSERT_EQ(session_.GetDatabase(Path("a.nsf"), &bound), LNNOERROR);
  EXPECT_FALSE(bound.IsNull());
  EXPECT_FALSE(bound.IsOpen());
  EXPECT_EQ(bound.GetFilePath(), LNString(Path("a.nsf")));
  EXPECT_EQ(bound.Close(), LNNOERROR);  // bound, not open: nothing to do

  LNDatabase created = CreateDb("b.nsf", "B");
  LNDatabase copy = created;
  // Closing through the copy closes the original as well, and reopening through the original opens
  // the copy.
  ASSERT_EQ(copy.Close(), LNNOERROR);
  EXPECT_FALSE(created.IsOpen());
  ASSERT_EQ(created.Open(), LNNOERROR);
  EXPECT_TRUE(copy.IsOpen());
  EXPECT_EQ(created.Open(), LNNOERROR);  // opening an open database is harmless

  LNDatabase moved = std::move(copy);
  EXPECT_TRUE(moved.IsOpen());
  // Assigning a null handle lets go of this one reference; the database stays open through the
  // other handle.
  moved = LNDatabase();
  EXPECT_TRUE(moved.IsNull());
  EXPECT_TRUE(created.IsOpen());
}

TEST_F(LcppnDatabaseTest, TitleAndAclPersist) {
  LNDatabase db = CreateDb("a.nsf", "First title");
  EXPECT_EQ(db.GetTitle(), LNString("First title"));
  ASSERT_EQ(db.SetTitle("Zweiter Titel \xC3\xA4"), LNNOERROR);
  ASSERT_EQ(db.AddAclEntry({"-Default-", 2}), LNNOERROR);
  ASSERT_EQ(db.AddAclEntry({"Admins", 6}), LNNOERROR);
  // The third call succeeds but updates the second entry: the name keeps its first spelling,
  // Admins, and the level goes from 6 to 5, so two entries are left.
  ASSERT_EQ(db.AddAclEntry({"admins", 5}), LNNOERROR);  // same entry, any case
  EXPECT_EQ(db.AddAclEntry({"", 1}), LNERR_BAD_ARGUMENT);
  ASSERT_EQ(db.Close(), LNNOERROR);
  // The title is not served from memory after Close; a closed handle answers with an empty string.
  EXPECT_EQ(db.GetTitle(), LNString());

  LNDatabase again = OpenDb("a.nsf");
  EXPECT_EQ(again.GetTitle(), LNString("Zweiter Titel \xC3\xA4"));
  std::vector<LNAclEntry> acl;
  ASSERT_EQ(again.GetAcl(&acl), LNNOERROR);
  ASSERT_EQ(acl.size(), 2u);
  EXPECT_EQ(acl[0].name, "-Default-");
  EXPECT_EQ(acl[1].name, "Admins");
  EXPECT_EQ(acl[1].level, 5);
}

// Each test gets a fresh template: five designs, two ACL entries and three documents filed in
// ($Inbox). The handle source_ is still open when the test body starts, and designs_ doubles as
// the expected result, in creation order.
class LcppnTemplateTest : public LcppnTest {
 protected:
  void SetUp() override {
    LcppnTest::SetUp();
    source_ = CreateDb("template.nsf", "Velmora Sample");
    for (const LNViewDesign& design : designs_) {
      LNViewFolder vf;
      ASSERT_EQ(source_.CreateViewFolder(design, &vf), LNNOERROR);
    }
    ASSERT_EQ(source_.AddAclEntry({"-Default-", 2}), LNNOERROR);
    ASSERT_EQ(source_.AddAclEntry({"LocalDomainServers", 6}), LNNOERROR);
    for (int i = 0; i < 3; ++i) {
      LNDocument doc = AddDoc(source_, "Memo", "doc" + std::to_string(i));
      ASSERT_EQ(source_.FolderAddDocument("($Inbox)", doc.GetNoteID()), LNNOERROR);
    }
  }

  // Collects the designs in the order the database lists them. GetViews returns folders as well,
  // so the template gives five designs with foldersOnly false and three with it true. The function
  // returns a value, so it must use EXPECT: gtest's ASSERT macros work in void functions.
  static std::vector<LNViewDesign> Designs(LNDatabase& db, bool foldersOnly) {
    LNViewFolderArray array;
    EXPECT_EQ(foldersOnly ? db.GetFolders(&array) : db.GetViews(&array), LNNOERROR);
    std::vector<LNViewDesign> result;
    for (LNINT i = 0; i < array.GetCount(); ++i) result.push_back(array[i].GetDesign());
    return result;
  }

  LNDatabase source_;
  // The second value marks a folder, so ($Inbox), ($Meetings) and the Projects entry are the three
  // that GetFolders has to return. The member initialiser runs at construction, before SetUp reads
  // the list.
  const std::vector<LNViewDesign> designs_ = {
      {"($Inbox)", true, false, 1, true, 7, {}},
      {"($All)", false, false, 0, true, 5, {}},
      {"($Calendar)", false, true, 2, true, 9, {"Appointment", "Notice"}},
      {"($Meetings)", true, true, 0, true, 4, {}},
      {"Projects\\2020", true, false, 0, false, 1, {}},
  };
};

// Compares field by field. A field added to LNViewDesign must be added here too, or a copy that
// loses it would still pass.
bool SameDesign(const LNViewDesign& a, const LNViewDesign& b) {
  return a.name == b.name && a.folder == b.folder && a.calendar == b.calendar && a.style == b.style &&
         a.designRefresh == b.designRefresh && a.columns == b.columns && a.forms == b.forms;
}

TEST_F(LcppnTemplateTest, DesignOnlyCopyTakesTitleDesignAndAclButNoDocuments) {
  for (const bool copyAcl : {true, false}) {
    SCOPED_TRACE(copyAcl ? "with ACL" : "without ACL");
    LNCreateDatabaseOptions options;
    options.SetCopyACL(copyAcl);
    options.SetCreateFTIndex(false);
    options.SetCopyDesignOnly(true);
    options.SetInheritDesign(false);
    // Each round needs its own file name, because creation refuses a path that already exists.
    const std::string name = copyAcl ? "with_acl.nsf" : "without_acl.nsf";
    LNDatabase target;
    ASSERT_EQ(session_.CreateDatabaseCopyOrReplica(source_, Path(name), "", options, &target, true), LNNOERROR);
    ASSERT_EQ(target.Open(), LNNOERROR);
    ASSERT_EQ(target.Close(), LNNOERROR);

    // The checks run on a new handle after the first was closed, so they see what reached the file
    // and not state kept from the copying.
    LNDatabase copy = OpenDb(name);
    EXPECT_EQ(copy.GetTitle(), LNString("Velmora Sample"));
    const auto views = Designs(copy, false);
    ASSERT_EQ(views.size(), designs_.size());
    for (std::size_t i = 0; i < views.size(); ++i) EXPECT_TRUE(SameDesign(views[i], designs_[i])) << i;
    const auto folders = Designs(copy, true);
    // Folder order follows the template as well: ($Inbox), ($Meetings), then the Projects folder
    // at index 2.
    ASSERT_EQ(folders.size(), 3u);
    EXPECT_EQ(folders[0].name, "($Inbox)");
    EXPECT_EQ(folders[2].name, "Projects\\2020");

    // Starting at -1 makes sure the 0 was really written by the call.
    LNINT64 count = -1;
    ASSERT_EQ(copy.GetDocumentCount(&count), LNNOERROR);
    EXPECT_EQ(count, 0);
    LNViewFolder inbox;
    ASSERT_EQ(copy.GetViewFolder("($Inbox)", &inbox), LNNOERROR);
    ASSERT_EQ(inbox.Open(), LNNOERROR);
    // The folder itself is part of the design and is copied, but its three entries belong to
    // documents and must stay behind.
    EXPECT_EQ(inbox.GetEntryCount(), 0);

    std::vector<LNAclEntry> acl;
    ASSERT_EQ(copy.GetAcl(&acl), LNNOERROR);
    EXPECT_EQ(acl.size(), copyAcl ? 2u : 0u);
    if (copyAcl) {
      EXPECT_EQ(acl[1].name, "LocalDomainServers");
    }
  }
}

// A title and an ACL given with the options take the place of the template's,
// whether or not the template's ACL was asked for; an empty ACL stays empty.
TEST_F(LcppnTemplateTest, TitleAndAclOfTheOptionsReplaceTheTemplates) {
  const std::vector<LNAclEntry> own = {{"-Default-", 0}, {"Anna Berg/Velmora", 6}};
  // In the last case the template's ACL is asked for and an empty one is given. Setting an ACL
  // counts as giving it even when it has no entries, so the copy gets zero entries and not the
  // template's two.
  const struct {
    const char* file;
    bool copyAcl;
    std::vector<LNAclEntry> acl;
  } cases[] = {{"given.nsf", true, own}, {"given_only.nsf", false, own}, {"none.nsf", true, {}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    LNCreateDatabaseOptions options;
    options.SetCopyACL(c.copyAcl);
    options.SetCopyDesignOnly(true);
    options.SetTitle("Mail of Anna Berg (part 2)");
    options.SetACL(c.acl);
    LNDatabase target;
    ASSERT_EQ(session_.CreateDatabaseCopyOrReplica(source_, Path(c.file), "", options, &target, true), LNNOERROR);
    LNDatabase copy = OpenDb(c.file);
    EXPECT_EQ(copy.GetTitle(), LNString("Mail of Anna Berg (part 2)"));
    std::vector<LNAclEntry> acl;
    ASSERT_EQ(copy.GetAcl(&acl), LNNOERROR);
    ASSERT_EQ(acl.size(), c.acl.size());
    for (std::size_t i = 0; i < acl.size(); ++i) {
      EXPECT_EQ(acl[i].name, c.acl[i].name);
      EXPECT_EQ(acl[i].level, c.acl[i].level);
    }
    EXPECT_EQ(Designs(copy, false).size(), designs_.size()) << "the design is the template's";
  }
}

TEST_F(LcppnTemplateTest, TemplateNeedNotBeOpenAndStaysAsItWas) {
  // With the template closed, its bytes can be compared before and after, and the copy has to read
  // it through a handle that was never opened.
  ASSERT_EQ(source_.Close(), LNNOERROR);
  const std::string before = ReadFileBytes(Path("template.nsf"));
  LNDatabase bound;
  ASSERT_EQ(session_.GetDatabase(Path("template.nsf"), &bound), LNNOERROR);
  LNCreateDatabaseOptions options;
  options.SetCopyDesignOnly(true);
  LNDatabase target;
  ASSERT_EQ(session_.CreateDatabaseCopyOrReplica(bound, Path("t.nsf"), "", options, &target), LNNOERROR);
  // Copying must not leave the caller's handle open as a side effect.
  EXPECT_FALSE(bound.IsOpen());
  EXPECT_TRUE(ReadFileBytes(Path("template.nsf")) == before) << "template changed";
  ASSERT_EQ(target.Open(), LNNOERROR);
  EXPECT_EQ(target.GetTitle(), LNString("Velmora Sample"));

  LNDatabase foreign;
  WriteFileBytes(Path("foreign.nsf"), "not ours");
  ASSERT_EQ(session_.GetDatabase(Path("foreign.nsf"), &foreign), LNNOERROR);
  LNDatabase none;
  // The source is checked before the target appears: a foreign file is refused as such, and no
  // u.nsf is left over.
  EXPECT_EQ(session_.CreateDatabaseCopyOrReplica(foreign, Path("u.nsf"), "", options, &none), LNERR_NOT_A_DATABASE);
  EXPECT_FALSE(std::filesystem::exists(Path("u.nsf")));
  EXPECT_EQ(session_.CreateDatabaseCopyOrReplica(LNDatabase(), Path("u.nsf"), "", options, &none), LNERR_NULL_OBJECT);
  // A server name that is not empty is refused; the other calls pass an empty one.
  EXPECT_EQ(session_.CreateDatabaseCopyOrReplica(source_, Path("u.nsf"), "server", options, &none),
            LNERR_BAD_ARGUMENT);
}

TEST_F(LcppnTemplateTest, FullCopyTakesDocumentsAndFolderEntries) {
  LNCreateDatabaseOptions options;  // not design-only
  LNDatabase target;
  ASSERT_EQ(session_.CreateDatabaseCopyOrReplica(source_, Path("full.nsf"), "", options, &target), LNNOERROR);
  ASSERT_EQ(target.Open(), LNNOERROR);
  LNINT64 count = 0;
  ASSERT_EQ(target.GetDocumentCount(&count), LNNOERROR);
  EXPECT_EQ(count, 3);
  LNViewFolder inbox;
  ASSERT_EQ(target.GetViewFolder("($Inbox)", &inbox), LNNOERROR);
  ASSERT_EQ(inbox.Open(), LNNOERROR);
  EXPECT_EQ(inbox.GetEntryCount(), 3);
  std::vector<LNAclEntry> acl;
  ASSERT_EQ(target.GetAcl(&acl), LNNOERROR);
  // The ACL has to be asked for even in a full copy: with default options the template's two
  // entries are not carried over, while its documents and folder entries are.
  EXPECT_TRUE(acl.empty());
}

}  // namespace
