// CDlgSplitThread, the run: construction, the walk over the ticked items, its
// pauses and its end.
#include "manager/engine/split_run.h"

#include "manager/engine/file_system.h"
#include "manager/engine/status_rows.h"
#include "manager/notes/message_pump.h"
#include "manager/notes/messages.h"
#include "manager/notes/notes_guard.h"
#include "manager/notes/notes_session.h"

#include <QFileInfo>

#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <thread>

SplitResult RunSplit(const SplitRequest& request, CVelmoraNSFFileManager& source,
                     const SplitFrontEnd& frontEnd, const std::atomic<std::int32_t>& state) {
  // The run keeps references to the request and the state, so both must stay alive until Run
  // returns.
  CDlgSplitThread run(request, source, frontEnd, state);
  return run.Run();
}

CDlgSplitThread::CDlgSplitThread(const SplitRequest& request, CVelmoraNSFFileManager& source,
                     const SplitFrontEnd& frontEnd, const std::atomic<std::int32_t>& state)
    : request_(request),
      source_(&source),
      frontEnd_(frontEnd),
      state_(state),
      target_(source.m_pSession, request.samplePath.isEmpty() ? SampleDatabasePath() : request.samplePath) {
  PrepareStatusRowStyler(m_styler);
}

CDlgSplitThread::~CDlgSplitThread() = default;

SplitResult CDlgSplitThread::Run() {
  Walk();
  Finish();
  return result_;
}

void CDlgSplitThread::Finish() {
  // A stop question still open is answered first, so that the last row and `stopped` below see the
  // answer and not the pause.
  WaitWhilePaused();
  FinishCurrentRow();
  if (frontEnd_.progress != nullptr) frontEnd_.progress->SetPos(100);
  result_.stopped = state_.load() == RUN_STATE_STOP;
}

void CDlgSplitThread::Walk() {
  // Counted first: the end says how many of these reached no target file.
  if (source_ != nullptr && !source_->m_database.IsNull()) {
    LNINT64 documents = 0;
    QString dropped;
    // A count that fails leaves sourceDocuments at -1, and FinishOutcome then leaves
    // notInAnyTarget unknown too.
    if (NotesGuard(dropped, [&] { return source_->m_database.GetDocumentCount(&documents); }))
      result_.outcome.sourceDocuments = documents;
  }
  if (source_ != nullptr && !source_->m_database.IsNull()) ReadSourceIdentity();
  const bool perFolder = request_.options.copyPerFolder;
  QString errorText;
  SplitPlan plan;
  // The plan is read under the same read snapshot the copies are made from.
  if (!perFolder) SetSourceBulkRead(true);
  // With copyPerFolder the first target must exist before the source goes into read mode;
  // otherwise the whole plan is made before any target. A failure of either ends the run here with
  // its reason in a message.
  if (perFolder ? !SetupFirstTarget(errorText) : !MakePlan(plan, errorText)) {
    SetSourceBulkRead(false);
    result_.outcome.firstTargetFailed = true;
    FinishOutcome();
    if (frontEnd_.messages != nullptr) frontEnd_.messages->ShowMessage(errorText);
    return;
  }
  if (perFolder) {
    SetSourceBulkRead(true);
    WalkPerFolder();
  } else {
    WritePlan(plan);
  }
  // Committed while the target is open and the source still in read mode; the documents are
  // counted last, when no more copies can be added.
  CommitTarget();
  target_.Close();
  SetSourceBulkRead(false);
  FinishOutcome();
}

bool CDlgSplitThread::MakePlan(SplitPlan& plan, QString& errorText) {
  if (!QFileInfo::exists(target_.SamplePath())) {
    errorText = kMsgSampleMissing;
    return false;
  }
  // Without an open source the plan stays empty, which is not an error.
  if (source_ == nullptr || source_->m_database.IsNull()) return true;
  estimate_ = PlanEstimateFor(target_.SamplePath());
  // A stop while planning ends the run before its first file.
  return PlanSplit(request_, *source_, estimate_, &plan, errorText,
                   [this] { return state_.load() == RUN_STATE_STOP; });
}

void CDlgSplitThread::WalkPerFolder() {
  m_nTotal = request_.folders.CheckedCount();
  for (const FolderSnapshotItem& item : request_.folders.items) {
    // Checked before each item, ticked or not, so a stop takes effect before the next folder
    // begins.
    if (CheckRunState() != RUN_STATE_RUNNING) break;
    if (!item.checked) continue;
    ProcessFolder(item);
    CommitTarget();
  }
}

void CDlgSplitThread::FinishOutcome() {
  // One document copied into several files is listed once per copy, so only distinct ids count: 7,
  // 3, 7 from a source of 10 gives 2 copied and 8 in no target. The floor of 0 covers a source
  // that grew after it was counted.
  std::sort(m_copiedNotes.begin(), m_copiedNotes.end());
  const auto copied = std::unique(m_copiedNotes.begin(), m_copiedNotes.end()) - m_copiedNotes.begin();
  if (result_.outcome.sourceDocuments >= 0)
    result_.outcome.notInAnyTarget = std::max<std::int64_t>(0, result_.outcome.sourceDocuments - copied);
}

std::int32_t CDlgSplitThread::CheckRunState() {
  // Pending work is committed before the wait, so that neither the target's copies nor the
  // source's snapshot are held for as long as the question stays open.
  if (state_.load() != RUN_STATE_RUNNING) {
    CommitTarget();
    if (source_ != nullptr && !source_->m_database.IsNull()) {
      QString dropped;
      NotesGuard(dropped, [&] { return source_->m_database.CommitPending(); });
    }
  }
  const std::int32_t state = WaitWhilePaused();
  // The run cannot write the front end's state, so giving up on a locked source is reported to its
  // own loops as a stop; `stopped` in the result still follows the user's answer alone.
  return sourceHeld_ ? RUN_STATE_STOP : state;
}

bool CDlgSplitThread::SourceHeldElsewhere(LNSTATUS readFailure) {
  // Each refused read has waited out the lock's time-out already.
  constexpr int kLockedReadsBeforeGivingUp = 3;
  // Only refusals in a row add up: busy, busy, then another failure starts again from 0, while a
  // third busy ends the run.
  lockedReads_ = readFailure == LNERR_BUSY ? lockedReads_ + 1 : 0;
  if (lockedReads_ < kLockedReadsBeforeGivingUp) return false;
  sourceHeld_ = true;
  if (frontEnd_.messages != nullptr)
    frontEnd_.messages->ShowMessage(
        QString(kMsgSourceHeldElsewhere).arg(QString::fromStdString(sourceFile_)));
  return true;
}

void CDlgSplitThread::SetSourceBulkRead(bool on) {
  if (source_ == nullptr || source_->m_database.IsNull()) return;
  QString dropped;
  LNDatabase& source = source_->m_database;
  NotesGuard(dropped, [&] { return source.SetBulkMode(on ? LNBulkMode::Read : LNBulkMode::Off); });
  // Cleared first, so that a path that cannot be read leaves it empty and FollowSourceChanges does
  // nothing.
  sourceFile_.clear();
  NotesGuard(dropped, [&] { sourceFile_ = source.GetFilePath().str(); });
  // The zero stamp differs from that of an existing file, so the call below records the file's
  // present state.
  sourceStamp_ = {};
  if (on) FollowSourceChanges();
}

void CDlgSplitThread::FollowSourceChanges() {
  if (sourceFile_.empty()) return;
  struct stat st {};
  // A file that cannot be read gets the zero stamp, which counts as a change if a real one was
  // recorded before.
  if (::stat(sourceFile_.c_str(), &st) != 0) st = {};
  const std::array<std::int64_t, 4> stamp{static_cast<std::int64_t>(st.st_ino), st.st_size, st.st_ctim.tv_sec,
                                          st.st_ctim.tv_nsec};
  // Unchanged inode, size and change time keep the snapshot; a difference in one of them is enough
  // to let it go.
  if (stamp == sourceStamp_) return;
  sourceStamp_ = stamp;
  QString dropped;
  NotesGuard(dropped, [&] { return source_->m_database.CommitPending(); });
}

std::int32_t CDlgSplitThread::WaitWhilePaused() {
  int counter = 0;
  while (state_.load() == RUN_STATE_PAUSED) {
    // Four sleeps of 10 ms, then one pump: events are handled about every 40 ms.
    if (++counter == 5) {
      counter = 0;
      PumpWaitingMessages();
    } else {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
  }
  return state_.load();
}

void CDlgSplitThread::FinishCurrentRow() {
  // A row that has already ended keeps the status it was given.
  if (frontEnd_.statusGrid != nullptr && m_currentRow != STATUSROW_NULL && rowRunning_)
    FinishStatusRow(*frontEnd_.statusGrid, m_currentRow, state_.load(), m_styler);
  // Reset even without a grid, so a second call finds no row to finish.
  m_currentRow = STATUSROW_NULL;
  rowRunning_ = false;
}
