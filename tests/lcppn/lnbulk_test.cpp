// A long copy: many notes per transaction with every note whole on its own,
// the size a file will have once pending writes are in, a kill at any moment
// leaving whole notes only, one read snapshot, stored items copied as
// stored, and name lookups in step with creations.
#include "tests/lcppn/lntestsupport.h"

#include "platform/lcppn/lnfilingqueue.h"

#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <utility>
#include <vector>

namespace {

// Runs SQL on the file through a connection of SQLite's own.
void RawExec(const std::string& path, const std::string& sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  char* error = nullptr;
  EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
  sqlite3_free(error);
  sqlite3_close(db);
}

std::int64_t RawCount(const std::string& path, const std::string& sql) {
  sqlite3* db = nullptr;
  sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
  sqlite3_stmt* st = nullptr;
  std::int64_t value = -1;
  if (sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW) {
    value = sqlite3_column_int64(st, 0);
  }
  sqlite3_finalize(st);
  sqlite3_close(db);
  return value;
}

// Saves a copy-like note with an attachment and files it, as a split does.
bool SaveAndFile(LNDatabase& db, LNViewFolder& folder, int i, const std::string& attachment = "a.bin") {
  LNDocument doc;
  if (db.CreateDocument(&doc) != LNNOERROR) return false;
  doc.SetItem("Subject", "doc " + std::to_string(i));
  doc.AddAttachment(attachment, std::string(1500, static_cast<char>(i)));
  const bool saved = doc.Save() == LNNOERROR;
  const bool filed = folder.FolderAddDocument(doc) == LNNOERROR;
  return saved && filed;
}

class LcppnBulkTest : public LcppnTest {
 protected:
  // `name` with the folder "Inbox" and SQL `triggers` added behind the
  // layer's back, open again in bulk write mode.
  LNDatabase BulkDbWithTriggers(const std::string& name, const std::string& triggers, LNViewFolder* inbox) {
    LNDatabase db = CreateDb(name);
    EXPECT_EQ(db.CreateFolder("Inbox", inbox), LNNOERROR);
    EXPECT_EQ(db.Close(), LNNOERROR);
    RawExec(Path(name), triggers);
    db = OpenDb(name);
    EXPECT_EQ(db.SetBulkMode(LNBulkMode::Write, {4, std::chrono::hours(1)}), LNNOERROR);
    EXPECT_EQ(db.GetViewFolder("Inbox", inbox), LNNOERROR);
    return db;
  }
};

TEST_F(LcppnBulkTest, AFailedNoteRollsBackAloneAndTheRestIsCommitted) {
  LNViewFolder folder;
  // Refuses one attachment name after the note's own row is written.
  LNDatabase db = BulkDbWithTriggers("bulk.nsf",
                                     "CREATE TRIGGER poison BEFORE INSERT ON attachment WHEN NEW.name='poison'"
                                     " BEGIN SELECT RAISE(ABORT, 'refused'); END;",
                                     &folder);
  int saved = 0;
  for (int i = 0; i < 10; ++i) {
    const bool poisoned = i == 3 || i == 8;
    EXPECT_EQ(SaveAndFile(db, folder, i, poisoned ? "poison" : "a.bin"), !poisoned) << i;
    saved += poisoned ? 0 : 1;
  }
  LNDocument unsaved;
  ASSERT_EQ(db.CreateDocument(&unsaved), LNNOERROR);
  EXPECT_EQ(folder.FolderAddDocument(unsaved), LNERR_NOTE_NOT_FOUND);
  ASSERT_EQ(db.Close(), LNNOERROR);

  const std::string path = Path("bulk.nsf");
  EXPECT_EQ(RawCount(path, "SELECT count(*) FROM note"), saved);
  EXPECT_EQ(RawCount(path, "SELECT count(*) FROM attachment"), saved);
  EXPECT_EQ(RawCount(path, "SELECT count(*) FROM filing"), saved);
  EXPECT_FALSE(std::filesystem::exists(path + "-journal"));
}

// A copy read as it is written fails whole: a refused attachment row takes
// the note's row with it, a damaged source row writes nothing, and the
// copies around them stand.
TEST_F(LcppnBulkTest, ACopyReadAsItIsWrittenFailsWhole) {
  LNDatabase source = CreateDb("source.nsf");
  std::vector<NOTEID> ids;
  for (int i = 0; i < 6; ++i) {
    LNDocument doc = AddDoc(source, "Memo", "doc " + std::to_string(i));
    ASSERT_EQ(doc.AddAttachment(i == 2 ? "poison" : "a.bin", std::string(5000, 'a')), LNNOERROR);
    ASSERT_EQ(doc.AddAttachment("b.bin", std::string(300, 'b')), LNNOERROR);
    ASSERT_EQ(doc.Save(), LNNOERROR);
    ids.push_back(doc.GetNoteID());
  }
  ASSERT_EQ(source.Close(), LNNOERROR);
  // Items that do not decode, behind the layer's back.
  RawExec(Path("source.nsf"), "UPDATE note SET items=x'01ff' WHERE id=" + std::to_string(ids[4]));
  source = OpenDb("source.nsf");
  ASSERT_EQ(source.SetBulkMode(LNBulkMode::Read), LNNOERROR);

  LNViewFolder folder;
  LNDatabase target =
      BulkDbWithTriggers("bulk.nsf",
                         "CREATE TRIGGER poison BEFORE INSERT ON attachment WHEN NEW.name='poison'"
                         " BEGIN SELECT RAISE(ABORT, 'refused'); END;",
                         &folder);
  for (std::size_t i = 0; i < ids.size(); ++i) {
    LNDocument read, copy;
    ASSERT_EQ(source.GetDocument(ids[i], &read), LNNOERROR);
    const LNSTATUS expected = i == 2   ? LNERR_BAD_ARGUMENT
                              : i == 4 ? LNERR_DATABASE_DAMAGED
                                       : LNNOERROR;
    EXPECT_EQ(target.CopyDocument(read, &copy), expected) << i;
    EXPECT_EQ(copy.IsNull(), expected != LNNOERROR) << i;
    if (!copy.IsNull()) {
      EXPECT_EQ(folder.FolderAddDocument(copy), LNNOERROR);
    }
  }
  ASSERT_EQ(target.Close(), LNNOERROR);

  const std::string path = Path("bulk.nsf");
  EXPECT_EQ(RawCount(path, "SELECT count(*) FROM note"), 4);
  EXPECT_EQ(RawCount(path, "SELECT count(*) FROM attachment"), 8);
  EXPECT_EQ(
      RawCount(path, "SELECT count(*) FROM attachment WHERE note NOT IN (SELECT id FROM note)"), 0);
  EXPECT_EQ(RawCount(path, "SELECT count(*) FROM filing"), 4);
}

// The size bound of a copy read as it is written holds its attachments,
// whose sizes are known only as their rows are read: an attachment far larger
// than a row's slack cannot leave the file "below" a limit it passed.
TEST_F(LcppnBulkTest, ACopyReadAsItIsWrittenBoundsItsAttachments) {
  LNDatabase source = CreateDb("source.nsf");
  LNDocument doc = AddDoc(source, "Memo", "small items");
  ASSERT_EQ(doc.AddAttachment("small.bin", std::string(100, 's')), LNNOERROR);
  ASSERT_EQ(doc.AddAttachment("large.bin", std::string(3 << 20, 'l')), LNNOERROR);
  ASSERT_EQ(doc.Save(), LNNOERROR);
  LNDatabase target = CreateDb("target.nsf");
  ASSERT_EQ(target.SetBulkMode(LNBulkMode::Write, {1000, std::chrono::hours(1)}), LNNOERROR);
  LNINT64 before = 0;
  ASSERT_EQ(target.GetFileSize(&before), LNNOERROR);

  LNDocument read, copy;
  ASSERT_EQ(source.GetDocument(doc.GetNoteID(), &read), LNNOERROR);
  ASSERT_EQ(target.CopyDocument(read, &copy), LNNOERROR);
  for (const LNINT64 above : {LNINT64{1} << 20, LNINT64{2} << 20}) {
    bool below = true;
    ASSERT_EQ(target.IsFileSizeBelow(before + above, &below), LNNOERROR);
    EXPECT_FALSE(below) << above;
  }
  // Both limits were passed indeed.
  LNINT64 after = 0;
  ASSERT_EQ(target.GetFileSize(&after), LNNOERROR);
  EXPECT_GE(after, before + (LNINT64{2} << 20));
}

TEST_F(LcppnBulkTest, FileSizeCountsPendingWritesAndEqualsTheFileOnceCommitted) {
  LNDatabase db = CreateDb("size.nsf");
  LNViewFolder folder;
  ASSERT_EQ(db.CreateFolder("Inbox", &folder), LNNOERROR);
  const auto onDisk = [&] { return static_cast<LNINT64>(std::filesystem::file_size(Path("size.nsf"))); };
  LNINT64 size = 0;
  ASSERT_EQ(db.GetFileSize(&size), LNNOERROR);
  EXPECT_EQ(size, onDisk());

  ASSERT_EQ(db.SetBulkMode(LNBulkMode::Write, {100000, std::chrono::hours(1)}), LNNOERROR);
  for (int i = 0; i < 50; ++i) ASSERT_TRUE(SaveAndFile(db, folder, i));
  ASSERT_EQ(db.GetFileSize(&size), LNNOERROR);
  EXPECT_GT(size, onDisk() + 50 * 1500 / 2) << "pending pages count";
  ASSERT_EQ(db.CommitPending(), LNNOERROR);
  EXPECT_EQ(onDisk(), size);
  LNINT64 after = 0;
  ASSERT_EQ(db.GetFileSize(&after), LNNOERROR);
  EXPECT_EQ(after, size);
  ASSERT_EQ(db.Close(), LNNOERROR);
  EXPECT_EQ(onDisk(), size);
}

// A transaction lost as a whole (here a trigger rolls it back, as a full
// disk would) changes the rollback count; a note that fails alone, or a
// commit, does not.
TEST_F(LcppnBulkTest, RollbackCountTellsWhenPendingNotesWereLost) {
  LNViewFolder folder;
  LNDatabase db = BulkDbWithTriggers("lost.nsf",
                                     "CREATE TRIGGER refuse BEFORE INSERT ON attachment WHEN NEW.name='refuse'"
                                     " BEGIN SELECT RAISE(ABORT, 'refused'); END;"
                                     "CREATE TRIGGER wipe BEFORE INSERT ON attachment WHEN NEW.name='wipe'"
                                     " BEGIN SELECT RAISE(ROLLBACK, 'gone'); END;",
                                     &folder);
  LNINT64 start = -1;
  ASSERT_EQ(db.GetRollbackCount(&start), LNNOERROR);
  const auto count = [&] {
    LNINT64 value = -1;
    EXPECT_EQ(db.GetRollbackCount(&value), LNNOERROR);
    return value;
  };
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(SaveAndFile(db, folder, i));
  EXPECT_FALSE(SaveAndFile(db, folder, 3, "refuse"));
  EXPECT_EQ(count(), start) << "one note failing alone loses nothing else";
  ASSERT_EQ(db.CommitPending(), LNNOERROR);
  EXPECT_EQ(count(), start);

  for (int i = 4; i < 6; ++i) ASSERT_TRUE(SaveAndFile(db, folder, i));
  EXPECT_FALSE(SaveAndFile(db, folder, 6, "wipe"));
  EXPECT_EQ(count(), start + 1) << "the pending notes went with it";
  ASSERT_TRUE(SaveAndFile(db, folder, 7));
  ASSERT_EQ(db.Close(), LNNOERROR);
  EXPECT_EQ(RawCount(Path("lost.nsf"), "SELECT count(*) FROM note"), 4);  // 0-2 and 7
  EXPECT_EQ(RawCount(Path("lost.nsf"), "SELECT count(*) FROM filing"), 4);
}

// Filing trusts a note this connection wrote only while that write stands:
// a note refused alone (one statement, no savepoint of its own) or lost with
// its transaction is never filed, even though its id was handed out.
TEST_F(LcppnBulkTest, OnlyNotesThatStandAreFiled) {
  LNViewFolder folder;
  LNDatabase db = BulkDbWithTriggers("stand.nsf",
                                     "CREATE TRIGGER refuse BEFORE INSERT ON note WHEN NEW.form='Refuse'"
                                     " BEGIN SELECT RAISE(ABORT, 'refused'); END;"
                                     "CREATE TRIGGER wipe BEFORE INSERT ON note WHEN NEW.form='Wipe'"
                                     " BEGIN SELECT RAISE(ROLLBACK, 'gone'); END;",
                                     &folder);
  const auto save = [&](const std::string& form) {
    LNDocument doc;
    EXPECT_EQ(db.CreateDocument(&doc), LNNOERROR);
    doc.SetItem("Form", form);
    return std::pair{doc.Save() == LNNOERROR, doc.GetNoteID()};
  };
  const auto [committedOk, committed] = save("Memo");
  ASSERT_TRUE(committedOk);
  ASSERT_EQ(db.CommitPending(), LNNOERROR);
  const auto [pendingOk, pending] = save("Memo");
  ASSERT_TRUE(pendingOk);
  EXPECT_FALSE(save("Refuse").first);
  EXPECT_EQ(folder.FolderAddNote(committed), LNNOERROR);
  EXPECT_EQ(folder.FolderAddNote(pending), LNNOERROR);
  EXPECT_EQ(folder.FolderAddNote(pending + 1), LNERR_NOTE_NOT_FOUND) << "the refused note's row is gone";
  EXPECT_EQ(folder.FolderAddNote(424242), LNERR_NOTE_NOT_FOUND);

  const auto [lostOk, lost] = save("Memo");
  ASSERT_TRUE(lostOk);
  EXPECT_FALSE(save("Wipe").first);
  EXPECT_EQ(folder.FolderAddNote(lost), LNERR_NOTE_NOT_FOUND) << "lost with its transaction";
  EXPECT_EQ(folder.FolderAddNote(pending), LNERR_NOTE_NOT_FOUND) << "lost with its transaction";
  EXPECT_EQ(folder.FolderAddNote(committed), LNNOERROR);
  ASSERT_EQ(db.Close(), LNNOERROR);
  EXPECT_EQ(RawCount(Path("stand.nsf"), "SELECT count(*) FROM note"), 1);
  EXPECT_EQ(RawCount(Path("stand.nsf"), "SELECT count(*) FROM filing"), 1);
}

// Filings of a held transaction go into the file a few dozen at a time: they
// read back at once and in filing order, leave with a transaction rolled back
// as a whole (never filing a note that later takes the same id), and a
// failure to write them gives the whole transaction up rather than dropping
// filings already reported done.
TEST_F(LcppnBulkTest, FilingsWrittenTogetherStandOrFallWithTheirTransaction) {
  LNViewFolder folder;
  LNDatabase db = BulkDbWithTriggers("filings.nsf",
                                     "CREATE TRIGGER refuse BEFORE INSERT ON filing WHEN"
                                     " (SELECT form FROM note WHERE id=NEW.note)='Refuse'"
                                     " BEGIN SELECT RAISE(ABORT, 'refused'); END;",
                                     &folder);
  ASSERT_EQ(db.SetBulkMode(LNBulkMode::Write, {100000, std::chrono::hours(1)}), LNNOERROR);
  const auto save = [&](const std::string& form) {
    LNDocument doc;
    EXPECT_EQ(db.CreateDocument(&doc), LNNOERROR);
    doc.SetItem("Form", form);
    EXPECT_EQ(doc.Save(), LNNOERROR);
    return doc.GetNoteID();
  };
  const auto count = [&] {
    LNINT64 value = -1;
    EXPECT_EQ(db.GetRollbackCount(&value), LNNOERROR);
    return value;
  };
  const LNINT64 start = count();

  // More than one statement's worth, filed against note order.
  std::vector<NOTEID> ids;
  for (int i = 0; i < 45; ++i) ids.push_back(save("Memo"));
  for (auto id = ids.rbegin(); id != ids.rend(); ++id) ASSERT_EQ(folder.FolderAddNote(*id), LNNOERROR);
  std::vector<NOTEID> entries;
  ASSERT_EQ(folder.Open(), LNNOERROR);
  ASSERT_EQ(folder.GetEntryIds(&entries), LNNOERROR);
  EXPECT_EQ(entries, std::vector<NOTEID>(ids.rbegin(), ids.rend())) << "read back before the commit";
  ASSERT_EQ(db.CommitPending(), LNNOERROR);

  // Rolled back: the queued filing must not file the note that takes its id.
  ASSERT_EQ(db.BeginBatch(), LNNOERROR);
  const NOTEID rolledBack = save("Memo");
  ASSERT_EQ(folder.FolderAddNote(rolledBack), LNNOERROR);
  ASSERT_EQ(db.RollbackBatch(), LNNOERROR);
  const NOTEID unfiled = save("Memo");
  EXPECT_EQ(unfiled, rolledBack) << "the id is handed out again";
  ASSERT_EQ(db.CommitPending(), LNNOERROR);
  ASSERT_EQ(folder.Open(), LNNOERROR);
  ASSERT_EQ(folder.GetEntryIds(&entries), LNNOERROR);
  EXPECT_EQ(entries, std::vector<NOTEID>(ids.rbegin(), ids.rend())) << "note " << unfiled << " stays unfiled";
  EXPECT_EQ(count(), start + 1);

  // A filing that cannot be written: at the commit, and when the queue is full.
  for (const int filedFirst : {3, LNFilingQueue::kBatch - 1}) {
    SCOPED_TRACE(filedFirst);
    const LNINT64 before = count();
    for (int i = 0; i < filedFirst; ++i) ASSERT_EQ(folder.FolderAddNote(save("Memo")), LNNOERROR);
    const LNSTATUS filed = folder.FolderAddNote(save("Refuse"));
    const LNSTATUS committed = db.CommitPending();
    EXPECT_NE(filed == LNNOERROR ? committed : filed, LNNOERROR);
    EXPECT_GT(count(), before) << "the transaction is given up";
  }
  ASSERT_EQ(db.Close(), LNNOERROR);
  EXPECT_EQ(RawCount(Path("filings.nsf"), "SELECT count(*) FROM note"), 46);
  EXPECT_EQ(RawCount(Path("filings.nsf"), "SELECT count(*) FROM filing"), 45);
}

// A filing that cannot be written loses its held transaction once: the
// rollback count moves by one, whether the failure shows when the queue is
// full, at the commit of a bulk write or at the end of a batch.
TEST_F(LcppnBulkTest, AFilingThatCannotBeWrittenLosesItsTransactionOnce) {
  LNViewFolder folder;
  LNDatabase db = BulkDbWithTriggers("once.nsf",
                                     "CREATE TRIGGER refuse BEFORE INSERT ON filing WHEN"
                                     " (SELECT form FROM note WHERE id=NEW.note)='Refuse'"
                                     " BEGIN SELECT RAISE(ABORT, 'refused'); END;",
                                     &folder);
  ASSERT_EQ(db.SetBulkMode(LNBulkMode::Write, {100000, std::chrono::hours(1)}), LNNOERROR);
  const auto save = [&](const std::string& form) {
    LNDocument doc;
    EXPECT_EQ(db.CreateDocument(&doc), LNNOERROR);
    doc.SetItem("Form", form);
    EXPECT_EQ(doc.Save(), LNNOERROR);
    return doc.GetNoteID();
  };
  const auto count = [&] {
    LNINT64 value = -1;
    EXPECT_EQ(db.GetRollbackCount(&value), LNNOERROR);
    return value;
  };
  struct Case {
    const char* name;
    int filedFirst;  // filings queued before the refused one
    bool batch;
  };
  for (const Case& c : {Case{"at the commit", 3, false}, Case{"queue full", LNFilingQueue::kBatch - 1, false},
                        Case{"end of a batch", 3, true}}) {
    SCOPED_TRACE(c.name);
    if (c.batch) {
      ASSERT_EQ(db.BeginBatch(), LNNOERROR);
    }
    const LNINT64 before = count();
    for (int i = 0; i < c.filedFirst; ++i) ASSERT_EQ(folder.FolderAddNote(save("Memo")), LNNOERROR);
    const LNSTATUS filed = folder.FolderAddNote(save("Refuse"));
    const LNSTATUS ended = c.batch ? db.CommitBatch() : db.CommitPending();
    EXPECT_NE(filed == LNNOERROR ? ended : filed, LNNOERROR);
    EXPECT_EQ(count(), before + 1);
  }
  ASSERT_EQ(db.Close(), LNNOERROR);
  EXPECT_EQ(RawCount(Path("once.nsf"), "SELECT count(*) FROM note"), 0);
  EXPECT_EQ(RawCount(Path("once.nsf"), "SELECT count(*) FROM filing"), 0);
}

// A filing waiting to be written with others still counts in the file's size
// and in a size check, as the page count will once it is in the file.
TEST_F(LcppnBulkTest, SizeReadingsCountFilingsNotYetWritten) {
  LNDatabase db = CreateDb("queued.nsf");
  LNViewFolder folder;
  ASSERT_EQ(db.CreateFolder("Inbox", &folder), LNNOERROR);
  ASSERT_EQ(db.SetBulkMode(LNBulkMode::Write, {100000, std::chrono::hours(1)}), LNNOERROR);
  std::vector<NOTEID> ids;
  for (int i = 0; i < 1200; ++i) {
    LNDocument doc;
    ASSERT_EQ(db.CreateDocument(&doc), LNNOERROR);
    ASSERT_EQ(doc.Save(), LNNOERROR);
    ids.push_back(doc.GetNoteID());
  }
  ASSERT_EQ(db.CommitPending(), LNNOERROR);
  const auto onDisk = [&] { return static_cast<LNINT64>(std::filesystem::file_size(Path("queued.nsf"))); };
  // Each filing grows one b-tree a page now and then; a reading that missed
  // it would fall short of the file once committed.
  int grew = 0;
  for (std::size_t i = 0; i < ids.size(); ++i) {
    const LNINT64 before = onDisk();
    ASSERT_EQ(folder.FolderAddNote(ids[i]), LNNOERROR);
    LNINT64 size = 0;
    bool below = false;
    const bool sizeRead = i % 2 == 0;  // else a size check just above the last size
    ASSERT_EQ(sizeRead ? db.GetFileSize(&size) : db.IsFileSizeBelow(before + 1, &below), LNNOERROR);
    ASSERT_EQ(db.CommitPending(), LNNOERROR);
    ASSERT_EQ(sizeRead ? size : below, sizeRead ? onDisk() : onDisk() < before + 1) << "filing " << i;
    grew += onDisk() > before;
  }
  EXPECT_GE(grew, 4) << "the filings grew the file now and then";
  ASSERT_EQ(db.Close(), LNNOERROR);
}

// A new file written in bulk is handed to the disk as it is committed,
// through a descriptor of its own that is gone once the file is closed.
TEST_F(LcppnBulkTest, ANewFileWrittenInBulkLeavesNoDescriptorBehind) {
  const auto openDescriptors = [] {
    return std::distance(std::filesystem::directory_iterator("/proc/self/fd"), std::filesystem::directory_iterator());
  };
  const auto before = openDescriptors();
  LNDatabase db = CreateDb("handed.nsf");
  LNViewFolder folder;
  ASSERT_EQ(db.CreateFolder("Inbox", &folder), LNNOERROR);
  ASSERT_EQ(db.SetBulkMode(LNBulkMode::Write, {5, std::chrono::hours(1)}), LNNOERROR);
  for (int i = 0; i < 12; ++i) ASSERT_TRUE(SaveAndFile(db, folder, i));
  ASSERT_EQ(db.CommitPending(), LNNOERROR);
  ASSERT_EQ(db.Close(), LNNOERROR);
  EXPECT_EQ(openDescriptors(), before);
  EXPECT_EQ(RawCount(Path("handed.nsf"), "SELECT count(*) FROM filing"), 12);
}

// Whether a file is below a size limit is answered as its page count would
// answer it, also when several copies (large items, attachments, filings)
// were written since the count was last read.
TEST_F(LcppnBulkTest, SizeBelowALimitAnswersAsThePageCountWould) {
  LNDatabase source = CreateDb("big.nsf");
  std::vector<NOTEID> ids;
  for (int i = 0; i < 24; ++i) {
    LNDocument doc = AddDoc(source, "Memo", std::string(static_cast<std::size_t>(i) * 3000, 'b'));
    if (i % 3 == 0) {
      ASSERT_EQ(doc.AddAttachment("a.bin", std::string(static_cast<std::size_t>(i) * 5000, 'a')), LNNOERROR);
    }
    ASSERT_EQ(doc.Save(), LNNOERROR);
    ids.push_back(doc.GetNoteID());
  }
  // Copies read and then saved, and copies read as they are written
  // (CopyDocument: the attachments' sizes are known only row by row).
  for (const bool direct : {false, true}) {
    SCOPED_TRACE(direct ? "CopyDocument" : "Open, CreateDocument, Save");
    LNDatabase target = CreateDb(direct ? "direct.nsf" : "part.nsf");
    LNViewFolder folder;
    ASSERT_EQ(target.CreateFolder("Inbox", &folder), LNNOERROR);
    ASSERT_EQ(target.SetBulkMode(LNBulkMode::Write, {1000, std::chrono::hours(1)}), LNNOERROR);
    LNINT64 measured = 0;
    ASSERT_EQ(target.GetFileSize(&measured), LNNOERROR);

    // Copies written between two questions, and how far above the last reading the limit lies.
    const struct {
      int copies;
      LNINT64 above;
    } cases[] = {{1, 1},     {1, 4096}, {3, 1},      {3, 30000}, {2, 1 << 30},
                 {4, 60000}, {1, 0},    {6, 200000}, {4, 1}};
    std::size_t next = 0;
    for (const auto& c : cases) {
      for (int i = 0; i < c.copies; ++i, ++next) {
        LNDocument read, copy;
        ASSERT_EQ(source.GetDocument(ids[next % ids.size()], &read), LNNOERROR);
        if (direct) {
          ASSERT_EQ(target.CopyDocument(read, &copy), LNNOERROR);
        } else {
          ASSERT_EQ(read.Open(), LNNOERROR);
          ASSERT_EQ(target.CreateDocument(read, &copy), LNNOERROR);
          ASSERT_EQ(copy.Save(), LNNOERROR);
        }
        ASSERT_EQ(folder.FolderAddDocument(copy), LNNOERROR);
      }
      const LNINT64 limit = measured + c.above;
      bool below = false;
      ASSERT_EQ(target.IsFileSizeBelow(limit, &below), LNNOERROR);
      ASSERT_EQ(target.GetFileSize(&measured), LNNOERROR);
      EXPECT_EQ(below, measured < limit) << c.copies << " copies, limit " << c.above << " above";
    }
    ASSERT_EQ(target.Close(), LNNOERROR);
  }
  ASSERT_EQ(source.Close(), LNNOERROR);
}

// With auto-vacuum on, a file gains a pointer-map page every few hundred
// pages: after one large copy every limit is answered as the page count
// would answer it. Small pages make those pointer-map pages many.
TEST_F(LcppnBulkTest, SizeBelowALimitCountsThePointerMapPagesOfAutoVacuum) {
  constexpr LNINT64 kAttachment = 16 << 20;
  constexpr LNINT64 kPage = 512;
  LNDatabase source = CreateDb("large.nsf");
  LNDocument large = AddDoc(source, "Memo", "large");
  const std::string bytes(static_cast<std::size_t>(kAttachment), 'a');
  ASSERT_EQ(large.AddAttachment("a.bin", bytes), LNNOERROR);
  ASSERT_EQ(large.Save(), LNNOERROR);

  LNDatabase target = CreateDb("vacuum.nsf");
  ASSERT_EQ(target.Close(), LNNOERROR);
  RawExec(Path("vacuum.nsf"),
          "PRAGMA page_size=" + std::to_string(kPage) + "; PRAGMA auto_vacuum=FULL; VACUUM;");
  ASSERT_EQ(RawCount(Path("vacuum.nsf"), "PRAGMA auto_vacuum"), 1);
  target = OpenDb("vacuum.nsf");
  ASSERT_EQ(target.SetBulkMode(LNBulkMode::Write, {1000, std::chrono::hours(1)}), LNNOERROR);
  LNINT64 measured = 0;
  ASSERT_EQ(target.GetFileSize(&measured), LNNOERROR);
  LNDocument read, copy;
  ASSERT_EQ(source.GetDocument(large.GetNoteID(), &read), LNNOERROR);
  ASSERT_EQ(read.Open(), LNNOERROR);
  ASSERT_EQ(target.CreateDocument(read, &copy), LNNOERROR);
  ASSERT_EQ(copy.Save(), LNNOERROR);

  // From far above the copy down to below its size, a page apart: until one
  // answer reads the file, the answers come from the bound alone.
  std::vector<std::pair<LNINT64, bool>> answers;
  for (LNINT64 limit = measured + 2 * kAttachment; limit > measured + kAttachment; limit -= kPage) {
    bool below = false;
    ASSERT_EQ(target.IsFileSizeBelow(limit, &below), LNNOERROR);
    answers.emplace_back(limit, below);
  }
  LNINT64 size = 0;
  ASSERT_EQ(target.GetFileSize(&size), LNNOERROR);
  ASSERT_GT(size, measured + kAttachment);
  int wrong = 0;
  LNINT64 highestWrong = 0;
  for (const auto& [limit, below] : answers) {
    if (below == (size < limit)) continue;
    if (wrong++ == 0) highestWrong = limit;
  }
  EXPECT_EQ(wrong, 0) << "the file grew by " << size - measured << " bytes; a limit "
                      << highestWrong - measured
                      << " bytes above the last reading was answered wrongly";
  ASSERT_EQ(target.Close(), LNNOERROR);
  ASSERT_EQ(source.Close(), LNNOERROR);
}

// Writes notes with their filings in bulk and dies at a chosen moment.
void WriteUntilKilled(const std::string& path, int killAfter) {
  LNDatabase db;
  LNNotesSession session;
  session.GetDatabase(path, &db);
  db.Open();
  db.SetBulkMode(LNBulkMode::Write, {7, std::chrono::hours(1)});
  LNViewFolder inbox, other;
  db.GetViewFolder("Inbox", &inbox);
  db.GetViewFolder("Other", &other);
  for (int i = 0;; ++i) {
    if (i == killAfter) ::raise(SIGKILL);
    LNDocument doc;
    db.CreateDocument(&doc);
    doc.SetItem("Subject", std::to_string(i));
    doc.AddAttachment("a.bin", std::string(3000, 'x'));
    doc.Save();
    inbox.FolderAddDocument(doc);
    if (i == killAfter - 1 && killAfter % 2 == 0) ::raise(SIGKILL);  // between save and filing
    other.FolderAddDocument(doc);
  }
}

TEST_F(LcppnBulkTest, AKillAtAnyMomentLeavesWholeNotesOnly) {
  for (const int killAfter : {0, 1, 6, 7, 8, 20, 33}) {
    SCOPED_TRACE(killAfter);
    const std::string name = "kill" + std::to_string(killAfter) + ".nsf";
    const std::string path = Path(name);
    {
      LNDatabase db = CreateDb(name);
      LNViewFolder folder;
      ASSERT_EQ(db.CreateFolder("Inbox", &folder), LNNOERROR);
      ASSERT_EQ(db.CreateFolder("Other", &folder), LNNOERROR);
      ASSERT_EQ(db.Close(), LNNOERROR);
    }
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      WriteUntilKilled(path, killAfter);
      ::_exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));

    LNDatabase db;
    ASSERT_EQ(session_.GetDatabase(path, &db), LNNOERROR);
    const LNSTATUS opened = db.Open();
    if (opened == LNERR_JOURNAL_PENDING) {
      ASSERT_EQ(db.Open(LNDBOPEN_RECOVER), LNNOERROR);
    } else {
      ASSERT_EQ(opened, LNNOERROR);
    }
    ASSERT_EQ(db.Close(), LNNOERROR);
    const std::int64_t notes = RawCount(path, "SELECT count(*) FROM note");
    EXPECT_EQ(notes % 7, 0) << "whole batches";
    EXPECT_LE(notes, killAfter);
    EXPECT_EQ(RawCount(path, "SELECT count(*) FROM attachment WHERE length(data)=3000"), notes);
    EXPECT_EQ(RawCount(path, "SELECT count(*) FROM filing"), 2 * notes);
    EXPECT_EQ(RawCount(path, "SELECT count(*) FROM pragma_integrity_check WHERE integrity_check='ok'"), 1);
  }
}

TEST_F(LcppnBulkTest, CommitPendingLetsOtherWritersIntoAReadSnapshot) {
  LNDatabase setup = CreateDb("shared.nsf");
  AddDoc(setup, "Memo", "first");
  ASSERT_EQ(setup.Close(), LNNOERROR);

  LNDatabase reader = OpenDb("shared.nsf");
  ASSERT_EQ(reader.SetBulkMode(LNBulkMode::Read, {1000000, std::chrono::hours(1)}), LNNOERROR);
  LNINT64 count = 0;
  ASSERT_EQ(reader.GetDocumentCount(&count), LNNOERROR);
  EXPECT_EQ(count, 1);
  ASSERT_EQ(reader.CommitPending(), LNNOERROR);

  LNDatabase writer = OpenDb("shared.nsf");
  AddDoc(writer, "Memo", "second");
  ASSERT_EQ(reader.GetDocumentCount(&count), LNNOERROR);
  EXPECT_EQ(count, 2);
  // The snapshot taken by that read stays until the next commit point.
  ASSERT_EQ(reader.SetBulkMode(LNBulkMode::Off), LNNOERROR);
  AddDoc(writer, "Memo", "third");
  ASSERT_EQ(reader.GetDocumentCount(&count), LNNOERROR);
  EXPECT_EQ(count, 3);
}

TEST_F(LcppnBulkTest, CopiesKeepTheStoredItemsUnlessChanged) {
  LNDatabase source = CreateDb("source.nsf");
  LNDocument original = AddDoc(source, "Memo", "stored as it was");
  ASSERT_EQ(original.SetItem("Numbers", std::vector<std::string>{"1", "2"}), LNNOERROR);
  ASSERT_EQ(original.Save(), LNNOERROR);
  LNDatabase target = CreateDb("target.nsf");
  ASSERT_EQ(target.SetBulkMode(LNBulkMode::Write), LNNOERROR);

  LNDocument read;
  ASSERT_EQ(source.GetDocument(original.GetNoteID(), &read), LNNOERROR);
  ASSERT_EQ(read.Open(), LNNOERROR);
  LNDocument same, changed;
  ASSERT_EQ(target.CreateDocument(read, &same), LNNOERROR);
  ASSERT_EQ(same.Save(), LNNOERROR);
  ASSERT_EQ(target.CreateDocument(read, &changed), LNNOERROR);
  ASSERT_EQ(changed.SetItem("Subject", "changed"), LNNOERROR);
  ASSERT_EQ(changed.Save(), LNNOERROR);
  ASSERT_EQ(target.Close(), LNNOERROR);
  ASSERT_EQ(source.Close(), LNNOERROR);

  const std::string attach = "ATTACH '" + Path("source.nsf") + "' AS s; ";
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(Path("target.nsf").c_str(), &db), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(db, attach.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_stmt* st = nullptr;
  ASSERT_EQ(sqlite3_prepare_v2(db,
                               "SELECT t.items = o.items, t.form FROM note t, s.note o ORDER BY t.id", -1, &st,
                               nullptr),
            SQLITE_OK);
  ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
  EXPECT_EQ(sqlite3_column_int(st, 0), 1);
  EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(st, 1)), "Memo");
  ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
  EXPECT_EQ(sqlite3_column_int(st, 0), 0);
  sqlite3_finalize(st);
  sqlite3_close(db);

  LNDatabase check = OpenDb("target.nsf");
  LNDocument second;
  ASSERT_EQ(check.GetDocument(2, &second), LNNOERROR);
  ASSERT_EQ(second.Open(), LNNOERROR);
  EXPECT_EQ(second.GetItemText("Subject"), LNString("changed"));
  EXPECT_EQ(second.GetItemText("Numbers"), LNString("1, 2"));
}

TEST_F(LcppnBulkTest, NameLookupsFollowCreationsRenamesAndOtherWriters) {
  LNDatabase db = CreateDb("names.nsf");
  ASSERT_EQ(db.SetBulkMode(LNBulkMode::Write), LNNOERROR);
  LNViewFolder found, made;
  EXPECT_EQ(db.GetViewFolder("Projects", &found), LNERR_VIEW_NOT_FOUND);
  ASSERT_EQ(db.CreateFolder("Projects", &made), LNNOERROR);
  ASSERT_EQ(db.GetViewFolder("projects", &found), LNNOERROR);
  EXPECT_EQ(found.GetName(), LNString("Projects"));
  ASSERT_EQ(db.CreateFolder("projects", &made), LNNOERROR);
  ASSERT_EQ(db.GetViewFolder("projects", &found), LNNOERROR);
  EXPECT_EQ(found.GetName(), LNString("projects"));
  ASSERT_EQ(db.GetViewFolder("PROJECTS", &found), LNNOERROR);
  EXPECT_EQ(found.GetName(), LNString("Projects"));
  ASSERT_EQ(made.Save(), LNNOERROR);
  for (int i = 0; i < 200; ++i) {
    ASSERT_EQ(db.CreateFolder("F\\" + std::to_string(i), &made), LNNOERROR);
    ASSERT_EQ(made.Save(), LNNOERROR);
    ASSERT_EQ(db.GetViewFolder("f\\" + std::to_string(i), &found), LNNOERROR);
    ASSERT_TRUE(found.IsFolder());
  }
  ASSERT_EQ(db.Close(), LNNOERROR);

  // Another writer's creation is seen by a handle that looked up before.
  LNDatabase first = OpenDb("names.nsf");
  EXPECT_EQ(first.GetViewFolder("Later", &found), LNERR_VIEW_NOT_FOUND);
  LNDatabase second = OpenDb("names.nsf");
  ASSERT_EQ(second.CreateFolder("Later", &made), LNNOERROR);
  ASSERT_EQ(first.GetViewFolder("Later", &found), LNNOERROR);
  LNViewFolderArray all;
  ASSERT_EQ(first.GetViews(&all), LNNOERROR);
  EXPECT_EQ(all.GetCount(), 203);
}

}  // namespace
