// Views and folders: which documents they hold, in which order, navigation,
// lookup by name and filing.
#include "tests/lcppn/lntestsupport.h"

namespace {

// Fixture for the view and folder tests: SetUp gives each test a fresh views.nsf with six saved
// documents, and the tests refer to those by their position in docs_. MakeView adds a view to that
// database. Walk reads an opened view or folder from first entry to last and returns the subjects,
// so membership and order are checked in one comparison.
class LcppnViewFolderTest : public LcppnTest {
 protected:
  void SetUp() override {
    // The base set-up has to come first, because CreateDb needs the session and the temporary
    // directory it prepares.
    LcppnTest::SetUp();
    db_ = CreateDb("views.nsf");
    // Save order: memo1, task, memo2, reply, plain (no Form), listed (Form list).
    for (const auto& [form, subject] : std::vector<std::pair<std::string, std::string>>{
             {"Memo", "memo1"}, {"Task", "task"}, {"Memo", "memo2"}, {"Reply", "reply"}, {"", "plain"}}) {
      docs_.push_back(AddDoc(db_, form, subject));
    }
    LNDocument listed;
    ASSERT_EQ(db_.CreateDocument(&listed), LNNOERROR);
    // A multi-valued item under a lower-case name. The expectations below need it found as the
    // form all the same, and need a view on "Memo" alone to leave this document out although
    // "Memo" is its second value.
    ASSERT_EQ(listed.SetItem("form", std::vector<std::string>{"Reply", "Memo"}), LNNOERROR);
    ASSERT_EQ(listed.SetItem("Subject", std::string("listed")), LNNOERROR);
    ASSERT_EQ(listed.Save(), LNNOERROR);
    docs_.push_back(listed);
  }

  // Subjects of the entries, walked with Goto first/next.
  static std::vector<std::string> Walk(LNViewFolder& vf) {
    std::vector<std::string> subjects;
    LNVFEntry entry;
    // The view or folder must already be open. Otherwise Goto answers LNERR_NOT_OPEN, the loop
    // never runs and the status check at the end fails.
    LNSTATUS status = vf.Goto(LNVFNAVIGATE_FIRST, &entry);
    while (status == LNNOERROR) {
      LNDocument doc;
      EXPECT_EQ(entry.GetDocument(&doc), LNNOERROR);
      EXPECT_EQ(doc.Open(), LNNOERROR);
      subjects.push_back(doc.GetItemText("Subject").str());
      status = vf.Goto(LNVFNAVIGATE_NEXT, &entry);
    }
    EXPECT_EQ(status, LNERR_NO_MORE_ENTRIES);
    // Running off the end must also clear the entry, so a caller cannot go on using the last
    // document by mistake.
    EXPECT_TRUE(entry.IsNull());
    return subjects;
  }

  // An empty form list selects every document. The view comes back unopened, so callers must Open
  // it before reading entries. EXPECT is used because the ASSERT macros cannot return from a
  // function that yields a value.
  LNViewFolder MakeView(const std::string& name, std::vector<std::string> forms) {
    LNViewDesign design;
    design.name = name;
    design.forms = std::move(forms);
    LNViewFolder view;
    EXPECT_EQ(db_.CreateViewFolder(design, &view), LNNOERROR);
    return view;
  }

  LNDatabase db_;
  // In save order: 0 memo1, 1 task, 2 memo2, 3 reply, 4 plain, 5 listed. Tests index into this
  // directly, so inserting a document earlier in SetUp shifts their expectations.
  std::vector<LNDocument> docs_;
};

using Subjects = std::vector<std::string>;

TEST_F(LcppnViewFolderTest, ViewsSelectByFormListInSaveOrder) {
  const std::vector<std::pair<std::vector<std::string>, Subjects>> cases = {
      {{}, {"memo1", "task", "memo2", "reply", "plain", "listed"}},
      {{"Memo"}, {"memo1", "memo2"}},
      {{"Reply", "Memo"}, {"memo1", "memo2", "reply", "listed"}},
      {{"memo"}, {}},  // form names match exactly
      {{"Nothing"}, {}},
  };
  int n = 0;
  for (const auto& [forms, expected] : cases) {
    // The counter keeps the view names distinct. It is already advanced when a failure prints it,
    // so a message showing 1 belongs to "View 0".
    LNViewFolder view = MakeView("View " + std::to_string(n++), forms);
    EXPECT_FALSE(view.IsFolder());
    ASSERT_EQ(view.Open(), LNNOERROR);
    EXPECT_EQ(view.GetEntryCount(), static_cast<LNINT>(expected.size()));
    EXPECT_EQ(Walk(view), expected) << n;
  }
}

// A reader reads the views of one key once: equal keys must mean equal lists, and a
// folder shares with nothing.
TEST_F(LcppnViewFolderTest, ViewsOfOneSelectionKeyListTheSameNotes) {
  // Only the pairs 0 and 1 (no forms) and 2 and 3 ("Memo") are equal. "memo" and "Nothing" both
  // select no documents here, yet their keys must differ: the key follows the selection, not the
  // result.
  const std::vector<std::vector<std::string>> selections = {
      {}, {}, {"Memo"}, {"Memo"}, {"Reply", "Memo"}, {"Reply"}, {"memo"}, {"Nothing"}};
  std::vector<LNViewFolder> views;
  for (std::size_t i = 0; i < selections.size(); ++i)
    views.push_back(MakeView("Key " + std::to_string(i), selections[i]));
  LNViewFolder folder;
  ASSERT_EQ(db_.CreateFolder("Filed", &folder), LNNOERROR);
  ASSERT_EQ(folder.FolderAddDocument(docs_[1]), LNNOERROR);
  EXPECT_EQ(folder.GetSelectionKey(), "");
  std::vector<std::vector<NOTEID>> lists;
  for (LNViewFolder& view : views) {
    ASSERT_EQ(view.Open(), LNNOERROR);
    lists.emplace_back();
    ASSERT_EQ(view.GetEntryIds(&lists.back()), LNNOERROR);
    EXPECT_FALSE(view.GetSelectionKey().empty());
  }
  for (std::size_t a = 0; a < views.size(); ++a) {
    for (std::size_t b = a + 1; b < views.size(); ++b) {
      SCOPED_TRACE(std::to_string(a) + " and " + std::to_string(b));
      const bool same = views[a].GetSelectionKey() == views[b].GetSelectionKey();
      // Checked in both directions: equal selections must share a key, and different selections
      // must not.
      EXPECT_EQ(same, selections[a] == selections[b]);
      if (same) {
        EXPECT_EQ(lists[a], lists[b]);
      }
    }
  }
}

TEST_F(LcppnViewFolderTest, FoldersHoldWhatWasFiledInFilingOrder) {
  LNViewFolder folder;
  ASSERT_EQ(db_.CreateFolder("Projects\\2020", &folder), LNNOERROR);
  EXPECT_TRUE(folder.IsFolder());
  EXPECT_FALSE(folder.IsCalendar());
  EXPECT_EQ(folder.GetStyle(), 0);
  EXPECT_FALSE(folder.GetAllowDesignRefreshToModify());
  EXPECT_EQ(folder.GetColumnCount(), 1);
  EXPECT_EQ(folder.GetName(), LNString("Projects\\2020"));

  // Document 3 is filed twice and keeps its first place, so 3, 0, 3, 1 gives reply, memo1, task.
  for (int index : {3, 0, 3, 1}) ASSERT_EQ(folder.FolderAddDocument(docs_[index]), LNNOERROR);
  // Filing by name through the database ignores case and reaches the same folder, which puts
  // listed fourth.
  ASSERT_EQ(db_.FolderAddDocument("projects\\2020", docs_[5].GetNoteID()), LNNOERROR);
  ASSERT_EQ(folder.Open(), LNNOERROR);
  EXPECT_EQ(Walk(folder), (Subjects{"reply", "memo1", "task", "listed"}));

  // The open folder keeps its snapshot; the next Open sees what was filed since.
  ASSERT_EQ(folder.FolderAddDocument(docs_[4]), LNNOERROR);
  EXPECT_EQ(folder.GetEntryCount(), 4);
  ASSERT_EQ(folder.Open(), LNNOERROR);
  EXPECT_EQ(folder.GetEntryCount(), 5);

  std::vector<LNString> names;
  LNViewFolder other;
  ASSERT_EQ(db_.CreateFolder("Other", &other), LNNOERROR);
  ASSERT_EQ(other.FolderAddDocument(docs_[3]), LNNOERROR);
  ASSERT_EQ(db_.GetFoldersOfDocument(docs_[3].GetNoteID(), &names), LNNOERROR);
  EXPECT_EQ(names, (std::vector<LNString>{"Projects\\2020", "Other"}));
  ASSERT_EQ(db_.GetFoldersOfDocument(docs_[2].GetNoteID(), &names), LNNOERROR);
  // A document in no folder is a success with an empty list, and the two names left from the call
  // before must be gone. An unknown note ID is an error instead.
  EXPECT_TRUE(names.empty());
  EXPECT_EQ(db_.GetFoldersOfDocument(9999, &names), LNERR_NOTE_NOT_FOUND);
}

TEST_F(LcppnViewFolderTest, FilingRefusals) {
  LNViewFolder folder;
  ASSERT_EQ(db_.CreateFolder("Inbox", &folder), LNNOERROR);
  LNViewFolder view = MakeView("All", {});

  LNDocument unsaved;
  ASSERT_EQ(db_.CreateDocument(&unsaved), LNNOERROR);
  LNDatabase elsewhere = CreateDb("elsewhere.nsf");
  // This document is saved, so its refusal below comes from belonging to another file and not from
  // lacking a note.
  LNDocument foreign = AddDoc(elsewhere, "Memo", "elsewhere");

  EXPECT_EQ(view.FolderAddDocument(docs_[0]), LNERR_NOT_A_FOLDER);
  EXPECT_EQ(db_.FolderAddDocument("All", docs_[0].GetNoteID()), LNERR_NOT_A_FOLDER);
  EXPECT_EQ(folder.FolderAddDocument(unsaved), LNERR_NOTE_NOT_FOUND);
  EXPECT_EQ(folder.FolderAddDocument(foreign), LNERR_NOTE_NOT_FOUND);
  EXPECT_EQ(folder.FolderAddDocument(LNDocument()), LNERR_NULL_OBJECT);
  EXPECT_EQ(db_.FolderAddDocument("Inbox", 9999), LNERR_NOTE_NOT_FOUND);
  EXPECT_EQ(db_.FolderAddDocument("Nowhere", docs_[0].GetNoteID()), LNERR_VIEW_NOT_FOUND);

  // A document saved through another handle on the same file may be filed.
  LNDatabase sameFile = OpenDb("views.nsf");
  LNDocument viaOther = AddDoc(sameFile, "Memo", "other handle");
  ASSERT_EQ(folder.FolderAddDocument(viaOther), LNNOERROR);
  ASSERT_EQ(folder.Open(), LNNOERROR);
  // The single entry also proves that none of the refused calls above left anything in the folder.
  EXPECT_EQ(Walk(folder), Subjects{"other handle"});
}

TEST_F(LcppnViewFolderTest, GotoNavigation) {
  LNViewFolder folder;
  ASSERT_EQ(db_.CreateFolder("Inbox", &folder), LNNOERROR);
  LNVFEntry entry;
  EXPECT_EQ(folder.Goto(LNVFNAVIGATE_FIRST, &entry), LNERR_NOT_OPEN);
  // This method returns a count and has no status to give, so an unopened folder reads as 0. Only
  // with throwing switched on does the error show.
  EXPECT_EQ(folder.GetEntryCount(), 0);
  LNSetThrowAllErrorsGlobal(true);
  EXPECT_EQ(ThrownStatus([&] { folder.GetEntryCount(); }), LNERR_NOT_OPEN);
  // The switch is global. Left on, the status checks that follow would meet exceptions instead of
  // return values.
  LNSetThrowAllErrorsGlobal(false);

  ASSERT_EQ(folder.Open(), LNNOERROR);
  EXPECT_EQ(folder.Goto(LNVFNAVIGATE_FIRST, &entry), LNERR_NO_MORE_ENTRIES);
  EXPECT_TRUE(entry.IsNull());

  ASSERT_EQ(folder.FolderAddDocument(docs_[0]), LNNOERROR);
  ASSERT_EQ(folder.FolderAddDocument(docs_[1]), LNNOERROR);
  ASSERT_EQ(folder.Open(), LNNOERROR);
  ASSERT_EQ(folder.Goto(LNVFNAVIGATE_FIRST, &entry), LNNOERROR);
  ASSERT_EQ(folder.Goto(LNVFNAVIGATE_NEXT, &entry), LNNOERROR);
  LNDocument doc;
  ASSERT_EQ(entry.GetDocument(&doc), LNNOERROR);
  EXPECT_EQ(doc.GetNoteID(), docs_[1].GetNoteID());
  EXPECT_EQ(folder.Goto(LNVFNAVIGATE_NEXT, &entry), LNERR_NO_MORE_ENTRIES);
  EXPECT_TRUE(entry.IsNull());
  EXPECT_EQ(entry.GetDocument(&doc), LNERR_NULL_OBJECT);
  // Another step past the end gives the same answer; the position does not wrap round to the first
  // entry.
  EXPECT_EQ(folder.Goto(LNVFNAVIGATE_NEXT, &entry), LNERR_NO_MORE_ENTRIES);
  // First starts over; unknown codes are refused.
  ASSERT_EQ(folder.Goto(LNVFNAVIGATE_FIRST, &entry), LNNOERROR);
  ASSERT_EQ(entry.GetDocument(&doc), LNNOERROR);
  EXPECT_EQ(doc.GetNoteID(), docs_[0].GetNoteID());
  EXPECT_EQ(folder.Goto(3, &entry), LNERR_BAD_ARGUMENT);

  LNSetThrowAllErrorsGlobal(true);
  // Succeeds because the refused code above left the position on the first document, so this step
  // reaches the second and the next one runs out.
  EXPECT_EQ(ThrownStatus([&] { folder.Goto(LNVFNAVIGATE_NEXT, &entry); }), LNNOERROR);
  EXPECT_EQ(ThrownStatus([&] { folder.Goto(LNVFNAVIGATE_NEXT, &entry); }), LNERR_NO_MORE_ENTRIES);
  LNSetThrowAllErrorsGlobal(false);

  ASSERT_EQ(folder.Close(), LNNOERROR);
  EXPECT_FALSE(folder.IsOpen());
  EXPECT_EQ(folder.Goto(LNVFNAVIGATE_FIRST, &entry), LNERR_NOT_OPEN);
}

TEST_F(LcppnViewFolderTest, LookupPrefersExactNameThenIgnoresCase) {
  LNViewFolder created;
  ASSERT_EQ(db_.CreateFolder("Inbox", &created), LNNOERROR);
  ASSERT_EQ(db_.CreateFolder("INBOX", &created), LNNOERROR);  // a case variant is another folder
  EXPECT_EQ(db_.CreateFolder("Inbox", &created), LNERR_NAME_EXISTS);
  EXPECT_EQ(db_.CreateFolder("", &created), LNERR_BAD_ARGUMENT);
  MakeView("\xC3\x84nderungen", {});
  // The two refused creations must leave the caller's object as it was, still on the last folder
  // created.
  EXPECT_EQ(created.GetName(), LNString("INBOX"));

  const std::vector<std::pair<std::string, std::string>> cases = {
      {"Inbox", "Inbox"},
      {"INBOX", "INBOX"},
      {"inbox", "Inbox"},   // first in creation order
      {"iNBOX", "Inbox"},
      {"\xC3\xA4nderungen", "\xC3\x84nderungen"},
  };
  for (const auto& [asked, found] : cases) {
    LNViewFolder vf;
    ASSERT_EQ(db_.GetViewFolder(asked, &vf), LNNOERROR) << asked;
    EXPECT_EQ(vf.GetName(), LNString(found)) << asked;
  }
  // Starts out on a real folder, so the check after the failed lookup can tell an untouched result
  // from a cleared one.
  LNViewFolder untouched = created;
  EXPECT_EQ(db_.GetViewFolder("Inbox2", &untouched), LNERR_VIEW_NOT_FOUND);
  EXPECT_EQ(untouched.GetName(), LNString("INBOX"));
}

TEST_F(LcppnViewFolderTest, FoldersAndViewsListsInCreationOrder) {
  LNViewFolder vf;
  ASSERT_EQ(db_.CreateFolder("B folder", &vf), LNNOERROR);
  MakeView("A view", {"Memo"});
  ASSERT_EQ(db_.CreateFolder("A folder", &vf), LNNOERROR);
  ASSERT_EQ(vf.Save(), LNNOERROR);  // saving a created folder again is harmless

  const auto names = [](const LNViewFolderArray& array) {
    std::vector<std::string> result;
    for (LNINT i = 0; i < array.GetCount(); ++i) result.push_back(array[i].GetName().str());
    return result;
  };
  LNViewFolderArray folders, views;
  EXPECT_TRUE(folders.IsNull());
  ASSERT_EQ(db_.GetFolders(&folders), LNNOERROR);
  ASSERT_EQ(db_.GetViews(&views), LNNOERROR);
  EXPECT_EQ(names(folders), (std::vector<std::string>{"B folder", "A folder"}));
  // The view list includes folders as well, while the folder list leaves views out. "A folder"
  // appearing once also shows that the second Save added no duplicate.
  EXPECT_EQ(names(views), (std::vector<std::string>{"B folder", "A view", "A folder"}));
  // With two folders only 0 and 1 are valid; an index outside that range yields a null object.
  EXPECT_TRUE(folders[2].IsNull());
  EXPECT_TRUE(folders[-1].IsNull());

  // The design is in the file at once.
  LNDatabase other = OpenDb("views.nsf");
  LNViewFolderArray stored;
  ASSERT_EQ(other.GetViews(&stored), LNNOERROR);
  EXPECT_EQ(names(stored), names(views));
  // Index 1 is "A view", so its form list, and not just its name, was read back through the second
  // handle.
  EXPECT_EQ(stored[1].GetDesign().forms, std::vector<std::string>{"Memo"});
}

}  // namespace
