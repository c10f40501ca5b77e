// CThreadSplitPST: the split thread. It owns the CDlgSplitThread that
// carries the run; the dialog lives in this thread's event loop. Start it
// as a front end does: construct (nothing runs yet), CreateSplitDialog,
// fill the dialog's job, ResumeThread. The thread object deletes itself
// (deleteLater on the creating thread) once its loop has ended.
#pragma once

#include "manager/engine/split_dialog.h"

#include <QThread>

#include <memory>

class CThreadSplitPST : public QThread {
  Q_OBJECT

 public:
  CThreadSplitPST();
  ~CThreadSplitPST() override;

  // Constructs the dialog object (no work starts yet) and moves it to this thread.
  bool CreateSplitDialog();
  CDlgSplitThread* GetSplitDialog() const { return m_pDialog.get(); }
  // Starts the thread at normal priority.
  void ResumeThread();

 protected:
  void run() override;

 private:
  std::unique_ptr<CDlgSplitThread> m_pDialog;
};
