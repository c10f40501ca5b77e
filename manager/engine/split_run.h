// CDlgSplitThread: one split, from its first target to its last row, on the thread
// that calls Run (the run's worker, attached to Notes).
//
// It reads only its request, writes only to its front end's outputs and owns
// everything else: the current target, the current row and its counts, and
// the outcome. Nothing of it is shared while it runs but the run state, an
// atomic the front end writes and the run reads at its check points: before
// each item of the walk, before each document and at the end.
//
// By default it plans the run first (SplitPlan: each document stored once)
// and writes the plan file by file; with copyPerFolder it walks the ticked
// items and copies each folder's documents again.
//
// Its code is in four files: split_run.cpp (the start, its pauses and its
// end), split_write.cpp (writing a plan), split_targets.cpp (when a new
// target or part is made) and split_folder.cpp (the walk of copyPerFolder,
// per folder and per document, and copies a lost commit took with it). The
// target file itself is a CSplitTarget.
#pragma once

#include "manager/engine/copy_batch.h"
#include "manager/engine/split_target.h"
#include "manager/engine/split_frontend.h"
#include "manager/engine/split_pace.h"
#include "manager/engine/split_plan.h"
#include "manager/engine/split_request.h"
#include "manager/engine/status_row_styler.h"
#include "manager/engine/status_rows.h"
#include "manager/notes/nsf_file_manager.h"
#include "manager/notes/run_state.h"

#include <QString>

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CDlgSplitThreadTestAccess;

// Runs `request` to its end on the calling thread, which must be attached to
// Notes, and returns what it did. `source` is the open source database (the
// one the tree was filled from); it and the front end's outputs must outlive
// the call. `state`: RUN_STATE_RUNNING, RUN_STATE_PAUSED while the stop
// question is open, RUN_STATE_STOP once the user confirmed.
SplitResult RunSplit(const SplitRequest& request, CVelmoraNSFFileManager& source,
                     const SplitFrontEnd& frontEnd, const std::atomic<std::int32_t>& state);

class CDlgSplitThread {
 public:
  CDlgSplitThread(const SplitRequest& request, CVelmoraNSFFileManager& source, const SplitFrontEnd& frontEnd,
            const std::atomic<std::int32_t>& state);
  ~CDlgSplitThread();
  CDlgSplitThread(const CDlgSplitThread&) = delete;
  CDlgSplitThread& operator=(const CDlgSplitThread&) = delete;

  // The whole run: the walk, then the last row finished (after a pause at
  // the end has been answered) and the progress at 100.
  SplitResult Run();

 private:
  friend class CDlgSplitThreadTestAccess;

  // The start: the source's count and identity, then the plan's files or the walk.
  void Walk();
  // The sample there, the plan made: false with `errorText` otherwise.
  bool MakePlan(SplitPlan& plan, QString& errorText);
  // The walk over the ticked items, one copy per folder (copyPerFolder).
  void WalkPerFolder();
  // Writes the plan, file by file (split_write.cpp).
  void WritePlan(const SplitPlan& plan);
  // False when the run ends here (its first file could not be made, a stop).
  bool WritePlannedFile(const PlannedFile& file, bool firstFile);
  // `oversizedRow`: the row stores a document larger than the limit, in a part of its own.
  void WritePlannedRow(const PlannedRow& row, bool oversizedRow);
  // Rows of a planned file from `first` on, whose file could not be made:
  // their documents counted failed.
  void RecordPlannedRowsNotMade(const PlannedFile& file, std::size_t first);
  // Copies or files the source document `id` into the current folder; true when it stands.
  bool WritePlannedDocument(NOTEID id);
  // A size part about to store `document` that would pass the limit: the rest
  // goes to a new part. Only a misjudged estimate gets here.
  bool MakeRoomFor(const LNDocument& document);
  // Counts a filing towards the progress, and shows it now and then.
  void CountProgress();
  // The end: waits out a pause, finishes the last row, sets the progress to 100.
  void Finish();
  // Waits while the run is paused (pumping this thread's events now and
  // then) and returns the run state.
  std::int32_t WaitWhilePaused();
  // The check point: a pause or stop commits what is pending (and lets the
  // source's snapshot go) before it takes effect.
  std::int32_t CheckRunState();
  // Targets.
  bool SetupFirstTarget(QString& errorText);
  // Commits the current target, then makes a new one for `fileName` in
  // `folder` titled `title`, and notes the folder used.
  bool CreateTitledTarget(const QString& folder, const QString& fileName, const QString& title,
                          QString& errorText);
  // Commits the current target, then makes a new one for `fileName` in
  // `folder` (the next free name), titled for what it holds (`heldFolder`,
  // the Notes name, for one file per folder), and notes the folder used.
  bool CreateNamedTarget(const QString& folder, const QString& fileName, QString& errorText,
                         const QString& heldFolder = {});
  // The source's title and ACL, which every new file takes.
  void ReadSourceIdentity();
  // For the folder being processed (m_strFolderText): its own target in the
  // multiple-files mode.
  void PrepareFolderTarget();
  // A row for a folder whose target could not be created (its own, or a size
  // split's next part): its documents counted failed, the reason in its status.
  void RecordTargetNotMade(const QString& displayPath, bool copiedElsewhere);
  // Ends the current row with m_strTargetError as its reason.
  void EndRowWithTargetError();
  // The outcome's counts of documents, once the walk is over.
  void FinishOutcome();
  // Per folder and per document.
  void ProcessFolder(const FolderSnapshotItem& item);
  // Whether `document` is copied. For a size split it may first start a new
  // part (a new target, a new status row): the copy then goes there. False
  // with partNotMade_ set when that part could not be made.
  bool FilterDocument(const LNDocument& document);
  bool CheckTargetSize();
  // Ends the current size part: the next one is made, and the current row
  // goes on in a new row there. False with partNotMade_ set when it could not be made.
  bool StartNextPart();
  // Copies `document` (read from `source`) into the target's current folder,
  // or with one copy per target files the copy made earlier (`document` may
  // be null then): true when it stands.
  bool CopyDocument(NOTEID source, const LNDocument* document);
  bool HasCopyInTarget(NOTEID source) const;
  // A file holds one copy of a document, filed into each folder: by default,
  // and with copyPerFolder and oneCopy.
  bool OneCopyPerFile() const { return request_.options.oneCopy || !request_.options.copyPerFolder; }
  bool FilesCopyUnread(NOTEID source) const;
  void NoteCopied(const PendingCopy& copy);
  // A commit point of the current target.
  void CommitTarget();
  // Copies a lost transaction (a full disk) took with it are made again,
  // each committed on its own; those lost again are counted failed in the
  // current row instead of processed.
  void RecopyLostCopies(const std::vector<PendingCopy>& lost);
  void SetSourceBulkRead(bool on);
  // After a document the source could not give (`readFailure` its status):
  // true once another program has held the source locked through several
  // reads in a row, each waiting out the lock's time-out. The run then ends,
  // saying so.
  bool SourceHeldElsewhere(LNSTATUS readFailure);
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
  // Notes the folder the targets went to when the target folder's name had to be changed.
  void NoteTargetFolderUsed();

  // --- Inputs, fixed for the run.
  const SplitRequest& request_;
  CVelmoraNSFFileManager* source_;  // open source database and its session
  SplitFrontEnd frontEnd_;
  const std::atomic<std::int32_t>& state_;

  // --- The run's own.
  SplitResult result_;
  CSplitTarget target_;      // the file being written
  QString m_strFolderText;  // tree text of the item being processed
  QString displayPath_;     // its levels joined by "\"
  QString notesName_;       // the Notes name of the view or folder it stands for
  StatusRow m_currentRow = STATUSROW_NULL;
  StatusRowValues rowValues_;  // the current row's values: the run's own, never read back
  bool rowRunning_ = false;    // the current row still reads "Running"
  std::int32_t m_nTotal = 0;
  std::int32_t m_nDone = 0;
  CStatusRowStyler m_styler;
  QString sourceTitle_;               // the source's title, the base of the targets'
  int parts_ = 0;                     // files a size split has made or tried
  QString m_strTargetError;           // why the last target was not created
  bool partNotMade_ = false;          // a size split's next part could not be made: nothing more is copied
  std::vector<NOTEID> m_copiedNotes;  // source documents copied (new copies; one in several files repeats)
  std::string sourceFile_;                     // the source's file, watched while it is read
  std::array<std::int64_t, 4> sourceStamp_{};  // its inode, size and change time
  int lockedReads_ = 0;                        // reads in a row refused by another program's lock
  bool sourceHeld_ = false;                    // the run gave up on a source held locked
  PlanEstimate estimate_;                      // what a document adds to a size part
  SplitPace pace_;                             // progress over the plan's filings
  int shownPercent_ = -1;
};
