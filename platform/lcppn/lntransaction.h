// LNTransactions: the transaction state of one connection. Plain writes get a
// transaction of their own; a batch (BeginBatch..CommitBatch) or bulk write
// holds one open transaction in which each write is a savepoint, so a failed
// write rolls back alone; bulk read holds one read snapshot across calls and
// renews it now and then. Counts the transactions (serials) and the
// wholesale rollbacks (generation) for the storage's caches.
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
  bool HoldsRead() const { return heldRead_; }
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
  // Rolls the held transaction back as a whole (the rollback count moves);
  // a batch stays open and goes on in a new transaction.
  void GiveUpHeld();

  std::uint64_t generation() const { return generation_; }
  std::uint64_t transactionSerial() const { return sql_.InTransaction() ? transactionSerial_ : 0; }
  std::uint64_t lastCommittedSerial() const { return lastCommitted_; }

 private:
  LNSTATUS Run(LNSqlite::Control control);
  LNSTATUS BeginHeld();
  LNSTATUS CommitHeld();

  LNSqlite& sql_;
  LNWriteback& writeback_;
  std::function<LNSTATUS()> beforeCommit_;
  int batchDepth_ = 0;
  bool bulkWrite_ = false;
  bool bulkRead_ = false;
  bool heldRead_ = false;
  bool savepoint_ = false;  // the open write is a savepoint in the held transaction
  LNBulkLimits writeLimits_;
  LNBulkLimits readLimits_;
  int pendingNotes_ = 0;
  int readsInSnapshot_ = 0;
  std::chrono::steady_clock::time_point heldSince_;
  std::uint64_t generation_ = 0;
  std::uint64_t transactionSerial_ = 1;
  std::uint64_t lastCommitted_ = 0;
};
