// LNConnection: one SQLite connection on one database file of ours, with its
// cache of prepared statements and its transactions.
//
// Opening checks the file header itself (under a shared lock, through
// SQLite's own file handle) before SQLite parses anything, and writes
// nothing: an existing file is opened read-only, and a rollback journal left
// beside it is refused rather than replayed. The first write reopens the file
// for writing. Writes use a rollback journal with synchronous=OFF: a commit
// puts the pages into the database file (visible to stat) without an fsync;
// Close syncs what this connection wrote. Creation never replaces a file.
//
// Bulk modes serve a long copy. Bulk write locks the file for this
// connection alone and groups writes into transactions of many notes; each
// write is a savepoint inside, so a failed one rolls back alone. Bulk read
// keeps one read snapshot across calls and renews it now and then.
#pragma once

#include "platform/lcppn/lnglobal.h"

#include <sys/types.h>

#include <array>
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;
struct stat;

// Identifies a file independently of the path that reached it.
struct LNFileIdentity {
  dev_t device = 0;
  ino_t inode = 0;
  friend bool operator==(const LNFileIdentity&, const LNFileIdentity&) = default;
};

// When a bulk transaction or snapshot ends on its own.
struct LNBulkLimits {
  int notes = 1000;                              // new notes written, or reads made
  std::chrono::milliseconds interval{1000};
};

// A bound on the pages a write may add: the bytes of the rows it inserts
// (their overflow pages) and the b-tree inserts it makes (each may split
// pages up to a new root).
struct LNGrowth {
  std::int64_t rowBytes = 0;
  int inserts = 0;
};

// Removes a database file this process has just created, with the journal
// files SQLite may have left beside it.
void LNRemoveCreatedDatabase(const std::string& path);

class LNConnection {
 public:
  ~LNConnection();
  LNConnection(const LNConnection&) = delete;
  LNConnection& operator=(const LNConnection&) = delete;

  // `recover`: open for writing at once, so that SQLite rolls back a journal
  // a writer left behind (the file is written).
  static LNSTATUS OpenExisting(const std::string& path, bool recover, std::unique_ptr<LNConnection>* out);
  // Creates the file exclusively and runs `schemaSql` in one transaction; on
  // failure the new file is removed again.
  static LNSTATUS CreateNew(const std::string& path, const char* schemaSql, std::unique_ptr<LNConnection>* out);
  // Writes the schema into `path`, claimed here with O_EXCL unless `claimed` (the caller
  // made the empty file). CreateNew's way where a second name cannot be linked (a kill
  // between claim and schema leaves an empty file).
  static LNSTATUS CreateInPlace(const std::string& path, const char* schemaSql, bool claimed,
                                std::unique_ptr<LNConnection>* out);
  // Opens the database just made at `path` (`st` its file), runs `schemaSql` unless null, and
  // removes the file again when that fails.
  static LNSTATUS OpenCreated(const std::string& path, const struct stat& st, const char* schemaSql,
                              std::unique_ptr<LNConnection>* out);

  static LNSTATUS MapError(int sqliteCode);

  // The statement of `slot`, prepared on first use.
  LNSTATUS Prepare(int slot, const char* sql, sqlite3_stmt** stmt);

  // A read transaction grouping several statements; inside a transaction
  // already open nothing is begun (`began` false) and EndRead does nothing.
  LNSTATUS BeginRead(bool* began);
  void EndRead(bool began);
  // A write transaction of its own, or a savepoint inside the open batch.
  // A write of one statement takes no savepoint there: SQLite undoes a
  // failed statement by itself.
  // `growth`: a bound on what the write may add to the file (see LNGrowth);
  // without one the last reading of the file's size is forgotten.
  LNSTATUS BeginWrite(bool oneStatement = false, const LNGrowth* growth = nullptr);
  LNSTATUS EndWrite(bool commit);
  LNSTATUS BeginBatch();
  LNSTATUS CommitBatch();
  LNSTATUS RollbackBatch();

  LNSTATUS SetBulkRead(bool on, const LNBulkLimits& limits);
  LNSTATUS SetBulkWrite(bool on, const LNBulkLimits& limits);
  // Called before a new note is written: commits the bulk transaction when
  // it has reached its limits, so a note and what follows it until the next
  // note (its filings) share one transaction.
  LNSTATUS BeforeNewNote();
  void NoteWritten() { ++pendingNotes_; }
  // Commits a bulk transaction and lets a held snapshot go.
  LNSTATUS CommitPoint();
  // Bytes the file holds once what is pending is written.
  LNSTATUS FileBytes(std::int64_t* bytes);
  // Whether FileBytes would be below `limit`, exactly. In bulk writing the
  // page count is read only when the growth the writes since the last
  // reading may have caused could have reached the limit.
  LNSTATUS FileBytesBelow(std::int64_t limit, bool* below);
  // Changes whenever writes of this connection were rolled back wholesale.
  std::uint64_t generation() const { return generation_; }
  // Changes whenever a transaction begins or ends: equal values mean the
  // same transaction is still open.
  std::uint64_t transactionSerial() const { return InTransaction() ? transactionSerial_ : 0; }
  // The serial of the transaction committed last.
  std::uint64_t lastCommittedSerial() const { return lastCommitted_; }
  // Changes when another connection has committed (meaningful inside a read).
  LNSTATUS DataVersion(std::int64_t* version);

  // Commits what is pending, makes this connection's writes durable, closes.
  LNSTATUS Close();

  const LNFileIdentity& identity() const { return identity_; }

 private:
  enum Control : int { kBegin, kBeginImmediate, kCommit, kRollback, kSavepoint, kRelease, kRollbackTo,
                       kPageCount, kPageSize, kDataVersion, kControls };

  LNConnection(sqlite3* db, LNFileIdentity identity, std::string path, bool readOnly);
  LNSTATUS Exec(const char* sql);
  LNSTATUS PrepareControl(Control control, sqlite3_stmt** stmt);
  LNSTATUS Run(Control control);
  LNSTATUS RunValue(Control control, std::int64_t* value);
  LNSTATUS Configure();
  LNSTATUS MakeWritable();
  LNSTATUS PrepareToWrite();
  LNSTATUS CommitHeld();
  LNSTATUS EndHeldRead();
  void FinalizeAll();
  bool InTransaction() const;
  bool HoldsWrites() const { return batchDepth_ > 0 || bulkWrite_; }
  LNSTATUS SyncToDisk();
  void StartWriteback();
  void StopWriteback();
  void WriteBackCommitted();

  sqlite3* db_;
  LNFileIdentity identity_;
  std::string path_;
  bool readOnly_;
  std::vector<sqlite3_stmt*> statements_;
  std::array<sqlite3_stmt*, kControls> controls_{};
  int batchDepth_ = 0;
  bool bulkWrite_ = false;
  bool bulkRead_ = false;
  bool heldRead_ = false;
  LNBulkLimits writeLimits_;
  LNBulkLimits readLimits_;
  std::int64_t pageSize_ = 0;
  int pendingNotes_ = 0;
  int readsInSnapshot_ = 0;
  std::chrono::steady_clock::time_point heldSince_;
  std::uint64_t generation_ = 0;
  std::uint64_t transactionSerial_ = 1;
  std::uint64_t lastCommitted_ = 0;
  bool savepoint_ = false;
  bool written_ = false;
  bool created_ = false;
  int writebackFd_ = -1;  // see StartWriteback
  std::int64_t measuredBytes_ = -1;  // the last FileBytes; -1 when forgotten
  std::int64_t growthBound_ = 0;     // bytes the file may have grown by since
  bool writebackOff_ = false;
};
