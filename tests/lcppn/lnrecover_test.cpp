// Journals stay with the file they were written for: recovery plays one back
// only into that file, and a new database never takes over a journal left
// under its name. A new database is linked into place whole, and a damaged
// page of a folder's index is an error, never an emptier folder.
#include "platform/lcppn/lncreate.h"
#include "tests/lcppn/lntestsupport.h"
#include "tests/support/killed_writer.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/inotify.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <vector>

namespace {

using LcppnRecoverTest = LcppnTest;

LNSTATUS OpenToRecover(LNNotesSession& session, const std::string& path) {
  LNDatabase db;
  if (LNSTATUS status = session.GetDatabase(path, &db)) return status;
  const LNSTATUS status = db.Open(LNDBOPEN_RECOVER);
  if (db.IsOpen()) db.Close();
  return status;
}

TEST_F(LcppnRecoverTest, RecoveryRefusesAFileThatIsNotTheJournalsOwnAndWritesNothing) {
  const std::string killed = Path("killed.nsf");
  MakeFiledDatabase(session_, killed);
  KillWriterMidTransaction(killed);
  const std::string journal = ReadFileBytes(killed + "-journal");
  ASSERT_FALSE(journal.empty());

  const std::string text = Path("notes.txt");
  WriteFileBytes(text, std::string(75000, 'x'));
  const std::string other = Path("other.nsf");
  MakeFiledDatabase(session_, other, 12);
  struct Case {
    std::string path;
    LNSTATUS expected;
  };
  for (const Case& c : {Case{text, LNERR_NOT_A_DATABASE}, Case{other, LNERR_JOURNAL_FOREIGN}}) {
    WriteFileBytes(c.path + "-journal", journal);
    const std::string before = ReadFileBytes(c.path);
    EXPECT_EQ(OpenToRecover(session_, c.path), c.expected) << c.path;
    EXPECT_TRUE(ReadFileBytes(c.path) == before) << c.path << " was written";
    EXPECT_TRUE(ReadFileBytes(c.path + "-journal") == journal)
        << c.path << ": its journal was touched";
  }

  // Another program holding the file open: refused while it does.
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  const pid_t holder = ::fork();
  ASSERT_GE(holder, 0);
  if (holder == 0) {
    const int fd = ::open(killed.c_str(), O_RDONLY);
    const char byte = fd >= 0 ? 1 : 0;
    if (::write(ready[1], &byte, 1) != 1) ::_exit(1);
    ::pause();
    ::_exit(0);
  }
  char byte = 0;
  ASSERT_EQ(::read(ready[0], &byte, 1), 1);
  ::close(ready[0]);
  ::close(ready[1]);
  EXPECT_EQ(byte, 1);
  const std::string before = ReadFileBytes(killed);
  EXPECT_EQ(OpenToRecover(session_, killed), LNERR_IN_USE);
  EXPECT_TRUE(ReadFileBytes(killed) == before) << "a file in use was written";
  ::kill(holder, SIGKILL);
  ::waitpid(holder, nullptr, 0);

  // Its own journal is played back.
  ASSERT_EQ(OpenToRecover(session_, killed), LNNOERROR);
  LNDatabase db = OpenDb("killed.nsf");
  LNViewFolder inbox;
  ASSERT_EQ(db.GetViewFolder("Inbox", &inbox), LNNOERROR);
  ASSERT_EQ(inbox.Open(), LNNOERROR);
  EXPECT_EQ(inbox.GetEntryCount(), 30);
}

// A writer killed between its journal's header and the first page record
// leaves a journal that restores nothing: played back it only cuts the file
// to the size its header records. Recovery lets it go when that is the
// file's size, and refuses it otherwise (found by scripts/kill-test, a kill
// just after a new file was linked).
TEST_F(LcppnRecoverTest, AJournalWithoutAWholePageIsLetGoOnlyWhenItCutsNothing) {
  const std::string killed = Path("killed.nsf");
  MakeFiledDatabase(session_, killed);
  KillWriterMidTransaction(killed);
  const std::string journal = ReadFileBytes(killed + "-journal");
  ASSERT_GT(journal.size(), 4096u);
  const std::string other = Path("other.nsf");
  MakeFiledDatabase(session_, other, 12);
  const std::string before = ReadFileBytes(other);
  const auto pages = static_cast<std::uint32_t>(before.size() / 4096);
  for (const std::uint32_t recorded : {pages - 1, pages}) {
    SCOPED_TRACE(recorded);
    // The header's sector and what follows of a page record cut short.
    std::string cut = journal.substr(0, 4096);
    for (int i = 0; i < 4; ++i) cut[16 + i] = static_cast<char>(recorded >> (24 - 8 * i));
    WriteFileBytes(other + "-journal", cut);
    EXPECT_EQ(OpenToRecover(session_, other), recorded == pages ? LNNOERROR : LNERR_JOURNAL_FOREIGN);
    EXPECT_TRUE(ReadFileBytes(other) == before) << "the file was written";
  }
  LNDatabase db = OpenDb("other.nsf");
  LNViewFolder inbox;
  ASSERT_EQ(db.GetViewFolder("Inbox", &inbox), LNNOERROR);
  ASSERT_EQ(inbox.Open(), LNNOERROR);
  EXPECT_EQ(inbox.GetEntryCount(), 12);
}

TEST_F(LcppnRecoverTest, ANewDatabaseNeverTakesOverAJournalLeftUnderItsName) {
  const std::string killed = Path("killed.nsf");
  MakeFiledDatabase(session_, killed);
  KillWriterMidTransaction(killed);
  const std::string journal = ReadFileBytes(killed + "-journal");
  MakeFiledDatabase(session_, Path("template.nsf"), 0);
  LNDatabase sample = OpenDb("template.nsf");

  const std::string target = Path("mail.nsf");
  WriteFileBytes(target + "-journal", journal);
  LNDatabase made;
  EXPECT_EQ(session_.CreateDatabase(target, "Mail", &made), LNERR_JOURNAL_PENDING);
  LNCreateDatabaseOptions options;
  options.SetCopyDesignOnly(true);
  EXPECT_EQ(session_.CreateDatabaseCopyOrReplica(sample, target, "", options, &made),
            LNERR_JOURNAL_PENDING);
  EXPECT_TRUE(made.IsNull());
  EXPECT_FALSE(std::filesystem::exists(target));
  EXPECT_TRUE(ReadFileBytes(target + "-journal") == journal) << "the journal was touched";
  for (const auto& entry : std::filesystem::directory_iterator(dir_)) {
    EXPECT_EQ(entry.path().filename().string().find(".building"), std::string::npos)
        << entry.path();
  }
}

int NoLink(const char*, const char*) {
  errno = EPERM;  // as vfat answers
  return -1;
}

int NoRenameNoReplace(const char*, const char*) {
  errno = EINVAL;  // a file system without RENAME_NOREPLACE
  return -1;
}

// A creator killed the moment the new file appears under its name leaves a
// database with its title, design and ACL, never an empty one: also where the
// file system cannot link a second name, or cannot rename without replacing.
TEST_F(LcppnRecoverTest, ANewDatabaseIsLinkedIntoPlaceWithItsTitleDesignAndAcl) {
  constexpr int kViews = 2000;
  constexpr int kAclEntries = 40;
  {
    LNDatabase sample = CreateDb("template.nsf", "Mail Template");
    ASSERT_EQ(sample.BeginBatch(), LNNOERROR);
    for (int i = 0; i < kViews; ++i) {
      LNViewDesign design;
      design.name = "View " + std::to_string(i);
      design.folder = i % 2 == 0;
      LNViewFolder made;
      ASSERT_EQ(sample.CreateViewFolder(design, &made), LNNOERROR);
    }
    for (int i = 0; i < kAclEntries; ++i)
      ASSERT_EQ(sample.AddAclEntry({"User " + std::to_string(i), 3}), LNNOERROR);
    ASSERT_EQ(sample.CommitBatch(), LNNOERROR);
    ASSERT_EQ(sample.Close(), LNNOERROR);
  }
  const std::filesystem::path parts = dir_ / "parts";
  std::filesystem::create_directories(parts);
  const std::pair<LNPlaceCall, LNPlaceCall> placeCalls[] = {
      {nullptr, nullptr}, {&NoLink, nullptr}, {&NoLink, &NoRenameNoReplace}};
  for (int round = 0; round < 6; ++round) {
    const auto [link, renameNoReplace] = placeCalls[round / 2];
    const std::string name = "part" + std::to_string(round) + ".nsf";
    const std::string target = (parts / name).string();
    const int watch = ::inotify_init1(IN_CLOEXEC);
    ASSERT_GE(watch, 0);
    ASSERT_GE(::inotify_add_watch(watch, parts.c_str(), IN_CREATE | IN_MOVED_TO), 0);
    const pid_t creator = ::fork();
    ASSERT_GE(creator, 0);
    if (creator == 0) {
      LNSetPlaceCallsForTest(link, renameNoReplace);
      LNDatabase sample, made;
      LNCreateDatabaseOptions options;
      options.SetCopyACL(true);
      options.SetCopyDesignOnly(true);
      session_.GetDatabase(Path("template.nsf"), &sample);
      session_.CreateDatabaseCopyOrReplica(sample, target, "", options, &made);
      ::_exit(0);
    }
    // Killed as soon as the name is there.
    alignas(inotify_event) char events[4096];
    for (bool appeared = false; !appeared;) {
      const ssize_t length = ::read(watch, events, sizeof events);
      ASSERT_GT(length, 0);
      for (ssize_t at = 0; at < length;) {
        const auto* event = reinterpret_cast<const inotify_event*>(events + at);
        appeared = appeared || (event->len > 0 && name == event->name);
        at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
      }
    }
    ::kill(creator, SIGKILL);
    ::waitpid(creator, nullptr, 0);
    ::close(watch);

    LNDatabase made;
    ASSERT_EQ(session_.GetDatabase(target, &made), LNNOERROR);
    LNSTATUS opened = made.Open();
    if (opened == LNERR_JOURNAL_PENDING) opened = made.Open(LNDBOPEN_RECOVER);
    ASSERT_EQ(opened, LNNOERROR) << round;
    EXPECT_EQ(made.GetTitle(), LNString("Mail Template")) << round;
    LNViewFolderArray views, folders;
    ASSERT_EQ(made.GetViews(&views), LNNOERROR);
    ASSERT_EQ(made.GetFolders(&folders), LNNOERROR);
    EXPECT_EQ(views.GetCount(), kViews) << round;  // folders among them
    EXPECT_EQ(folders.GetCount(), kViews / 2) << round;
    std::vector<LNAclEntry> acl;
    ASSERT_EQ(made.GetAcl(&acl), LNNOERROR);
    EXPECT_EQ(acl.size(), std::size_t{kAclEntries}) << round;
    EXPECT_EQ(made.Close(), LNNOERROR);
  }
}

// The b-trees of the filing table, by name and first page.
std::vector<std::pair<std::string, int>> FilingTrees(const std::string& path) {
  std::vector<std::pair<std::string, int>> trees;
  sqlite3* db = nullptr;
  sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
  sqlite3_stmt* st = nullptr;
  sqlite3_prepare_v2(
      db, "SELECT name, rootpage FROM sqlite_schema WHERE tbl_name='filing' AND rootpage>0", -1,
      &st, nullptr);
  while (st != nullptr && sqlite3_step(st) == SQLITE_ROW) {
    trees.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)),
                       sqlite3_column_int(st, 1));
  }
  sqlite3_finalize(st);
  sqlite3_close(db);
  return trees;
}

TEST_F(LcppnRecoverTest, AZeroedPageOfAFolderIndexIsAnErrorNotFewerEntries) {
  const std::string path = Path("mail.nsf");
  MakeFiledDatabase(session_, path);
  const auto trees = FilingTrees(path);
  ASSERT_FALSE(trees.empty());
  const std::string bytes = ReadFileBytes(path);
  std::size_t pageSize =
      static_cast<unsigned char>(bytes[16]) * 256u + static_cast<unsigned char>(bytes[17]);
  if (pageSize == 1) pageSize = 65536;
  int errors = 0;
  for (const auto& [name, page] : trees) {
    std::string damaged = bytes;
    damaged.replace((page - 1) * pageSize, pageSize, std::string(pageSize, '\0'));
    WriteFileBytes(path, damaged);
    LNDatabase db = OpenDb("mail.nsf");
    LNViewFolder inbox;
    ASSERT_EQ(db.GetViewFolder("Inbox", &inbox), LNNOERROR) << name;
    ASSERT_EQ(inbox.Open(), LNNOERROR) << name;
    LNINT count = -1;
    const LNSTATUS status = inbox.GetEntryCount(&count);
    // Either the entries are all there or their reading fails; never fewer.
    if (status == LNNOERROR) {
      EXPECT_EQ(count, 30) << name;
    } else {
      ++errors;
      EXPECT_EQ(status, LNERR_DATABASE_DAMAGED) << name;
      LNVFEntry entry;
      EXPECT_EQ(inbox.Goto(LNVFNAVIGATE_FIRST, &entry), LNERR_DATABASE_DAMAGED) << name;
      EXPECT_EQ(ThrownStatus([&] {
                  LNSetThrowAllErrorsGlobal(true);
                  inbox.GetEntryCount();
                }),
                LNERR_DATABASE_DAMAGED)
          << name;
      LNSetThrowAllErrorsGlobal(false);
    }
    db.Close();
  }
  EXPECT_GT(errors, 0) << "no b-tree of the filing table was read for the folder";
}

}  // namespace
