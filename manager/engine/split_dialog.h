// CDlgSplitThread: the object that carries one split on the split thread.
//
// It lives in the split thread's event loop, starts the worker that does all
// Notes work, and finishes the run when the worker reports its end. It owns
// the current target database; the job's members are borrowed. The run
// state is written by the front end (SetStopState) and read by the engine
// at its check points only: before each item of the walk, before each
// document, and when the run finishes.
#pragma once

#include "manager/engine/split_job.h"
#include "manager/engine/status_row_styler.h"
#include "manager/notes/nsf_file_manager.h"

#include <QObject>
#include <QString>

#include <atomic>
#include <cstdint>
#include <memory>
#include <thread>

class CDlgSplitThread : public QObject {
  Q_OBJECT

 public:
  CDlgSplitThread();
  // Joins the worker, then tells the notify object that the run has ended.
  ~CDlgSplitThread() override;

  ST_SPLIT_JOB m_job;
  QString m_strSamplePath;  // GetAppDirectory() + "/VelmoraSample.nsf"
  // SPLIT_RUNNING, SPLIT_STOP or SPLIT_PAUSED. Shared, so that a front end
  // may keep writing it while the run ends and this object goes away.
  std::shared_ptr<std::atomic<std::int32_t>> m_nState =
      std::make_shared<std::atomic<std::int32_t>>(0);
  std::atomic<bool> m_bStarted{false};
  std::unique_ptr<CVelmoraNSFFileManager> m_pTarget;
  QString m_strTargetPath;   // shown as "NSF Name"
  QString m_strFolderPath;   // levels joined by "<<NSFFOLDER>>"
  QString m_strFolderText;   // tree text of the item being processed
  StatusRow m_currentRow = STATUSROW_NULL;
  std::int32_t m_nTotal = 0;
  std::int32_t m_nDone = 0;
  CStatusRowStyler m_styler;

  // Split thread: marks the run started and starts the worker.
  void OnInitDialog();
  // Split thread, when the worker has finished: finishes the last row, sets
  // the progress to 100 and ends the split thread's loop.
  void OnSplitFinished();

  // Worker thread.
  void RunSplit();
  void ProcessTreeItem(TreeItem item);
  // Waits while the run is paused (pumping this thread's events now and
  // then) and returns the run state.
  std::int32_t WaitWhilePaused();

  // Targets.
  bool SetupFirstTarget(QString& errorText);
  void RecreateTargetManager();

  // Per folder and per document.
  void ProcessFolder(TreeItem item);
  bool FilterDocument(const LNDocument& document);
  bool CheckTargetSize();
  void PrepareFolderTarget(TreeItem item);
  void FinishCurrentRow();

 protected:
  bool event(QEvent* event) override;

 private:
  friend void SplitWorkerProc(CDlgSplitThread* dialog);
  QString DisplayPath() const;
  void IncrementCount(int column);
  std::thread m_worker;
};

// The worker: attaches to Notes, runs the split and tells the dialog.
void SplitWorkerProc(CDlgSplitThread* dialog);
