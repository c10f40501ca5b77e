// LNConnection: one SQLite connection on one database file of ours. Puts
// together the parts that each do one job: the handle and its statement
// cache (lnsqlite.h), the transaction state (lntransaction.h), the size
// accounting (lnsizeaccount.h) and the writeback of a new file
// (lnwriteback.h); creation is in lncreate.h, the opening checks in
// lnopencheck.h.
//
// Opening checks the file header itself (under a shared lock, through
// SQLite's own file handle) before SQLite parses anything, and writes
// nothing: an existing file is opened read-only, and a rollback journal left
// beside it is refused rather than replayed. The first write reopens the file
// for writing. Writes use a rollback journal with synchronous=OFF: a commit
// puts the pages into the database file (visible to stat) without an fsync;
// Close syncs what this connection wrote.
//
// Thread: one at a time. A connection belongs to one LNDatabaseBody (or to the
// thread creating it until it is handed there); every call REQUIRES that
// body's mutex. Nothing here is safe to call without it.
#pragma once

#include "platform/lcppn/lnglobal.h"
#include "platform/lcppn/lnsizeaccount.h"
#include "platform/lcppn/lnsqlite.h"
#include "platform/lcppn/lntransaction.h"
#include "platform/lcppn/lntypes.h"
#include "platform/lcppn/lnwriteback.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>

struct sqlite3_stmt;

class LNConnection {
 public:
  ~LNConnection();
  LNConnection(const LNConnection&) = delete;
  LNConnection& operator=(const LNConnection&) = delete;

  // `recover`: open for writing at once, so that SQLite rolls back a journal
  // a writer left behind (the file is written), once lnrecovercheck found the
  // file ours, not open elsewhere, and the journal its own.
  static LNSTATUS OpenExisting(const std::string& path, bool recover, std::unique_ptr<LNConnection>* out);
  // A connection on `path`, the file `identity`, configured; no checks.
  static LNSTATUS Attach(const std::string& path, LNFileIdentity identity, bool write,
                         std::unique_ptr<LNConnection>* out);
  // This connection made the file: its writes are written back as they go and
  // Close syncs the directory too.
  void MarkCreated();

  static LNSTATUS MapError(int sqliteCode) { return LNSqlite::MapError(sqliteCode); }

  // Runs statements that return no rows, outside the transaction state (schema).
  LNSTATUS Exec(const char* sql) { return sql_.Exec(sql); }
  // The statement of `slot`, prepared on first use.
  LNSTATUS Prepare(int slot, const char* sql, sqlite3_stmt** stmt) {
    return sql_.Prepare(slot, sql, stmt);
  }

  // A read transaction grouping several statements; inside a transaction
  // already open nothing is begun (`began` false) and EndRead does nothing.
  LNSTATUS BeginRead(bool* began) { return tx_.BeginRead(began); }
  void EndRead(bool began) { tx_.EndRead(began); }
  // A write transaction of its own, or a savepoint inside the open batch.
  // A write of one statement takes no savepoint there: SQLite undoes a
  // failed statement by itself.
  // `growth`: a bound on what the write may add to the file (see LNGrowth);
  // without one the last reading of the file's size is forgotten.
  LNSTATUS BeginWrite(bool oneStatement = false, const LNGrowth* growth = nullptr);
  LNSTATUS EndWrite(bool commit) { return tx_.EndWrite(commit); }
  // Within an open write: what its next row may add to the file, for a write
  // whose rows are known only as it goes.
  void WillGrow(const LNGrowth& growth) { size_.BeforeWrite(&growth); }
  LNSTATUS BeginBatch();
  LNSTATUS CommitBatch() { return tx_.CommitBatch(); }
  LNSTATUS RollbackBatch() { return tx_.RollbackBatch(); }

  // Bulk read keeps one read snapshot across calls and renews it now and
  // then. Bulk write locks the file for this connection alone and groups
  // writes into transactions of many notes; each write is a savepoint inside.
  LNSTATUS SetBulkRead(bool on, const LNBulkLimits& limits) { return tx_.SetBulkRead(on, limits); }
  LNSTATUS SetBulkWrite(bool on, const LNBulkLimits& limits);
  // Called before a new note is written: commits the bulk transaction when
  // it has reached its limits, so a note and what follows it until the next
  // note (its filings) share one transaction.
  LNSTATUS BeforeNewNote() { return tx_.BeforeNewNote(); }
  void NoteWritten() { tx_.NoteWritten(); }
  // Whether writes share a held transaction (a batch or bulk write).
  bool HoldsWrites() const { return tx_.HoldsWrites(); }
  // See LNTransactions::SetBeforeCommit and GiveUpHeld.
  void SetBeforeCommit(std::function<LNSTATUS()> hook) { tx_.SetBeforeCommit(std::move(hook)); }
  void GiveUpHeld() { tx_.GiveUpHeld(); }
  // Commits a bulk transaction and lets a held snapshot go.
  LNSTATUS CommitPoint() { return tx_.CommitPoint(); }
  // Bytes the file holds once what is pending is written.
  LNSTATUS FileBytes(std::int64_t* bytes) { return size_.FileBytes(bytes); }
  // Whether FileBytes would be below `limit`, exactly. In bulk writing the
  // page count is read only when the growth the writes since the last
  // reading may have caused could have reached the limit.
  LNSTATUS FileBytesBelow(std::int64_t limit, bool* below) {
    return size_.FileBytesBelow(limit, tx_.BulkWrite(), below);
  }
  // Whether FileBytesBelow can answer true without reading the file's size.
  bool FileBytesKnownBelow(std::int64_t limit) const { return size_.KnownBelow(limit, tx_.BulkWrite()); }
  // Changes whenever writes of this connection were rolled back wholesale.
  std::uint64_t generation() const { return tx_.generation(); }
  // Changes whenever a transaction begins or ends: equal values mean the
  // same transaction is still open.
  std::uint64_t transactionSerial() const { return tx_.transactionSerial(); }
  // The serial of the transaction committed last.
  std::uint64_t lastCommittedSerial() const { return tx_.lastCommittedSerial(); }
  // Changes when another connection has committed (meaningful inside a read).
  LNSTATUS DataVersion(std::int64_t* version) {
    return sql_.Value(LNSqlite::kDataVersion, version);
  }

  // Commits what is pending, makes this connection's writes durable, closes.
  LNSTATUS Close();

  const LNFileIdentity& identity() const { return identity_; }

 private:
  LNConnection(LNFileIdentity identity, std::string path, bool readOnly);
  LNSTATUS MakeWritable();
  LNSTATUS PrepareToWrite();
  LNSTATUS SyncToDisk();

  // Destroyed in reverse: the writeback's descriptor closes after SQLite let go.
  LNWriteback writeback_;
  LNSqlite sql_;
  LNTransactions tx_{sql_, writeback_};
  LNSizeAccount size_{sql_};
  LNFileIdentity identity_;
  std::string path_;
  bool readOnly_;
  bool written_ = false;  // Close makes the writes durable
  bool created_ = false;  // see MarkCreated
};
