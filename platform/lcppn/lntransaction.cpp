/*
 * Issues SQLite's transaction statements for one connection and decides at each call whether to
 * open a transaction, join the held one or set a savepoint in it. HoldsWrites() must give the same
 * answer in BeginWrite and its EndWrite, because both choose their path by it. Held writes end in
 * CommitHeld or in a rollback that raises generation_, which tells the storage that earlier writes
 * may be gone.
 */
#include "platform/lcppn/lntransaction.h"

// The serial moves before the statement runs, even if that then fails. Starting from 1, a begin
// makes it 2, and the commit records 2 as committed while moving on to 3.
LNSTATUS LNTransactions::Run(LNSqlite::Control control) {
  const std::uint64_t serial = transactionSerial_;
  if (control == LNSqlite::kBegin || control == LNSqlite::kBeginImmediate ||
      control == LNSqlite::kCommit || control == LNSqlite::kRollback) {
    ++transactionSerial_;
  }
  if (LNSTATUS status = sql_.Step(control)) return status;
  if (control == LNSqlite::kCommit) lastCommitted_ = serial;
  return LNNOERROR;
}

LNSTATUS LNTransactions::BeginRead(bool* began) {
  *began = false;
  if (sql_.InTransaction()) {
    if (!heldRead_) return LNNOERROR;
    // The read that opens a snapshot leaves the count at 0. With a limit of 3 the next two reads
    // raise it to 1 and 2, and the fourth reaches 3 and renews.
    const bool due = ++readsInSnapshot_ >= readLimits_.notes ||
                     std::chrono::steady_clock::now() - heldSince_ >= readLimits_.interval;
    if (!due) return LNNOERROR;
    // Renewed: writers of the file get their turn between two snapshots.
    if (LNSTATUS status = EndHeldRead()) return status;
  }
  if (LNSTATUS status = Run(LNSqlite::kBegin)) return status;
  if (bulkRead_) {
    heldRead_ = true;
    readsInSnapshot_ = 0;
    heldSince_ = std::chrono::steady_clock::now();
    return LNNOERROR;
  }
  *began = true;
  return LNNOERROR;
}

void LNTransactions::EndRead(bool began) {
  if (began) Run(LNSqlite::kCommit);
}

LNSTATUS LNTransactions::EndHeldRead() {
  heldRead_ = false;
  return sql_.InTransaction() ? Run(LNSqlite::kCommit) : LNNOERROR;
}

LNSTATUS LNTransactions::BeginHeld() {
  if (sql_.InTransaction()) return LNNOERROR;
  if (LNSTATUS status = Run(LNSqlite::kBeginImmediate)) return status;
  pendingNotes_ = 0;
  heldSince_ = std::chrono::steady_clock::now();
  return LNNOERROR;
}

LNSTATUS LNTransactions::BeginWrite(bool oneStatement) {
  savepoint_ = false;
  if (!HoldsWrites()) return Run(LNSqlite::kBeginImmediate);
  if (LNSTATUS status = BeginHeld()) return status;
  if (oneStatement) return LNNOERROR;
  savepoint_ = true;
  return Run(LNSqlite::kSavepoint);
}

LNSTATUS LNTransactions::EndWrite(bool commit) {
  if (!HoldsWrites()) {
    if (!commit) return Run(LNSqlite::kRollback);
    if (LNSTATUS status = Run(LNSqlite::kCommit)) {
      Run(LNSqlite::kRollback);
      return status;
    }
    return LNNOERROR;
  }
  if (!sql_.InTransaction()) {
    // SQLite gave the whole transaction up (an I/O error, a full disk).
    ++generation_;
    // The earlier writes of the held transaction went with it, so a commit must report failure,
    // while a rollback has nothing left to undo.
    return commit ? LNERR_IO : LNNOERROR;
  }
  if (!savepoint_) return LNNOERROR;  // one statement: it stands whole or undid itself
  savepoint_ = false;
  LNSTATUS status = commit ? Run(LNSqlite::kRelease) : LNNOERROR;
  if (!commit || status != LNNOERROR) {
    // Rolling back to a savepoint leaves it on SQLite's stack, so the release is still needed to
    // remove it.
    Run(LNSqlite::kRollbackTo);
    Run(LNSqlite::kRelease);
  }
  return status;
}

LNSTATUS LNTransactions::BeginBatch() {
  if (LNSTATUS status = BeginHeld()) return status;
  ++batchDepth_;
  return LNNOERROR;
}

LNSTATUS LNTransactions::CommitBatch() {
  if (batchDepth_ == 0) return LNERR_BAD_ARGUMENT;
  if (--batchDepth_ > 0) return LNNOERROR;
  return CommitHeld();
}

LNSTATUS LNTransactions::RollbackBatch() {
  if (batchDepth_ == 0) return LNERR_BAD_ARGUMENT;
  // Drops all nesting levels at once: an outer CommitBatch that follows gets LNERR_BAD_ARGUMENT.
  batchDepth_ = 0;
  ++generation_;
  return sql_.InTransaction() ? Run(LNSqlite::kRollback) : LNNOERROR;
}

LNSTATUS LNTransactions::CommitHeld() {
  pendingNotes_ = 0;
  if (!sql_.InTransaction()) return LNNOERROR;
  if (beforeCommit_) {
    if (LNSTATUS status = beforeCommit_()) {
      GiveUpHeld();
      return status;
    }
  }
  if (LNSTATUS status = Run(LNSqlite::kCommit)) {
    GiveUpHeld();
    return status;
  }
  if (bulkWrite_) writeback_.Flush();
  return LNNOERROR;
}

void LNTransactions::GiveUpHeld() {
  ++generation_;
  if (sql_.InTransaction()) Run(LNSqlite::kRollback);
}

LNSTATUS LNTransactions::SetBulkRead(bool on, const LNBulkLimits& limits) {
  readLimits_ = limits;
  bulkRead_ = on;
  return !on && heldRead_ ? EndHeldRead() : LNNOERROR;
}

void LNTransactions::EnterBulkWrite(const LNBulkLimits& limits) {
  writeLimits_ = limits;
  bulkWrite_ = true;
}

LNSTATUS LNTransactions::LeaveBulkWrite() {
  // Commits while bulkWrite_ is still set, because CommitHeld flushes the writeback only then. An
  // open batch keeps its transaction until its own CommitBatch.
  const LNSTATUS status = batchDepth_ == 0 ? CommitHeld() : LNNOERROR;
  bulkWrite_ = false;
  return status;
}

LNSTATUS LNTransactions::BeforeNewNote() {
  if (!bulkWrite_ || batchDepth_ > 0 || !sql_.InTransaction()) return LNNOERROR;
  // Checked before a note is written, so the commit falls between notes: with a limit of 1000, the
  // 1001st note triggers it.
  const bool due = pendingNotes_ >= writeLimits_.notes ||
                   std::chrono::steady_clock::now() - heldSince_ >= writeLimits_.interval;
  return due ? CommitHeld() : LNNOERROR;
}

LNSTATUS LNTransactions::CommitPoint() {
  if (heldRead_) {
    if (LNSTATUS status = EndHeldRead()) return status;
  }
  return bulkWrite_ && batchDepth_ == 0 ? CommitHeld() : LNNOERROR;
}

LNSTATUS LNTransactions::Finish() {
  LNSTATUS status = heldRead_ ? EndHeldRead() : LNNOERROR;
  if (HoldsWrites()) {
    batchDepth_ = 0;
    const LNSTATUS committed = CommitHeld();
    // The first error wins, but a failed end of the snapshot does not stop the commit from being
    // tried.
    status = status ? status : committed;
  }
  return status;
}
