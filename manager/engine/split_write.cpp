// CDlgSplitThread, writing a plan: each planned file made and titled, its rows
// one after the other, each document stored once in the file and filed into
// every folder of the file that lists it.
#include "manager/engine/split_run.h"
#include "manager/engine/status_rows.h"
#include "manager/notes/messages.h"
#include "manager/notes/notes_guard.h"

void CDlgSplitThread::WritePlan(const SplitPlan& plan) {
  pace_.Start(plan.filings);
  if (frontEnd_.progress != nullptr) frontEnd_.progress->SetPace(pace_.Text());
  for (std::size_t i = 0; i < plan.files.size(); ++i) {
    if (CheckRunState() != RUN_STATE_RUNNING) break;
    if (!WritePlannedFile(plan.files[i], i == 0)) break;
  }
  // The pace shown last is at most half a second old: the end says the whole run.
  if (frontEnd_.progress != nullptr) frontEnd_.progress->SetPace(pace_.Text());
}

bool CDlgSplitThread::WritePlannedFile(const PlannedFile& file, bool firstFile) {
  const ST_SPLIT_OPTIONS& options = request_.options;
  // After a size part that could not be made, no later part is tried: its
  // reason stands for them (a full disk does not empty itself).
  if (!partNotMade_) {
    QString errorText;
    const bool made = options.operation == SPLIT_BY_SIZE
                          ? CreateNamedTarget(options.targetFolder, file.fileName, errorText)
                          : CreateTitledTarget(options.targetFolder, file.fileName, file.title, errorText);
    if (!made) {
      if (firstFile && options.operation != SPLIT_FOLDERS_MULTIPLE) {
        result_.outcome.firstTargetFailed = true;
        if (frontEnd_.messages != nullptr) frontEnd_.messages->ShowMessage(errorText);
        return false;
      }
      m_strTargetError = errorText;
      ++result_.outcome.targetsNotMade;
      if (options.operation == SPLIT_BY_SIZE) {
        partNotMade_ = true;
        if (frontEnd_.messages != nullptr) frontEnd_.messages->ShowMessage(errorText);
      }
    }
  }
  if (!target_.IsOpen() || partNotMade_) {
    RecordPlannedRowsNotMade(file, 0);
    return true;
  }
  // The one document larger than the limit is stored under the first row that lists it.
  bool oversizedRow = file.oversized;
  for (std::size_t i = 0; i < file.rows.size(); ++i) {
    if (CheckRunState() != RUN_STATE_RUNNING) return false;
    // A part a misjudged estimate asked for could not be made: nothing more has a file.
    if (partNotMade_) {
      RecordPlannedRowsNotMade(file, i);
      return true;
    }
    const PlannedRow& row = file.rows[i];
    WritePlannedRow(row, oversizedRow && !row.documents.empty());
    if (!row.documents.empty()) oversizedRow = false;
    CommitTarget();
  }
  return true;
}

void CDlgSplitThread::RecordPlannedRowsNotMade(const PlannedFile& file, std::size_t first) {
  for (std::size_t i = first; i < file.rows.size(); ++i) {
    const PlannedRow& row = file.rows[i];
    FinishCurrentRow();
    const auto failed = static_cast<std::int32_t>(row.documents.size());
    result_.outcome.failedItems += failed;
    pace_.Count(failed);
    if (frontEnd_.statusGrid == nullptr) continue;
    StatusRowValues values;
    values.nsfName = target_.Path();
    values.folderName = row.displayPath;
    values.itemCount = row.itemCount;
    values.filtered = row.filtered;
    values.failed = failed;
    StartRow(values);
    EndRowWithTargetError();
  }
  CountProgress();
}

void CDlgSplitThread::WritePlannedRow(const PlannedRow& row, bool oversizedRow) {
  FinishCurrentRow();
  displayPath_ = row.displayPath;
  notesName_ = row.notesName;
  if (frontEnd_.statusText != nullptr) frontEnd_.statusText->SetWindowText(row.displayPath);
  if (frontEnd_.statusGrid != nullptr) {
    StatusRowValues values{target_.Path(), row.displayPath, row.itemCount};
    values.filtered = row.filtered;
    StartRow(values);
  }
  // Made in the target even when the source's cannot be copied, as the user ticked it.
  QString dropped;
  target_.OpenFolder(row.notesName, dropped);
  if (!row.notCopied.isEmpty()) {
    MarkFolderNotCopied(row.notCopied);
    return;
  }
  const std::size_t count = row.documents.size();
  for (std::size_t i = 0; i < count; ++i) {
    if (CheckRunState() != RUN_STATE_RUNNING) {
      if (sourceHeld_) {
        // The source is held by another program: the rest of the row is not copied.
        for (; i < count; ++i) {
          IncrementCount(STATUS_COL_FAILED);
          ++result_.outcome.failedItems;
        }
      }
      break;
    }
    FollowSourceChanges();
    const bool ok = WritePlannedDocument(row.documents[i]);
    IncrementCount(ok ? STATUS_COL_PROCESSED : STATUS_COL_FAILED);
    if (!ok) ++result_.outcome.failedItems;
    pace_.Count(1);
    CountProgress();
    if (partNotMade_) {
      // A part the limit asked for could not be made: the rest has no file to go to.
      for (++i; i < count; ++i) {
        IncrementCount(STATUS_COL_FAILED);
        ++result_.outcome.failedItems;
      }
      EndRowWithTargetError();
      return;
    }
  }
  if (oversizedRow && rowRunning_ && frontEnd_.statusGrid != nullptr && state_.load() == RUN_STATE_RUNNING) {
    FinishStatusRow(*frontEnd_.statusGrid, m_currentRow, RUN_STATE_RUNNING, m_styler);
    frontEnd_.statusGrid->SetCellValue(m_currentRow, STATUS_COL_STATUS, QString(kStatusOversized));
    rowRunning_ = false;
  }
}

bool CDlgSplitThread::WritePlannedDocument(NOTEID id) {
  if (HasCopyInTarget(id)) return CopyDocument(id, nullptr);
  LNDocument document;
  QString readError;
  LNSTATUS readFailure = LNNOERROR;
  LNDatabase& source = source_->m_database;
  // Left unopened: the copy takes its content from the source file itself.
  NotesGuard(readError, readFailure, [&] { return source.GetDocument(id, &document); });
  bool ok = false;
  if (document.IsNull() || readFailure != LNNOERROR) {
    SourceHeldElsewhere(readFailure);
  } else {
    lockedReads_ = 0;
    ok = MakeRoomFor(document) && CopyDocument(id, &document);
  }
  QString dropped;
  if (!document.IsNull()) NotesGuard(dropped, [&] { return document.Close(); });
  return ok;
}

bool CDlgSplitThread::MakeRoomFor(const LNDocument& document) {
  const ST_SPLIT_OPTIONS& options = request_.options;
  if (options.operation != SPLIT_BY_SIZE || !target_.HoldsCopies()) return true;
  LNINT64 bytes = 0;
  QString dropped;
  NotesGuard(dropped, [&] { return document.GetStoredSize(&bytes); });
  if (target_.Below(options.sizeLimit - estimate_.Document(bytes) - estimate_.perFiling)) return true;
  // The rest of the planned file goes to a new part, with its own row.
  return StartNextPart();
}

void CDlgSplitThread::CountProgress() {
  if (frontEnd_.progress == nullptr) return;
  if (const int percent = pace_.Percent(); percent != shownPercent_) {
    shownPercent_ = percent;
    frontEnd_.progress->SetPos(percent);
  }
  if (pace_.Due()) frontEnd_.progress->SetPace(pace_.Text());
}
