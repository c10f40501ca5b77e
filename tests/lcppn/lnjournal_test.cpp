// A database left mid-write (its rollback journal beside it) is refused by
// every open that only reads, and nothing beside it is written or created;
// only an open that asks to recover rolls the journal back.
#include "tests/lcppn/lntestsupport.h"
#include "tests/support/killed_writer.h"

#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstring>
#include <set>

namespace {

using LcppnJournalTest = LcppnTest;

// A set orders the names, so two listings compare equal whatever order the directory iterator
// yields. It shows files that came or went, not changed contents.
std::set<std::string> Listing(const std::filesystem::path& dir) {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) names.insert(entry.path().filename().string());
  return names;
}

TEST_F(LcppnJournalTest, ReadingRefusesAJournalAndWritesNothing) {
  const std::string path = Path("mid.nsf");
  MakeFiledDatabase(session_, path);
  KillWriterMidTransaction(path);
  // Bytes, modification time and listing are taken after the kill and before the first open. A
  // rewrite with identical bytes would still move the time, and a file left behind would show in
  // the listing.
  const std::string file = ReadFileBytes(path);
  const std::string journal = ReadFileBytes(path + "-journal");
  const std::int64_t mtime = ModifiedNs(path);
  const auto listing = Listing(dir_);

  // The second pass shows that a refused open leaves nothing behind that lets the next one
  // through.
  for (int attempt = 0; attempt < 2; ++attempt) {
    LNDatabase db;
    ASSERT_EQ(session_.GetDatabase(path, &db), LNNOERROR);
    EXPECT_EQ(db.Open(), LNERR_JOURNAL_PENDING);
    EXPECT_FALSE(db.IsOpen());
    LNDatabase copy;
    LNCreateDatabaseOptions options;
    options.SetCopyDesignOnly(true);
    // db was refused above, yet it serves as the template here, so the copy has to report the
    // pending journal too. The listing check below also covers a leftover from_template.nsf.
    EXPECT_EQ(session_.CreateDatabaseCopyOrReplica(db, Path("from_template.nsf"), "", options, &copy),
              LNERR_JOURNAL_PENDING);
  }
  EXPECT_TRUE(ReadFileBytes(path) == file) << "database changed";
  EXPECT_TRUE(ReadFileBytes(path + "-journal") == journal) << "journal changed";
  EXPECT_EQ(ModifiedNs(path), mtime);
  EXPECT_EQ(Listing(dir_), listing);

  char text[512];
  LNGetErrorMessageText(LNERR_JOURNAL_PENDING, text, sizeof text);
  EXPECT_NE(std::strstr(text, "-journal"), nullptr) << text;
  EXPECT_NE(std::strstr(text, "mid-write by another program"), nullptr) << text;

  // Asked for, recovery rolls the unfinished transaction back.
  LNDatabase db;
  ASSERT_EQ(session_.GetDatabase(path, &db), LNNOERROR);
  ASSERT_EQ(db.Open(LNDBOPEN_RECOVER), LNNOERROR);
  LNViewFolder inbox;
  ASSERT_EQ(db.GetViewFolder("Inbox", &inbox), LNNOERROR);
  ASSERT_EQ(inbox.Open(), LNNOERROR);
  EXPECT_EQ(inbox.GetEntryCount(), 30);
  LNDocument doc;
  ASSERT_EQ(db.GetDocument(5, &doc), LNNOERROR);
  ASSERT_EQ(doc.Open(), LNNOERROR);
  EXPECT_EQ(doc.GetItemText("Body").str(), std::string(3000, 'e'));
  ASSERT_EQ(db.Close(), LNNOERROR);
  EXPECT_FALSE(std::filesystem::exists(path + "-journal"));
  EXPECT_EQ(OpenDb("mid.nsf").GetTitle(), LNString("Journal"));
}

TEST_F(LcppnJournalTest, AReadOnlyFileOpensAndAWriteReopensForWriting) {
  const std::string path = Path("ro.nsf");
  MakeFiledDatabase(session_, path);
  ::chmod(path.c_str(), 0444);
  LNDatabase readOnly = OpenDb("ro.nsf");
  LNINT64 count = 0;
  EXPECT_EQ(readOnly.GetDocumentCount(&count), LNNOERROR);
  EXPECT_EQ(count, 30);
  // Root bypasses the file's mode bits, so Save would not be denied for it.
  if (::geteuid() != 0) {
    LNDocument doc;
    // Creating a note succeeds even here; the refusal comes from Save, the step that has to write.
    ASSERT_EQ(readOnly.CreateDocument(&doc), LNNOERROR);
    EXPECT_EQ(doc.Save(), LNERR_ACCESS_DENIED);
  }
  ASSERT_EQ(readOnly.Close(), LNNOERROR);

  ::chmod(path.c_str(), 0644);
  LNDatabase db = OpenDb("ro.nsf");
  std::vector<NOTEID> ids;
  // Reading comes before the first write, so the handle has already served a read when AddDoc
  // needs to write through it.
  ASSERT_EQ(db.GetNoteIDs(&ids), LNNOERROR);
  AddDoc(db, "Memo", "after reading");
  EXPECT_EQ(db.FolderAddDocument("Inbox", ids.front()), LNNOERROR);
  ASSERT_EQ(db.GetDocumentCount(&count), LNNOERROR);
  // 30 filed notes plus the one from AddDoc make 31; filing ids.front() in Inbox adds no note.
  EXPECT_EQ(count, 31);
  ASSERT_EQ(db.Close(), LNNOERROR);
}

}  // namespace
