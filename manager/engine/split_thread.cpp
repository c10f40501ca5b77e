/*
 * Runs the dialog in its own thread's event loop; the stop state is shared, so it outlives the
 * dialog.
 */
#include "manager/engine/split_thread.h"

CThreadSplitPST::~CThreadSplitPST() {
  quit();
  // The members are destroyed after this body, so run must have returned by then.
  wait();
}

bool CThreadSplitPST::CreateSplitDialog() {
  m_pDialog = std::make_unique<CDlgSplitThread>();
  m_runState = m_pDialog->SharedStopState();
  m_pDialog->moveToThread(this);
  return true;
}

void CThreadSplitPST::ResumeThread() { start(QThread::NormalPriority); }

void CThreadSplitPST::SetStopState(std::int32_t state) {
  if (m_runState) m_runState->store(state);
}

std::int32_t CThreadSplitPST::GetStopState() const {
  return m_runState ? m_runState->load() : RUN_STATE_RUNNING;
}

void CThreadSplitPST::run() {
  if (m_pDialog) {
    m_pDialog->OnInitDialog();
    exec();
  }
  // Destroying the dialog tells the front end that the run has ended.
  m_pDialog.reset();
}
