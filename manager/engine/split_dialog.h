// CDlgSplitThread: the object that carries one split on the split thread.
//
// It lives in the split thread's event loop, starts the worker that does all
// Notes work, and finishes the run when the worker reports its end. It owns
// the current target database; the job's members are borrowed. Its members
// are grouped below by the thread that writes them. Its code is in three
// files: split_dialog.cpp (the run and its threads), split_targets.cpp (the
// targets) and split_folder.cpp (per folder and per document).
#pragma once

#include "manager/engine/split_job.h"
#include "manager/engine/status_row_styler.h"
#include "manager/notes/nsf_file_manager.h"
#include "manager/notes/run_state.h"

#include <QObject>
#include <QString>

#include <atomic>
#include <cstdint>
#include <memory>
#include <thread>

class CDlgSplitThreadTestAccess;

class CDlgSplitThread : public QObject {
  Q_OBJECT

 public:
  CDlgSplitThread();
  // Joins the worker, then tells the notify object that the run has ended.
  ~CDlgSplitThread() override;

  // Front end, before the split thread is resumed.
  void SetJob(const ST_SPLIT_JOB& job) { m_job = job; }
  // Front end, at any time: RUN_STATE_RUNNING, RUN_STATE_PAUSED while the
  // stop question is open, RUN_STATE_STOP once the user confirmed. The
  // engine reads it at its check points only: before each item of the
  // walk, before each document, and when the run finishes.
  void SetStopState(std::int32_t state) { m_nState->store(state); }
  std::int32_t GetStopState() const { return m_nState->load(); }
  // The state itself, for an owner that must reach it after this object has
  // gone (the split thread).
  std::shared_ptr<std::atomic<std::int32_t>> SharedStopState() const { return m_nState; }
  // True once the split thread has started the run.
  bool IsStarted() const { return m_bStarted.load(); }

 protected:
  bool event(QEvent* event) override;

 private:
  friend class CThreadSplitPST;
  friend class CDlgSplitThreadTestAccess;
  friend void SplitWorkerProc(CDlgSplitThread* dialog);

  // --- Split thread.
  // Marks the run started and starts the worker.
  void OnInitDialog();
  // When the worker has finished: finishes the last row, sets the progress
  // to 100 and ends the split thread's loop.
  void OnSplitFinished();

  // --- Worker thread.
  void RunSplit();
  void ProcessTreeItem(TreeItem item);
  // Waits while the run is paused (pumping this thread's events now and
  // then) and returns the run state.
  std::int32_t WaitWhilePaused();
  // Targets.
  bool SetupFirstTarget(QString& errorText);
  void RecreateTargetManager();
  void PrepareFolderTarget(TreeItem item);
  // Per folder and per document.
  void ProcessFolder(TreeItem item);
  // Whether `document` is copied. For a size split it may first start a new
  // part (a new target, a new status row): the copy then goes there.
  bool FilterDocument(const LNDocument& document);
  bool CheckTargetSize();
  void FinishCurrentRow();
  QString DisplayPath() const;
  void IncrementCount(int column);

  // --- Set by the front end before the run (SetJob), fixed at construction.
  ST_SPLIT_JOB m_job;
  QString m_strSamplePath;  // SampleDatabasePath()

  // --- Shared between threads.
  // Written by the front end, read by the engine. Shared, so that a front
  // end may keep writing it while the run ends and this object goes away.
  std::shared_ptr<std::atomic<std::int32_t>> m_nState =
      std::make_shared<std::atomic<std::int32_t>>(RUN_STATE_RUNNING);
  std::atomic<bool> m_bStarted{false};  // written by the split thread

  // --- The run's own: the worker's while it runs, then the split thread's
  // when it finishes (the end event hands them over).
  std::unique_ptr<CVelmoraNSFFileManager> m_pTarget;
  QString m_strTargetPath;  // shown as "NSF Name"
  QString m_strFolderPath;  // levels joined by "<<NSFFOLDER>>"
  QString m_strFolderText;  // tree text of the item being processed
  StatusRow m_currentRow = STATUSROW_NULL;
  std::int32_t m_nTotal = 0;
  std::int32_t m_nDone = 0;
  CStatusRowStyler m_styler;
  std::thread m_worker;
};

// The worker: attaches to Notes, runs the split and tells the dialog.
void SplitWorkerProc(CDlgSplitThread* dialog);
