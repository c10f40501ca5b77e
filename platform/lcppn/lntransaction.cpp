#include "platform/lcppn/lntransaction.h"

LNSTATUS LNTransactions::Run(LNSqlite::Control control) {
  const std::uint64_t serial = transactionSerial_;
  if (control == LNSqlite::kBegin || control == LNSqlite::kBeginImmediate ||
      control == LNSqlite::kCommit || control == LNSqlite::kRollback) {
    ++transactionSerial_;
  }
  if (LNSTATUS status = sql_.Step(control)) return status;
  if (control == LNSqlite::kBeginImmediate) {
    // Page 1 first in the journal: recovery knows the journal as this file's by it.
    if (LNSTATUS status = sql_.Step(LNSqlite::kJournalHeaderPage)) {
      sql_.Step(LNSqlite::kRollback);
      return status;
    }
  }
  if (control == LNSqlite::kCommit) lastCommitted_ = serial;
  return LNNOERROR;
}

LNSTATUS LNTransactions::BeginRead(bool* began) {
  *began = false;
  if (sql_.InTransaction()) {
    if (state_ != State::kHeldRead) return LNNOERROR;
    const bool due = ++readsInSnapshot_ >= readLimits_.notes ||
                     std::chrono::steady_clock::now() - heldSince_ >= readLimits_.interval;
    if (!due) return LNNOERROR;
    // Renewed: writers of the file get their turn between two snapshots.
    if (LNSTATUS status = EndHeldRead()) return status;
  }
  if (LNSTATUS status = Run(LNSqlite::kBegin)) return status;
  if (bulkRead_) {
    state_ = State::kHeldRead;
    readsInSnapshot_ = 0;
    heldSince_ = std::chrono::steady_clock::now();
    return LNNOERROR;
  }
  state_ = State::kRead;
  *began = true;
  return LNNOERROR;
}

void LNTransactions::EndRead(bool began) {
  if (!began) return;
  state_ = State::kNone;
  // A read holds no change to lose: a failed commit of it has nothing to report.
  Run(LNSqlite::kCommit);
}

LNSTATUS LNTransactions::EndHeldRead() {
  state_ = State::kNone;
  return sql_.InTransaction() ? Run(LNSqlite::kCommit) : LNNOERROR;
}

LNSTATUS LNTransactions::BeginHeld() {
  if (!sql_.InTransaction()) {
    if (LNSTATUS status = Run(LNSqlite::kBeginImmediate)) return status;
    pendingNotes_ = 0;
    heldSince_ = std::chrono::steady_clock::now();
  }
  state_ = State::kHeld;
  return LNNOERROR;
}

LNSTATUS LNTransactions::BeginWrite(bool oneStatement) {
  if (!HoldsWrites()) {
    if (LNSTATUS status = Run(LNSqlite::kBeginImmediate)) return status;
    state_ = State::kWrite;
    return LNNOERROR;
  }
  if (LNSTATUS status = BeginHeld()) return status;
  if (oneStatement) return LNNOERROR;
  if (LNSTATUS status = Run(LNSqlite::kSavepoint)) return status;
  state_ = State::kSavepoint;
  return LNNOERROR;
}

LNSTATUS LNTransactions::EndWrite(bool commit) {
  if (!HoldsWrites()) {
    state_ = State::kNone;
    if (!commit) return Run(LNSqlite::kRollback);
    if (LNSTATUS status = Run(LNSqlite::kCommit)) {
      // The commit's failure is what is reported; the rollback only makes
      // sure nothing stays open (it fails when SQLite ended it already).
      Run(LNSqlite::kRollback);
      return status;
    }
    return LNNOERROR;
  }
  if (!sql_.InTransaction()) {
    // SQLite gave the whole transaction up (an I/O error, a full disk).
    Lost();
    return commit ? LNERR_IO : LNNOERROR;
  }
  // One statement: it stands whole or undid itself.
  if (state_ != State::kSavepoint) return LNNOERROR;
  state_ = State::kHeld;
  LNSTATUS status = commit ? Run(LNSqlite::kRelease) : LNNOERROR;
  if (!commit || status != LNNOERROR) {
    // A failure to undo the write is reported too; the caller's own
    // failure comes first.
    const LNSTATUS undone = Run(LNSqlite::kRollbackTo);
    const LNSTATUS released = Run(LNSqlite::kRelease);
    if (status == LNNOERROR) status = undone ? undone : released;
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
  batchDepth_ = 0;
  ++generation_;
  state_ = State::kLost;
  return sql_.InTransaction() ? Run(LNSqlite::kRollback) : LNNOERROR;
}

LNSTATUS LNTransactions::CommitHeld() {
  pendingNotes_ = 0;
  if (!sql_.InTransaction()) {
    if (state_ != State::kLost) state_ = State::kNone;
    return LNNOERROR;
  }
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
  state_ = State::kNone;
  if (bulkWrite_) writeback_.Flush();
  return LNNOERROR;
}

void LNTransactions::GiveUpHeld() {
  // Given up already (what the before-commit hook writes failed and gave it
  // up, then the commit that ran the hook failed): counted once. No
  // transaction is open in kLost: every begin leaves it.
  if (state_ == State::kLost) return;
  Lost();
  // Whatever the rollback answers, nothing of the transaction stays: SQLite
  // ends it either way, or had ended it already.
  if (sql_.InTransaction()) Run(LNSqlite::kRollback);
}

void LNTransactions::Lost() {
  if (state_ != State::kLost) ++generation_;
  state_ = State::kLost;
}

LNSTATUS LNTransactions::SetBulkRead(bool on, const LNBulkLimits& limits) {
  readLimits_ = limits;
  bulkRead_ = on;
  return !on && state_ == State::kHeldRead ? EndHeldRead() : LNNOERROR;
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
  if (state_ == State::kHeldRead) {
    if (LNSTATUS status = EndHeldRead()) return status;
  }
  return bulkWrite_ && batchDepth_ == 0 ? CommitHeld() : LNNOERROR;
}

LNSTATUS LNTransactions::Finish() {
  LNSTATUS status = state_ == State::kHeldRead ? EndHeldRead() : LNNOERROR;
  if (HoldsWrites()) {
    batchDepth_ = 0;
    const LNSTATUS committed = CommitHeld();
    status = status ? status : committed;
  }
  return status;
}
