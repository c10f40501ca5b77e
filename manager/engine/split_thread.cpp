#include "manager/engine/split_thread.h"

CThreadSplitPST::CThreadSplitPST() {
  connect(this, &QThread::finished, this, &QObject::deleteLater);
}

CThreadSplitPST::~CThreadSplitPST() {
  quit();
  wait();
}

bool CThreadSplitPST::CreateSplitDialog() {
  m_pDialog = std::make_unique<CDlgSplitThread>();
  m_pDialog->moveToThread(this);
  return true;
}

void CThreadSplitPST::ResumeThread() { start(QThread::NormalPriority); }

void CThreadSplitPST::run() {
  if (m_pDialog) {
    m_pDialog->OnInitDialog();
    exec();
  }
  // Destroying the dialog tells the front end that the run has ended.
  m_pDialog.reset();
}
