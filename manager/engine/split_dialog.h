// CDlgSplitThread: the object that carries one split on the split thread.
//
// It lives in the split thread's event loop, starts the worker that does all
// Notes work, and finishes the run when the worker reports its end. It owns
// the current target database; the job's members are borrowed. Its members
// are grouped below by the thread that writes them. Its code is in three
// files: split_dialog.cpp (the run and its threads), split_targets.cpp (the
// targets) and split_folder.cpp (per folder and per document).
#pragma once

#include "manager/engine/copy_batch.h"
#include "manager/engine/split_job.h"
#include "manager/engine/split_outcome.h"
#include "manager/engine/status_row_styler.h"
#include "manager/engine/status_rows.h"
#include "manager/notes/nsf_file_manager.h"
#include "manager/notes/run_state.h"

#include <QObject>
#include <QString>

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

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
  // What the run's end reports besides its rows, for an owner that reads it
  // after kSplitFinishedEvent (the worker has written it by then).
  std::shared_ptr<const SplitRunOutcome> SharedOutcome() const { return m_pOutcome; }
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
  // Waits while the run is paused (pumping this thread's events now and
  // then) and returns the run state.
  std::int32_t WaitWhilePaused();
  // The worker's check point: a pause or stop commits what is pending (and
  // lets the source's snapshot go) before it takes effect.
  std::int32_t CheckRunState();
  // Targets.
  bool SetupFirstTarget(QString& errorText);
  void RecreateTargetManager();
  // A new target database for `fileName` in `folder`, made current. A name
  // that another run claims between the test and the creation moves on to
  // the next free name.
  bool CreateNamedTarget(const QString& folder, const QString& fileName, QString& errorText);
  // For the folder being processed (m_strFolderText): its own target in the
  // multiple-files mode.
  void PrepareFolderTarget();
  // A row for a folder whose own target could not be created: its
  // documents counted failed, the reason in its status.
  void RecordTargetNotMade(const QString& displayPath, bool copiedElsewhere);
  // The outcome's counts of documents, once the walk is over.
  void FinishOutcome();
  // Per folder and per document.
  void ProcessFolder(const FolderSnapshotItem& item);
  // Whether `document` is copied. For a size split it may first start a new
  // part (a new target, a new status row): the copy then goes there.
  bool FilterDocument(const LNDocument& document);
  bool CheckTargetSize();
  // Whether the current part holds less than `limit` bytes.
  bool TargetBelow(std::int64_t limit) const;
  // Copies `document` (read from `source`) into the target's current folder,
  // or with one copy per target files the copy made earlier (`document` may
  // be null then): true when it stands.
  bool CopyDocument(NOTEID source, const LNDocument* document);
  bool HasCopyInTarget(NOTEID source) const;
  bool FilesCopyUnread(NOTEID source) const;
  // Copies an opened (or, when it is read here, unopened) source document.
  bool CopyNewDocument(const LNDocument& document, PendingCopy& pending);
  void NoteCopied(const PendingCopy& copy);
  // A commit point of the current target.
  void CommitTarget();
  // Copies a lost transaction (a full disk) took with it are made again,
  // each committed on its own; those lost again are counted failed in the
  // current row instead of processed.
  void RecopyLostCopies(const std::vector<PendingCopy>& lost);
  void SetSourceBulkRead(bool on);
  // After a document the source could not give (`readError` why): true once
  // another program has held the source locked through several reads in a
  // row, each waiting out the lock's time-out. The run then ends, saying so.
  bool SourceHeldElsewhere(const QString& readError);
  // A program writing the source behind its read lock: the held snapshot
  // goes, so that the next read sees what the file now holds.
  void FollowSourceChanges();
  void FinishCurrentRow();
  QString DisplayPath() const { return displayPath_; }
  // Counts a document of the current row in `column` (processed, filtered or failed).
  void IncrementCount(int column);
  // Appends a running row with `values`; it becomes the current row.
  void StartRow(const StatusRowValues& values);
  // The current folder's documents are not copied: its row says why and the end counts it.
  void MarkFolderNotCopied(const QString& reason);
  // Tells the front end when the target folder's name had to be changed.
  void NoteTargetFolderUsed();
  // Creates the target database at m_strTargetPath; a failure's message
  // names the file and the reason.
  bool CreateTarget(QString& errorText);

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
  QString openPartPath_;    // where m_pTarget's open database is
  QString m_strFolderText;  // tree text of the item being processed
  QString displayPath_;     // its levels joined by "\"
  QString notesName_;       // the Notes name of the view or folder it stands for
  StatusRow m_currentRow = STATUSROW_NULL;
  StatusRowValues rowValues_;  // the current row's values: the run's own, never read back
  std::int32_t m_nTotal = 0;
  std::int32_t m_nDone = 0;
  CStatusRowStyler m_styler;
  QString m_strTargetError;           // why the last target was not created
  std::vector<NOTEID> m_copiedNotes;  // source documents copied, repeats included
  CopyBatch batch_;                   // the current target's copies since its last commit
  // With one copy per target: source document -> its copy in the current target.
  std::unordered_map<NOTEID, NOTEID> copiesInTarget_;
  std::string sourceFile_;                // the source's file, watched while it is read
  std::array<std::int64_t, 4> sourceStamp_{};  // its inode, size and change time
  int lockedReads_ = 0;                        // reads in a row refused by another program's lock
  bool sourceHeld_ = false;                    // the run gave up on a source held locked
  std::shared_ptr<SplitRunOutcome> m_pOutcome = std::make_shared<SplitRunOutcome>();
  std::thread m_worker;
};

// The worker: attaches to Notes, runs the split and tells the dialog.
void SplitWorkerProc(CDlgSplitThread* dialog);
