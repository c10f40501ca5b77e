// CDlgSplitThread, the targets: the first one at the start of the run, one per
// folder for the multiple-files mode, and a new part whenever a size split's
// current file has reached the limit.
#include "manager/engine/file_system.h"
#include "manager/engine/split_run.h"
#include "manager/engine/status_rows.h"
#include "manager/engine/target_database.h"
#include "manager/engine/target_names.h"
#include "manager/notes/messages.h"
#include "manager/notes/notes_guard.h"

#include <QFileInfo>

bool CDlgSplitThread::SetupFirstTarget(QString& errorText) {
  if (!QFileInfo::exists(m_strSamplePath)) {
    errorText = kMsgSampleMissing;
    return false;
  }
  if (request_.options.operation == SPLIT_FOLDERS_MULTIPLE) return true;
  return CreateNamedTarget(request_.options.targetFolder, request_.options.sourceFileName, errorText);
}

bool CDlgSplitThread::CreateNamedTarget(const QString& folder, const QString& fileName,
                                        QString& errorText) {
  // Creation claims the name atomically; a failure with the name now taken
  // lost it to another writer. Bounded, so that a folder that keeps filling
  // up cannot hold the run.
  constexpr int kClaimAttempts = 100;
  for (int attempt = 1;; ++attempt) {
    m_strTargetPath = GetUniqueTargetPath(folder, fileName);
    RecreateTargetManager();
    if (CreateTarget(errorText)) {
      // Named only once a file is there: nothing was written to a folder that failed.
      NoteTargetFolderUsed();
      return true;
    }
    if (attempt == kClaimAttempts || !QFileInfo::exists(m_strTargetPath)) return false;
  }
}

bool CDlgSplitThread::CreateTarget(QString& errorText) {
  QString reason;
  if (CreateTargetDatabase(*m_pTarget, m_strSamplePath, m_strTargetPath, reason)) {
    // Only this run writes the new file: locked for it alone, written in batches.
    LNDatabase& target = m_pTarget->m_database;
    NotesGuard(reason, [&] { return target.SetBulkMode(LNBulkMode::Write, CopyBatch::TargetLimits()); });
    batch_.Start(target);
    openPartPath_ = m_strTargetPath;
    return true;
  }
  // A file system without room for the sample's copy and its journal
  // fails as any write error does: say what it is.
  const std::int64_t free = GetFreeSpace64(QFileInfo(m_strTargetPath).path());
  if (free >= 0 && free < 2 * GetFileSize64(m_strSamplePath)) reason = kMsgDiskFull;
  errorText = QString(kMsgCannotCreateTarget).arg(m_strTargetPath, reason);
  return false;
}

void CDlgSplitThread::NoteTargetFolderUsed() {
  if (!result_.targetFolderUsed.isEmpty()) return;
  const QString used = QFileInfo(m_strTargetPath).path();
  if (TargetFolderRenamed(request_.options.targetFolder, used)) result_.targetFolderUsed = used;
}

void CDlgSplitThread::RecreateTargetManager() {
  CommitTarget();
  copiesInTarget_.clear();
  openPartPath_.clear();
  m_pTarget.reset();
  LNNotesSession* session = source_ != nullptr ? source_->m_pSession : nullptr;
  m_pTarget = std::make_unique<CVelmoraNSFFileManager>(session);
}

void CDlgSplitThread::PrepareFolderTarget() {
  const ST_SPLIT_OPTIONS& options = request_.options;
  if (options.operation != SPLIT_FOLDERS_MULTIPLE) return;
  const QString name = m_strFolderText + QStringLiteral("_") + options.sourceFileName;
  m_strTargetError.clear();
  // Shown in the folder's row when the file cannot be made (RecordTargetNotMade).
  CreateNamedTarget(options.targetFolder, name, m_strTargetError);
}

bool CDlgSplitThread::TargetBelow(std::int64_t limit) const {
  // The open part: what its file holds once the pending copies are written.
  if (m_pTarget && m_pTarget->m_database.IsOpen() && m_strTargetPath == openPartPath_) {
    bool below = false;
    QString dropped;
    const LNDatabase& target = m_pTarget->m_database;
    if (NotesGuard(dropped, [&] { return target.IsFileSizeBelow(limit, &below); })) return below;
  }
  return GetFileSize64(m_strTargetPath) < limit;
}

bool CDlgSplitThread::CheckTargetSize() {
  const ST_SPLIT_OPTIONS& options = request_.options;
  if (options.operation != SPLIT_BY_SIZE) return true;
  if (TargetBelow(options.sizeLimit)) return true;

  QString errorText;
  if (!CreateNamedTarget(options.targetFolder, options.sourceFileName, errorText)) {
    ++result_.outcome.targetsNotMade;
    partNotMade_ = true;
    m_strTargetError = errorText;
    if (frontEnd_.messages != nullptr) frontEnd_.messages->ShowMessage(errorText);
    return false;
  }

  const QString displayPath = DisplayPath();
  std::int32_t remaining = 0;
  IStatusGrid* grid = frontEnd_.statusGrid;
  if (grid != nullptr && m_currentRow != STATUSROW_NULL) {
    remaining =
        rowValues_.itemCount - rowValues_.processed - rowValues_.filtered - rowValues_.failed;
    grid->SetCellValue(m_currentRow, STATUS_COL_STATUS, QString::fromLatin1(kStatusCompleted));
    m_styler.PaintCompleted(*grid, m_currentRow);
    m_styler.RestoreDataCells(*grid, m_currentRow);
  }
  m_currentRow = STATUSROW_NULL;
  rowRunning_ = false;
  if (grid != nullptr) StartRow({m_strTargetPath, displayPath, remaining});
  CreateTargetFolder(*m_pTarget, notesName_, errorText);
  return true;
}
