// CDlgSplitThread, the run and its threads: construction, the split thread's
// start and finish, the worker's walk over the folder tree and its pauses.
#include "manager/engine/split_dialog.h"

#include "manager/engine/file_system.h"
#include "manager/engine/status_rows.h"
#include "manager/notes/message_pump.h"
#include "manager/notes/messages.h"
#include "manager/notes/notes_guard.h"
#include "manager/notes/notes_session.h"

#include <QCoreApplication>
#include <QEvent>
#include <QThread>

#include <sys/stat.h>

#include <algorithm>
#include <chrono>

CDlgSplitThread::CDlgSplitThread() : m_strSamplePath(SampleDatabasePath()) {}

// The worker uses this object's members, so it is joined before the target is released. The notify
// event goes out last, when the target manager is already gone.
CDlgSplitThread::~CDlgSplitThread() {
  if (m_worker.joinable()) m_worker.join();
  m_pTarget.reset();
  if (m_job.notifyWindow != nullptr) {
    QCoreApplication::postEvent(m_job.notifyWindow, new QEvent(kSplitFinishedEvent));
  }
}

bool CDlgSplitThread::event(QEvent* e) {
  if (e->type() == kSplitFinishedEvent) {
    OnSplitFinished();
    return true;
  }
  return QObject::event(e);
}

void CDlgSplitThread::OnInitDialog() {
  m_bStarted = true;
  m_pTarget.reset();
  PrepareStatusRowStyler(m_styler);
  // The thread starts last: from here on the worker uses the run's members, so the target and the
  // styler must be ready.
  m_worker = std::thread(SplitWorkerProc, this);
}

// The run may end while the stop question is still open. Waiting first lets the last row be
// finished with the user's answer instead of the paused state.
void CDlgSplitThread::OnSplitFinished() {
  WaitWhilePaused();
  FinishCurrentRow();
  m_currentRow = STATUSROW_NULL;
  if (m_job.progress != nullptr) m_job.progress->SetPos(100);
  QThread::currentThread()->quit();
}

void SplitWorkerProc(CDlgSplitThread* dialog) {
  if (dialog == nullptr) return;
  {
    CNotesThreadAttach attach;
    dialog->RunSplit();
    // The dialog may handle this event before the worker has left the block; the join in its
    // destructor keeps it from going away too early.
    QCoreApplication::postEvent(dialog, new QEvent(kSplitFinishedEvent));
  }
}

void CDlgSplitThread::RunSplit() {
  // Counted first: the end says how many of these reached no target file.
  if (m_job.source != nullptr && !m_job.source->m_database.IsNull()) {
    LNINT64 documents = 0;
    QString dropped;
    if (NotesGuard(dropped, [&] { return m_job.source->m_database.GetDocumentCount(&documents); }))
      m_pOutcome->sourceDocuments = documents;
  }
  QString errorText;
  if (!SetupFirstTarget(errorText)) {
    // Bulk reading is not switched on yet, so this early return has nothing to undo but must still
    // complete the outcome.
    m_pOutcome->firstTargetFailed = true;
    FinishOutcome();
    if (m_job.messages != nullptr) m_job.messages->ShowMessage(errorText);
    return;
  }
  SetSourceBulkRead(true);
  m_nTotal = m_job.folders.CheckedCount();
  for (const FolderSnapshotItem& item : m_job.folders.items) {
    // Leaving by break, not return, lets a stopped run pass through the final commit, the closing
    // of the target and the end of bulk reading.
    if (CheckRunState() != RUN_STATE_RUNNING) break;
    if (!item.checked) continue;
    ProcessFolder(item);
    CommitTarget();
  }
  CommitTarget();
  m_pTarget.reset();  // closes the last target
  SetSourceBulkRead(false);
  FinishOutcome();
}

// Counts distinct source documents: copies of 7, 3, 7 sort to 3, 7, 7 and give 2, so with 5 source
// documents 3 are in no target. The result is held at 0 if more were copied than counted at the
// start. Call it once per run, since std::unique leaves the vector's tail unspecified.
void CDlgSplitThread::FinishOutcome() {
  std::sort(m_copiedNotes.begin(), m_copiedNotes.end());
  const auto copied = std::unique(m_copiedNotes.begin(), m_copiedNotes.end()) - m_copiedNotes.begin();
  if (m_pOutcome->sourceDocuments >= 0)
    m_pOutcome->notInAnyTarget = std::max<std::int64_t>(0, m_pOutcome->sourceDocuments - copied);
}

std::int32_t CDlgSplitThread::CheckRunState() {
  if (m_nState->load() != RUN_STATE_RUNNING) {
    CommitTarget();
    if (m_job.source != nullptr && !m_job.source->m_database.IsNull()) {
      QString dropped;
      NotesGuard(dropped, [&] { return m_job.source->m_database.CommitPending(); });
    }
  }
  const std::int32_t state = WaitWhilePaused();
  // A source given up as locked ends the walk even while the shared state still says running.
  return sourceHeld_ ? RUN_STATE_STOP : state;
}

bool CDlgSplitThread::SourceHeldElsewhere(const QString& readError) {
  // Each refused read has waited out the lock's time-out already.
  constexpr int kLockedReadsBeforeGivingUp = 3;
  // Any other error resets the count: busy, busy, other, busy leaves it at 1.
  lockedReads_ = readError == NotesErrorText(LNERR_BUSY) ? lockedReads_ + 1 : 0;
  if (lockedReads_ < kLockedReadsBeforeGivingUp) return false;
  sourceHeld_ = true;
  if (m_job.messages != nullptr)
    m_job.messages->ShowMessage(
        QString(kMsgSourceHeldElsewhere).arg(QString::fromStdString(sourceFile_)));
  return true;
}

void CDlgSplitThread::SetSourceBulkRead(bool on) {
  if (m_job.source == nullptr || m_job.source->m_database.IsNull()) return;
  QString dropped;
  LNDatabase& source = m_job.source->m_database;
  NotesGuard(dropped, [&] { return source.SetBulkMode(on ? LNBulkMode::Read : LNBulkMode::Off); });
  sourceFile_.clear();
  NotesGuard(dropped, [&] { sourceFile_ = source.GetFilePath().str(); });
  // Clearing the stamp makes the first FollowSourceChanges see a difference, and so commit once,
  // whenever the file can be read by stat.
  sourceStamp_ = {};
  if (on) FollowSourceChanges();
}

// The inode reveals a file replaced by another, the size and change time a write in place. A
// failed stat gives an all-zero stamp, so a vanished file counts as one change and not again on
// each call. The stamp is stored before the commit, so a failed commit is not repeated for the
// same stamp.
void CDlgSplitThread::FollowSourceChanges() {
  if (sourceFile_.empty()) return;
  struct stat st {};
  if (::stat(sourceFile_.c_str(), &st) != 0) st = {};
  const std::array<std::int64_t, 4> stamp{static_cast<std::int64_t>(st.st_ino), st.st_size, st.st_ctim.tv_sec,
                                          st.st_ctim.tv_nsec};
  if (stamp == sourceStamp_) return;
  sourceStamp_ = stamp;
  QString dropped;
  NotesGuard(dropped, [&] { return m_job.source->m_database.CommitPending(); });
}

// Four sleeps of 10 ms are followed by one pump, so events wait about 40 ms. Both the worker and
// the split thread call this.
std::int32_t CDlgSplitThread::WaitWhilePaused() {
  int counter = 0;
  while (m_nState->load() == RUN_STATE_PAUSED) {
    if (++counter == 5) {
      counter = 0;
      PumpWaitingMessages();
    } else {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
  }
  return m_nState->load();
}

void CDlgSplitThread::FinishCurrentRow() {
  if (m_job.statusGrid == nullptr) return;
  ::FinishCurrentRow(*m_job.statusGrid, m_currentRow, m_nState->load(), m_styler);
}
