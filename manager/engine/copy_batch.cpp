#include "manager/engine/copy_batch.h"

#include "manager/notes/notes_guard.h"

#include <limits>

LNBulkLimits CopyBatch::TargetLimits() {
  // Never reached: the engine's own commit points come first.
  return {std::numeric_limits<int>::max(), std::chrono::hours(24 * 365)};
}

void CopyBatch::Start(LNDatabase& target) {
  pending_.clear();
  eachCopy_ = false;
  rollbacks_ = 0;
  QString dropped;  // an unread count stays 0: the next reading that differs is taken as a rollback
  NotesGuard(dropped, [&] { return target.GetRollbackCount(&rollbacks_); });
  since_ = std::chrono::steady_clock::now();
}

std::vector<PendingCopy> CopyBatch::CommitIfDue(LNDatabase& target) {
  // After CommitEachCopy a single pending copy is enough, so it is committed before the next one
  // begins.
  const int copies = eachCopy_ ? 1 : limits_.copies;
  const bool due = static_cast<int>(pending_.size()) >= copies ||
                   (!pending_.empty() && std::chrono::steady_clock::now() - since_ >= limits_.interval);
  return due ? Commit(target) : std::vector<PendingCopy>();
}

std::vector<PendingCopy> CopyBatch::Commit(LNDatabase& target) {
  QString dropped;  // a failed commit shows in the rollback count, read next
  NotesGuard(dropped, [&] { return target.CommitPending(); });
  since_ = std::chrono::steady_clock::now();
  // A failed commit rolls the transaction back: the rollback count tells.
  if (RolledBack(target)) return TakePending();
  pending_.clear();
  return {};
}

bool CopyBatch::Written(LNDatabase& target, const PendingCopy& copy, bool written,
                        std::vector<PendingCopy>* lost) {
  // The current copy is not among the lost ones, as it was never pending; the false result reports
  // it.
  if (RolledBack(target)) {
    *lost = TakePending();
    return false;
  }
  lost->clear();
  if (written) pending_.push_back(copy);
  return written;
}

bool CopyBatch::RolledBack(LNDatabase& target) {
  LNINT64 now = rollbacks_;
  QString dropped;  // an unread count reads as unchanged: the copy's own status still tells
  NotesGuard(dropped, [&] { return target.GetRollbackCount(&now); });
  if (now == rollbacks_) return false;
  rollbacks_ = now;
  return true;
}

std::vector<PendingCopy> CopyBatch::TakePending() {
  std::vector<PendingCopy> taken;
  taken.swap(pending_);
  return taken;
}
