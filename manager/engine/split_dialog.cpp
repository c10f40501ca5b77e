// CDlgSplitThread, the run and its threads: construction, the split thread's
// start and finish, the worker's walk over the folder tree and its pauses.
#include "manager/engine/split_dialog.h"

#include "manager/engine/file_system.h"
#include "manager/engine/status_rows.h"
#include "manager/notes/folder_tree_checks.h"
#include "manager/notes/message_pump.h"
#include "manager/notes/notes_session.h"

#include <QCoreApplication>
#include <QEvent>
#include <QThread>

#include <chrono>

CDlgSplitThread::CDlgSplitThread() : m_strSamplePath(SampleDatabasePath()) {}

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
  m_worker = std::thread(SplitWorkerProc, this);
}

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
    QCoreApplication::postEvent(dialog, new QEvent(kSplitFinishedEvent));
  }
}

void CDlgSplitThread::RunSplit() {
  QString errorText;
  if (!SetupFirstTarget(errorText)) {
    if (m_job.messages != nullptr) m_job.messages->ShowMessage(errorText);
    return;
  }
  IFolderTree& tree = *m_job.folderTree;
  const TreeItem root = tree.GetRoot();
  m_nTotal = 0;
  for (TreeItem c = tree.GetChild(root); c != TREEITEM_NULL; c = tree.GetNextSibling(c)) {
    m_nTotal += (tree.GetCheck(c) ? 1 : 0) + CountCheckedBelow(tree, c);
  }
  for (TreeItem c = tree.GetChild(root); c != TREEITEM_NULL; c = tree.GetNextSibling(c)) {
    if (WaitWhilePaused() != RUN_STATE_RUNNING) break;
    ProcessTreeItem(c);
  }
  m_pTarget.reset();  // closes the last target
}

void CDlgSplitThread::ProcessTreeItem(TreeItem item) {
  IFolderTree& tree = *m_job.folderTree;
  if (tree.GetCheck(item)) ProcessFolder(item);
  for (TreeItem c = tree.GetChild(item); c != TREEITEM_NULL; c = tree.GetNextSibling(c)) {
    if (WaitWhilePaused() != RUN_STATE_RUNNING) return;
    ProcessTreeItem(c);
  }
}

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
