/*
 * Puts each document into the target as a new copy or as a filing of the copy already there, and
 * repairs what a failed commit loses. Copy and RecopyLost share copied_ and the target's Copies
 * map, and both must drop a lost new copy before it is made again. CopyAgain does not call
 * RecopyLost, so a target that keeps failing cannot cause endless recursion.
 */
#include "manager/engine/split_copier.h"

#include "manager/notes/notes_guard.h"

#include <algorithm>
#include <iterator>

SplitCopier::SplitCopier(CSplitTarget& target, SplitSourceReader& source, SplitRowBook& rows,
                         SplitRunOutcome& outcome, bool oneCopyPerFile)
    : target_(target), source_(source), rows_(rows), outcome_(outcome), oneCopyPerFile_(oneCopyPerFile) {}

void SplitCopier::SetFolder(const QString& notesName) {
  folder_ = notesName;
  QString dropped;  // a folder that cannot be made fails each copy into it, counted there
  target_.OpenFolder(notesName, dropped, copyDesigns_ ? &source_.Source() : nullptr);
}

bool SplitCopier::HasCopy(NOTEID source) const {
  return oneCopyPerFile_ && target_.Copies().Of(source) != 0;
}

bool SplitCopier::Copy(NOTEID source, const LNDocument* document) {
  // Runs before the lookup below, because recopying lost documents changes which copy Copies()
  // gives for a source.
  RecopyLost(target_.CommitIfDue());
  PendingCopy pending{source, 0, true};
  bool ok = false;
  if (oneCopyPerFile_) {
    if (const NOTEID copy = target_.Copies().Of(source); copy != 0) {
      pending = PendingCopy{source, copy, false};
      ok = target_.FileCopy(copy);
    }
  }
  // With neither an earlier copy nor a document to read from, ok stays false.
  if (pending.newCopy && document != nullptr) ok = target_.CopyNew(*document, pending);
  std::vector<PendingCopy> lost;
  ok = target_.Written(pending, ok, &lost);
  RecopyLost(lost);
  if (!ok) return false;
  NoteCopied(pending);
  return true;
}

void SplitCopier::Commit() {
  if (target_.IsOpen()) RecopyLost(target_.Commit());
}

std::int64_t SplitCopier::CopiedDocuments() {
  // Repeats go here: a document copied into two files counts once, so 5, 7, 5 gives 2.
  std::sort(copied_.begin(), copied_.end());
  copied_.erase(std::unique(copied_.begin(), copied_.end()), copied_.end());
  return static_cast<std::int64_t>(copied_.size());
}

void SplitCopier::NoteCopied(const PendingCopy& copy) {
  // A filing of a copy already made adds no source document.
  if (copy.newCopy) copied_.push_back(copy.source);
  if (oneCopyPerFile_ && copy.newCopy && copy.copy != 0)
    target_.Copies().Note(copy.source, copy.copy);
}

void SplitCopier::RecopyLost(const std::vector<PendingCopy>& lost) {
  if (lost.empty()) return;
  // The lost transaction may have held the folder's own creation.
  SetFolder(folder_);
  std::int32_t failed = 0;
  for (const PendingCopy& copy : lost) {
    if (copy.newCopy) {
      // Searching from the back drops one entry, the latest: 5, 7, 5 losing 5 becomes 5, 7, so a
      // copy in an earlier file still counts.
      const auto counted = std::find(copied_.rbegin(), copied_.rend(), copy.source);
      if (counted != copied_.rend()) copied_.erase(std::next(counted).base());
      target_.Copies().Forget(copy.source);
    }
    if (!CopyAgain(copy)) ++failed;
  }
  if (failed == 0) return;
  // The target keeps failing (a full disk): no copy may take others with it.
  target_.CommitEachCopy();
  outcome_.failedItems += failed;
  rows_.MoveToFailed(failed);
}

bool SplitCopier::CopyAgain(const PendingCopy& copy) {
  PendingCopy again{copy.source, copy.copy, copy.newCopy};
  bool ok = false;
  if (copy.newCopy) {
    LNDocument document;
    if (source_.ReadOpenedDocument(copy.source, &document)) ok = target_.CopyNew(document, again);
    QString dropped;  // a read-only handle has nothing to lose at its close
    if (!document.IsNull()) NotesGuard(dropped, [&] { return document.Close(); });
  } else {
    ok = target_.FileCopy(copy.copy);
  }
  std::vector<PendingCopy> lostAgain;
  // The copy stands only once its own commit loses nothing; lostAgain is not retried, and
  // RecopyLost counts the failure.
  ok = target_.Written(again, ok, &lostAgain) && target_.Commit().empty();
  if (ok) NoteCopied(again);
  return ok;
}
