// LNTransactions: the transaction state of one connection. Plain writes get a
// transaction of their own; a batch (BeginBatch..CommitBatch) or bulk write
// holds one open transaction in which each write is a savepoint, so a failed
// write rolls back alone; bulk read holds one read snapshot across calls and
// renews it now and then. Counts the transactions (serials) and the
// wholesale rollbacks (generation) for the storage's caches.
//
// Modes, set by the caller: a batch is open (batchDepth_ > 0), bulk write,
// bulk read. "Held" below means a batch or bulk write is on (HoldsWrites).
//
// States (state_), and which function moves between them:
//
//   kNone      No transaction of ours is open. Every state returns here
//              when its transaction ends.
//   kRead      A read of one call (BeginRead, outside any transaction and
//              without bulk read). EndRead commits it -> kNone.
//   kHeldRead  Bulk read's snapshot, kept across calls. BeginRead enters it
//              (bulk read on, no transaction open) and renews it when due
//              (EndHeldRead, then a new one); EndHeldRead leaves it -> kNone
//              (CommitPoint, SetBulkRead(false), Finish, and the connection
//              before any write).
//   kWrite     A write of its own (BeginWrite, nothing held). EndWrite
//              commits or rolls it back -> kNone.
//   kHeld      A held write transaction, no write open in it. BeginHeld
//              (from BeginWrite or BeginBatch) enters it; a write of one
//              statement runs here without a savepoint (SQLite undoes a
//              failed statement by itself). CommitHeld commits it -> kNone
//              (CommitBatch, BeforeNewNote when due, CommitPoint,
//              LeaveBulkWrite, Finish); RollbackBatch and GiveUpHeld roll it
//              back -> kLost. (RollbackBatch, the caller's own choice, moves
//              the rollback count each time it is called.)
//   kSavepoint A write inside kHeld in a savepoint of its own: BeginWrite
//              enters it; EndWrite releases it, or rolls back to it -> kHeld.
//   kLost      The held transaction was rolled back as a whole: by SQLite
//              (an I/O error, a full disk; EndWrite finds no transaction
//              open) or by GiveUpHeld (its commit, or writing what was kept
//              back for it, failed). The rollback count moved once for it;
//              giving it up again moves nothing. A batch stays open; the next
//              write begins a new held transaction (BeginHeld -> kHeld).
//
// Getting the connection ready to write (reopening a read-only file, ending
// a held snapshot) is the caller's: the write calls here expect it done.
//
// Thread: the thread using the owning connection (REQUIRES(LNDatabaseBody::mutex)).
#pragma once

#include "platform/lcppn/lnglobal.h"
#include "platform/lcppn/lnsqlite.h"
#include "platform/lcppn/lntypes.h"
#include "platform/lcppn/lnwriteback.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <utility>

class LNTransactions {
 public:
  // `writeback` is flushed after each commit of a bulk write.
  LNTransactions(LNSqlite& sql, LNWriteback& writeback) : sql_(sql), writeback_(writeback) {}

  LNSTATUS BeginRead(bool* began);
  void EndRead(bool began);
  bool HoldsRead() const { return state_ == State::kHeldRead; }
  LNSTATUS EndHeldRead();

  LNSTATUS BeginWrite(bool oneStatement);
  LNSTATUS EndWrite(bool commit);
  LNSTATUS BeginBatch();
  LNSTATUS CommitBatch();
  LNSTATUS RollbackBatch();

  LNSTATUS SetBulkRead(bool on, const LNBulkLimits& limits);
  bool BulkWrite() const { return bulkWrite_; }
  void SetWriteLimits(const LNBulkLimits& limits) { writeLimits_ = limits; }
  // The caller has locked the file for this connection alone.
  void EnterBulkWrite(const LNBulkLimits& limits);
  // Commits what is pending unless a batch is open.
  LNSTATUS LeaveBulkWrite();
  LNSTATUS BeforeNewNote();
  void NoteWritten() { ++pendingNotes_; }
  LNSTATUS CommitPoint();
  // Ends a held snapshot and commits what a batch or bulk write holds.
  LNSTATUS Finish();
  // Run inside a held transaction just before it commits: writes what was
  // kept back. Its failure fails the commit.
  void SetBeforeCommit(std::function<LNSTATUS()> hook) { beforeCommit_ = std::move(hook); }
  bool HoldsWrites() const { return batchDepth_ > 0 || bulkWrite_; }
  // Rolls the held transaction back as a whole (the rollback count moves,
  // once for a transaction); a batch stays open and goes on in a new one.
  void GiveUpHeld();

  std::uint64_t generation() const { return generation_; }
  std::uint64_t transactionSerial() const { return sql_.InTransaction() ? transactionSerial_ : 0; }
  std::uint64_t lastCommittedSerial() const { return lastCommitted_; }

 private:
  enum class State : unsigned char { kNone, kRead, kHeldRead, kWrite, kHeld, kSavepoint, kLost };

  LNSTATUS Run(LNSqlite::Control control);
  LNSTATUS BeginHeld();
  LNSTATUS CommitHeld();
  // The held transaction is gone as a whole: the rollback count moves
  // unless it was counted already.
  void Lost();

  LNSqlite& sql_;
  LNWriteback& writeback_;
  std::function<LNSTATUS()> beforeCommit_;
  int batchDepth_ = 0;
  bool bulkWrite_ = false;
  bool bulkRead_ = false;
  State state_ = State::kNone;
  LNBulkLimits writeLimits_;
  LNBulkLimits readLimits_;
  int pendingNotes_ = 0;
  int readsInSnapshot_ = 0;
  std::chrono::steady_clock::time_point heldSince_;
  std::uint64_t generation_ = 0;
  std::uint64_t transactionSerial_ = 1;
  std::uint64_t lastCommitted_ = 0;
};
