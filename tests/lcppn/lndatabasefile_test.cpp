// The database file: what opens, what is refused, and that refusing, opening
// and reading never change a byte; creation never replaces a file; saved
// notes are in the file before Close; identical calls make identical files
// (but for each file's identity).
#include "platform/lcppn/lnfileheader.h"
#include "tests/lcppn/lntestsupport.h"

#include <sqlite3.h>
#include <sys/stat.h>

#include <thread>

namespace {

using LcppnFileTest = LcppnTest;

// The tests cut, extend and overwrite files at multiples of this size, so it must equal the page
// size of a newly created database. RefusedFilesAreLeftUntouched asserts that the sample's length
// divides by it.
constexpr std::size_t kPage = 4096;

// A closed database of ours with some content of every kind.
void MakeSampleFile(LNNotesSession& session, const std::string& path) {
  LNDatabase db;
  ASSERT_EQ(session.CreateDatabase(path, "Sample", &db), LNNOERROR);
  LNViewFolder folder;
  ASSERT_EQ(db.CreateFolder("Inbox", &folder), LNNOERROR);
  // The bodies alone come to 40 * 500 = 20,000 bytes, above the 4 * 4096 = 16,384 that
  // RefusedFilesAreLeftUntouched asks for. OpeningAndReadingNeverWrite expects exactly these 40
  // entries in the folder, so change both together.
  for (int i = 0; i < 40; ++i) {
    LNDocument doc;
    ASSERT_EQ(db.CreateDocument(&doc), LNNOERROR);
    ASSERT_EQ(doc.SetItem("Body", std::string(500, static_cast<char>('a' + i % 26))), LNNOERROR);
    ASSERT_EQ(doc.AddAttachment("f.bin", std::string(300, '\x01')), LNNOERROR);
    ASSERT_EQ(doc.Save(), LNNOERROR);
    ASSERT_EQ(folder.FolderAddDocument(doc), LNNOERROR);
  }
  ASSERT_EQ(db.AddAclEntry({"Admins", 6}), LNNOERROR);
  // Callers read or patch the file's raw bytes next, so no handle may be left open on it.
  ASSERT_EQ(db.Close(), LNNOERROR);
}

// Builds a valid SQLite file through sqlite3 itself, without our library. It has a table called
// note, as our own files do, so a matching table name must not be enough for the file to be
// accepted.
void MakeForeignSqlite(const std::string& path, int applicationId) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  const std::string sql = "PRAGMA application_id=" + std::to_string(applicationId) +
                          "; CREATE TABLE note(id INTEGER PRIMARY KEY, x); INSERT INTO note(x) VALUES(1);";
  EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(db);
}

// Overwrites bytes in place: as many bytes go out as come in, so the length and all later offsets
// stay as they were. The string is taken by value, which leaves the caller's copy intact for the
// next case. The offset must lie within the string, or replace throws.
std::string Patched(std::string bytes, std::size_t offset, const std::string& with) {
  bytes.replace(offset, with.size(), with);
  return bytes;
}

// Each case writes one unusable file, notes its bytes, modification time and journal, then tries
// to open and read it. The status must be the expected one and everything noted must be unchanged
// afterwards.
TEST_F(LcppnFileTest, RefusedFilesAreLeftUntouched) {
  const std::string sample = Path("sample.nsf");
  MakeSampleFile(session_, sample);
  const std::string ours = ReadFileBytes(sample);
  ASSERT_EQ(ours.size() % kPage, 0u);
  ASSERT_GT(ours.size(), 4 * kPage);

  // The first page stays genuine and the length is unchanged, so neither the header nor the size
  // gives the damage away. The filler is computed, not random: from i = 4096 it runs 0x00, 0x83,
  // 0x06, the same on each run.
  std::string garbage = ours.substr(0, kPage);
  for (std::size_t i = kPage; i < ours.size(); ++i) garbage += static_cast<char>((i * 131) & 0xFF);
  // A journal whose writer committed: its header zeroed, its pages left.
  const auto besideCommittedJournal = [](const std::string& p, const std::string& bytes) {
    WriteFileBytes(p, bytes);
    // The 28 zero bytes cover the fields of SQLite's journal header. With these blank there is
    // nothing to play back, so the file beside it must be reported as damaged and not as waiting
    // for recovery.
    WriteFileBytes(p + "-journal", std::string(28, '\0') + std::string(2 * kPage, '\x5A'));
  };

  // `make` creates the file, and sometimes a journal, at the path it is given. `expected` is the
  // first failure met, whether on opening or while reading.
  struct Case {
    const char* name;
    std::function<void(const std::string&)> make;
    LNSTATUS expected;
  };
  // Files that were never ours expect LNERR_NOT_A_DATABASE; those derived from `ours` expect
  // damage or a wrong version. Even the 60-byte stump counts as ours, although SQLite's
  // application id, at offset 68, is cut off. The patched offsets follow SQLite's header: 16 is
  // the page size, 18 and 19 the write and read versions, 60 the user version.
  const std::vector<Case> cases = {
      {"empty file", [](const std::string& p) { WriteFileBytes(p, ""); }, LNERR_NOT_A_DATABASE},
      {"text file", [](const std::string& p) { WriteFileBytes(p, "hello, not a database\n"); }, LNERR_NOT_A_DATABASE},
      {"other SQLite database", [](const std::string& p) { MakeForeignSqlite(p, 0); }, LNERR_NOT_A_DATABASE},
      {"SQLite of another application", [](const std::string& p) { MakeForeignSqlite(p, 0x12345678); },
       LNERR_NOT_A_DATABASE},
      {"directory", [](const std::string& p) { std::filesystem::create_directory(p); }, LNERR_NOT_A_DATABASE},
      {"truncated by a page", [&](const std::string& p) { WriteFileBytes(p, ours.substr(0, ours.size() - kPage)); },
       LNERR_DATABASE_DAMAGED},
      {"grown by a page", [&](const std::string& p) { WriteFileBytes(p, ours + std::string(kPage, '\0')); },
       LNERR_DATABASE_DAMAGED},
      {"cut inside the header", [&](const std::string& p) { WriteFileBytes(p, ours.substr(0, 60)); },
       LNERR_DATABASE_DAMAGED},
      {"torn last page", [&](const std::string& p) { WriteFileBytes(p, ours.substr(0, ours.size() - 100)); },
       LNERR_DATABASE_DAMAGED},
      {"garbage pages", [&](const std::string& p) { WriteFileBytes(p, garbage); }, LNERR_DATABASE_DAMAGED},
      {"garbage schema page",
       [&](const std::string& p) { WriteFileBytes(p, Patched(ours, 100, std::string(kPage - 100, '\x5A'))); },
       LNERR_DATABASE_DAMAGED},
      {"a letter of the schema changed",  // the design's id no longer the row id: folders read empty
       [&](const std::string& p) {
         // Counting from the d of "design", offset 19 is the R of PRIMARY, which becomes PXIMARY.
         // The search text has to match the stored CREATE TABLE wording exactly, so keep it in
         // step with the schema.
         WriteFileBytes(p, Patched(ours, ours.find("design(id INTEGER PRIMARY") + 19, "X"));
       },
       LNERR_DATABASE_DAMAGED},
      {"bad page size", [&](const std::string& p) { WriteFileBytes(p, Patched(ours, 16, std::string("\x03\x00", 2))); },
       LNERR_DATABASE_DAMAGED},
      {"WAL mode header", [&](const std::string& p) { WriteFileBytes(p, Patched(ours, 18, "\x02\x02")); },
       LNERR_DATABASE_DAMAGED},
      {"newer schema version",
       [&](const std::string& p) { WriteFileBytes(p, Patched(ours, 60, std::string("\x00\x00\x00\x09", 4))); },
       LNERR_WRONG_VERSION},
      {"bad page size beside a committed journal",
       [&](const std::string& p) {
         // The two bytes are big-endian, so 0x03 0x00 reads as 768, which is not a power of two
         // and so no valid page size.
         besideCommittedJournal(p, Patched(ours, 16, std::string("\x03\x00", 2)));
       },
       LNERR_DATABASE_DAMAGED},
      {"truncated beside a committed journal",
       [&](const std::string& p) {
         besideCommittedJournal(p, ours.substr(0, ours.size() - kPage));
       },
       LNERR_DATABASE_DAMAGED},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The index is the distance of `c` from the start of the vector, giving case_0.nsf, case_1.nsf
    // and so on. This needs `c` to be a reference into the vector, not a copy. Separate names keep
    // one case's journal away from the next.
    const std::string path = Path(std::string("case_") + std::to_string(&c - cases.data()) + ".nsf");
    c.make(path);
    // One case is a directory, which has no bytes to compare; for it the modification time still
    // is.
    const bool isFile = std::filesystem::is_regular_file(path);
    const std::string before = isFile ? ReadFileBytes(path) : "";
    const bool hasJournal = std::filesystem::exists(path + "-journal");
    const std::string journal = hasJournal ? ReadFileBytes(path + "-journal") : "";
    // Taken after `make` and before the open. It also shows up a write that put back identical
    // bytes.
    const std::int64_t mtime = ModifiedNs(path);

    LNDatabase db;
    ASSERT_EQ(session_.GetDatabase(path, &db), LNNOERROR);
    LNSTATUS status = db.Open();
    if (status == LNNOERROR) {
      // Damage that the open did not meet must surface when reading.
      LNViewFolderArray views;
      status = db.GetViews(&views);
      std::vector<NOTEID> ids;
      if (status == LNNOERROR) status = db.GetNoteIDs(&ids);
      // The first failure sticks: once `status` is an error the remaining steps are skipped, so a
      // later success cannot hide it.
      for (NOTEID id : ids) {
        LNDocument doc;
        if (status == LNNOERROR) status = db.GetDocument(id, &doc);
        if (status == LNNOERROR) status = doc.Open();
      }
      db.Close();
    }
    EXPECT_EQ(status, c.expected);
    EXPECT_FALSE(db.IsOpen());
    if (isFile) {
      EXPECT_TRUE(ReadFileBytes(path) == before) << "file changed";
    }
    EXPECT_EQ(ModifiedNs(path), mtime);
    EXPECT_EQ(std::filesystem::exists(path + "-journal"), hasJournal);
    if (hasJournal) {
      EXPECT_TRUE(ReadFileBytes(path + "-journal") == journal) << "journal changed";
    }
    EXPECT_FALSE(std::filesystem::exists(path + "-wal"));
  }
  LNDatabase missing;
  // GetDatabase only names the file and succeeds even when there is none; the absence is reported
  // by Open, which must not create the file either.
  ASSERT_EQ(session_.GetDatabase(Path("missing.nsf"), &missing), LNNOERROR);
  EXPECT_EQ(missing.Open(), LNERR_FILE_NOT_FOUND);
  EXPECT_FALSE(std::filesystem::exists(Path("missing.nsf")));
}

TEST_F(LcppnFileTest, GarbageItemsOfOneNoteSurfaceAsDamaged) {
  const std::string path = Path("sample.nsf");
  MakeSampleFile(session_, path);
  {
    sqlite3* raw = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &raw), SQLITE_OK);
    // Writing through plain SQLite keeps the pages and schema well formed, so the database still
    // opens and only the content of note 3 is bad.
    EXPECT_EQ(sqlite3_exec(raw, "UPDATE note SET items=x'01FFFFFFFF0F' WHERE id=3", nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(raw);
  }
  LNDatabase db = OpenDb("sample.nsf");
  LNDocument good, bad;
  ASSERT_EQ(db.GetDocument(2, &good), LNNOERROR);
  EXPECT_EQ(good.Open(), LNNOERROR);
  // Fetching the damaged note succeeds because its items are not read until Open. Copying it has
  // to fail as well, or the damage would pass into a new note as if it were content.
  ASSERT_EQ(db.GetDocument(3, &bad), LNNOERROR);
  EXPECT_EQ(bad.Open(), LNERR_DATABASE_DAMAGED);
  LNDocument copy;
  EXPECT_EQ(db.CreateDocument(bad, &copy), LNERR_DATABASE_DAMAGED);
}

// The same file rewritten with pages of `pageSize` bytes; ours in every other respect.
void RewriteWithPageSize(const std::string& path, int pageSize) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  // The order matters: for an existing file, SQLite applies a new page_size only when VACUUM
  // rebuilds it.
  const std::string sql = "PRAGMA page_size=" + std::to_string(pageSize) + "; VACUUM;";
  EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
  sqlite3_close(db);
  std::filesystem::remove(path + "-journal");
}

TEST_F(LcppnFileTest, OpeningAndReadingNeverWrite) {
  MakeSampleFile(session_, Path("sample.nsf"));
  MakeSampleFile(session_, Path("large-pages.nsf"));
  RewriteWithPageSize(Path("large-pages.nsf"), 65536);
  // 65536 does not fit the two-byte field, so SQLite stores it as 1, the bytes 00 01. A file still
  // at 4096 would show 10 00, so this proves that the rewrite took effect. The explicit length 2
  // keeps the leading zero byte in the string.
  ASSERT_EQ(ReadFileBytes(Path("large-pages.nsf")).substr(16, 2), std::string("\x00\x01", 2));

  for (const char* name : {"sample.nsf", "large-pages.nsf"}) {
    SCOPED_TRACE(name);
    const std::string path = Path(name);
    const std::string before = ReadFileBytes(path);
    const std::int64_t mtime = ModifiedNs(path);

    LNDatabase db = OpenDb(name);
    // A second handle on the same file is queried while the first has the folder open, so reading
    // side by side is covered too.
    LNDatabase second = OpenDb(name);
    EXPECT_EQ(db.GetTitle(), LNString("Sample"));
    std::vector<LNAclEntry> acl;
    EXPECT_EQ(db.GetAcl(&acl), LNNOERROR);
    LNViewFolderArray views;
    ASSERT_EQ(db.GetViews(&views), LNNOERROR);
    LNViewFolder inbox = views[0];
    ASSERT_EQ(inbox.Open(), LNNOERROR);
    LNVFEntry entry;
    int seen = 0;
    // The loop stops on any status other than LNNOERROR, be it the end of the folder or a failure.
    // The count of 40 below tells the two apart.
    for (LNSTATUS s = inbox.Goto(LNVFNAVIGATE_FIRST, &entry); s == LNNOERROR; s = inbox.Goto(LNVFNAVIGATE_NEXT, &entry)) {
      LNDocument doc;
      ASSERT_EQ(entry.GetDocument(&doc), LNNOERROR);
      ASSERT_EQ(doc.Open(), LNNOERROR);
      std::vector<LNString> folders;
      EXPECT_EQ(second.GetFoldersOfDocument(doc.GetNoteID(), &folders), LNNOERROR);
      ASSERT_EQ(doc.Close(), LNNOERROR);
      ++seen;
    }
    EXPECT_EQ(seen, 40);
    ASSERT_EQ(inbox.Close(), LNNOERROR);
    // Both handles are closed before the comparison, so that a write made on closing would be
    // caught as well.
    ASSERT_EQ(db.Close(), LNNOERROR);
    ASSERT_EQ(second.Close(), LNNOERROR);

    EXPECT_TRUE(ReadFileBytes(path) == before) << "file changed";
    EXPECT_EQ(ModifiedNs(path), mtime);
    EXPECT_FALSE(std::filesystem::exists(path + "-journal"));
  }
}

TEST_F(LcppnFileTest, CreationNeverReplacesAFileAndNeedsItsDirectory) {
  LNDatabase sample = CreateDb("sample.nsf", "Sample");
  WriteFileBytes(Path("taken.nsf"), "somebody's file");
  LNCreateDatabaseOptions options;
  options.SetCopyDesignOnly(true);

  using Create = std::function<LNSTATUS(const std::string&, LNDatabase*)>;
  // Both ways of making a database go through the same checks, so a new one can be covered by
  // adding it here.
  const std::vector<std::pair<const char*, Create>> creators = {
      {"CreateDatabase", [&](const std::string& p, LNDatabase* db) { return session_.CreateDatabase(p, "T", db); }},
      {"CreateDatabaseCopyOrReplica",
       [&](const std::string& p, LNDatabase* db) {
         return session_.CreateDatabaseCopyOrReplica(sample, p, "", options, db, true);
       }},
  };
  for (const auto& [name, create] : creators) {
    SCOPED_TRACE(name);
    LNDatabase db;
    EXPECT_EQ(create(Path("taken.nsf"), &db), LNERR_FILE_EXISTS);
    EXPECT_EQ(ReadFileBytes(Path("taken.nsf")), "somebody's file");
    // This target is the very database that `sample` holds open. Its title is read again after the
    // loop to show that it still works.
    EXPECT_EQ(create(Path("sample.nsf"), &db), LNERR_FILE_EXISTS);
    EXPECT_EQ(create(Path("no/such/dir/x.nsf"), &db), LNERR_DIRECTORY_NOT_FOUND);
    EXPECT_FALSE(std::filesystem::exists(Path("no")));
    // `db` is passed to each refused call in turn and must still be null: a failed creation hands
    // out no handle.
    EXPECT_TRUE(db.IsNull());
  }
  EXPECT_EQ(sample.GetTitle(), LNString("Sample"));
  // A database is built under a hidden name and linked into place whole: none of those
  // names stays behind, whether the creation succeeded or was refused.
  for (const auto& entry : std::filesystem::directory_iterator(dir_))
    EXPECT_NE(entry.path().filename().string().front(), '.') << entry.path();
}

TEST_F(LcppnFileTest, SavedNotesAreInTheFileBeforeClose) {
  LNDatabase db = CreateDb("grow.nsf");
  const auto sizeOnDisk = [&] { return std::filesystem::file_size(Path("grow.nsf")); };
  const auto empty = sizeOnDisk();
  for (int i = 0; i < 100; ++i) {
    LNDocument doc;
    ASSERT_EQ(db.CreateDocument(&doc), LNNOERROR);
    ASSERT_EQ(doc.SetItem("Body", std::string(2000, 'x')), LNNOERROR);
    ASSERT_EQ(doc.Save(), LNNOERROR);
  }
  // At least 100 * 2000 = 200,000 bytes must have been added while `db` is still open, so notes
  // kept back in memory until Close would fail here.
  EXPECT_GE(sizeOnDisk(), empty + 100 * 2000);

  // Another connection reads them from the file while the first stays open.
  LNDatabase reader = OpenDb("grow.nsf");
  LNINT64 count = 0;
  ASSERT_EQ(reader.GetDocumentCount(&count), LNNOERROR);
  EXPECT_EQ(count, 100);
  EXPECT_TRUE(db.IsOpen());

  // A batch is in the file once committed.
  ASSERT_EQ(db.BeginBatch(), LNNOERROR);
  AddDoc(db, "Memo", "in a batch");
  ASSERT_EQ(db.CommitBatch(), LNNOERROR);
  ASSERT_EQ(reader.GetDocumentCount(&count), LNNOERROR);
  EXPECT_EQ(count, 101);
  // The commit above ended the batch, so a second one without a new BeginBatch is refused.
  EXPECT_EQ(db.CommitBatch(), LNERR_BAD_ARGUMENT);
}

TEST_F(LcppnFileTest, SameCallsMakeTheSameFile) {
  const auto build = [&](const std::string& name) {
    LNDatabase db;
    ASSERT_EQ(session_.CreateDatabase(Path(name), "Same", &db), LNNOERROR);
    LNViewFolder folder;
    ASSERT_EQ(db.CreateFolder("Projects\\2020", &folder), LNNOERROR);
    ASSERT_EQ(db.AddAclEntry({"-Default-", 2}), LNNOERROR);
    for (int i = 0; i < 20; ++i) {
      LNDocument doc;
      ASSERT_EQ(db.CreateDocument(&doc), LNNOERROR);
      char unid[33];
      // Gives 32 hex digits, for i = 0 thirty-one zeros and a 1; the buffer's 33rd byte holds the
      // terminator. The ids and creation times are fixed so that they cannot differ between the
      // two builds.
      std::snprintf(unid, sizeof unid, "%032X", i + 1);
      ASSERT_EQ(doc.SetUniversalID(unid), LNNOERROR);
      LNDatetime created;
      created.SetDate(3, 1 + i, 2020);
      created.SetTime(10, 0, 0);
      ASSERT_EQ(doc.SetCreated(created), LNNOERROR);
      ASSERT_EQ(doc.SetItem("Subject", "doc " + std::to_string(i)), LNNOERROR);
      // The length grows with i, so the first document carries an empty attachment and the last
      // one 190 bytes.
      ASSERT_EQ(doc.AddAttachment("a.txt", std::string(i * 10, 'q')), LNNOERROR);
      ASSERT_EQ(doc.Save(), LNNOERROR);
      if (i % 2 == 0) {
        ASSERT_EQ(folder.FolderAddDocument(doc), LNNOERROR);
      }
    }
    ASSERT_EQ(db.Close(), LNNOERROR);
  };
  build("one.nsf");
  build("two.nsf");
  std::string one = ReadFileBytes(Path("one.nsf"));
  std::string two = ReadFileBytes(Path("two.nsf"));
  // Ensures that the identity lies wholly inside the file, so the substr and replace calls below
  // stay in range.
  ASSERT_GT(one.size(), std::size_t{lnfileheader::kIdentityOffset + lnfileheader::kIdentitySize});
  // Each file its own identity, so that neither takes the other's journal; all else the same.
  EXPECT_NE(one.substr(lnfileheader::kIdentityOffset, lnfileheader::kIdentitySize),
            two.substr(lnfileheader::kIdentityOffset, lnfileheader::kIdentitySize));
  for (std::string* bytes : {&one, &two})
    bytes->replace(lnfileheader::kIdentityOffset, lnfileheader::kIdentitySize,
                   lnfileheader::kIdentitySize, '\0');
  EXPECT_TRUE(one == two);
}

TEST_F(LcppnFileTest, TwoHandlesOnOneFileFromTwoThreads) {
  LNDatabase setup = CreateDb("shared.nsf");
  LNViewFolder folder;
  ASSERT_EQ(setup.CreateFolder("Inbox", &folder), LNNOERROR);
  ASSERT_EQ(setup.Close(), LNNOERROR);

  constexpr int kDocs = 150;
  // Both threads touch these two, hence the atomics. Failures are counted in the threads and
  // checked once after the joins.
  std::atomic<bool> writerDone{false};
  std::atomic<int> failures{0};
  std::thread writer([&] {
    LNNotesSession own;
    // Each thread sets up a session of its own and ends it with TermThread, after its database is
    // closed.
    ASSERT_EQ(own.InitThread(), LNNOERROR);
    LNDatabase db = OpenDb("shared.nsf");
    for (int i = 0; i < kDocs; ++i) {
      LNDocument doc = AddDoc(db, "Memo", std::to_string(i));
      if (db.FolderAddDocument("Inbox", doc.GetNoteID()) != LNNOERROR) ++failures;
    }
    EXPECT_EQ(db.Close(), LNNOERROR);
    // Set only after the last write and the Close, since this flag is what ends the reader's loop.
    writerDone = true;
    own.TermThread();
  });
  std::thread reader([&] {
    LNNotesSession own;
    ASSERT_EQ(own.InitThread(), LNNOERROR);
    LNDatabase db = OpenDb("shared.nsf");
    LNINT64 last = 0;
    while (!writerDone) {
      LNINT64 count = 0;
      LNViewFolder inbox;
      // The writer only adds documents, so a count lower than the previous one means that the
      // reader saw an inconsistent state.
      if (db.GetDocumentCount(&count) != LNNOERROR || count < last) ++failures;
      if (db.GetViewFolder("Inbox", &inbox) != LNNOERROR || inbox.Open() != LNNOERROR) ++failures;
      last = count;
    }
    EXPECT_EQ(db.Close(), LNNOERROR);
    own.TermThread();
  });
  writer.join();
  reader.join();
  EXPECT_EQ(failures, 0);

  // A fresh handle checks the final state, which holds however often the reader's loop happened to
  // run. All 150 documents must be both stored and filed.
  LNDatabase check = OpenDb("shared.nsf");
  LNINT64 count = 0;
  ASSERT_EQ(check.GetDocumentCount(&count), LNNOERROR);
  EXPECT_EQ(count, kDocs);
  LNViewFolder inbox;
  ASSERT_EQ(check.GetViewFolder("Inbox", &inbox), LNNOERROR);
  ASSERT_EQ(inbox.Open(), LNNOERROR);
  EXPECT_EQ(inbox.GetEntryCount(), kDocs);
}

}  // namespace
