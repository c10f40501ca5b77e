// CThreadSplitPST: the split thread. It owns the CDlgSplitThread that
// carries the run; the dialog lives in this thread's event loop. One owner
// holds the thread object (StartSplit hands it out) and destroys it once the
// notify object has heard kSplitFinishedEvent; destruction waits for the
// thread's end.
#pragma once

#include "manager/engine/split_dialog.h"

#include <QThread>

#include <atomic>
#include <cstdint>
#include <memory>

class CThreadSplitPST : public QThread {
  Q_OBJECT

 public:
  CThreadSplitPST() = default;
  ~CThreadSplitPST() override;

  // Constructs the dialog object (no work starts yet) and moves it to this thread.
  bool CreateSplitDialog();
  // The dialog until the run has ended, null after. The split thread lets go
  // of it at the end: read it before ResumeThread or after kSplitFinishedEvent.
  CDlgSplitThread* GetSplitDialog() const { return m_pDialog.get(); }
  // Starts the thread at normal priority.
  void ResumeThread();

  // The dialog's run state, reachable from the front end for the whole life
  // of this object, also after the dialog has gone.
  void SetStopState(std::int32_t state);
  std::int32_t GetStopState() const;
  // The state itself, for a front end that sets it from a signal handler.
  std::shared_ptr<std::atomic<std::int32_t>> SharedStopState() const { return m_runState; }
  // What the run's end reported besides its rows; read it after
  // kSplitFinishedEvent.
  SplitRunOutcome GetRunOutcome() const;

 protected:
  void run() override;

 private:
  std::unique_ptr<CDlgSplitThread> m_pDialog;
  std::shared_ptr<std::atomic<std::int32_t>> m_runState;
  std::shared_ptr<const SplitRunOutcome> m_outcome;
};
