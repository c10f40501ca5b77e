// CDlgSplitThread, the targets: the first one at the start of the run, one per
// folder for the multiple-files mode, and a new part whenever a size split's
// current file has reached the limit.
#include "manager/engine/split_run.h"
#include "manager/engine/status_rows.h"
#include "manager/engine/target_names.h"
#include "manager/engine/target_title.h"
#include "manager/notes/messages.h"
#include "manager/notes/notes_guard.h"
#include "manager/notes/notes_text.h"

#include <QFileInfo>

bool CDlgSplitThread::SetupFirstTarget(QString& errorText) {
  if (!QFileInfo::exists(target_.SamplePath())) {
    errorText = kMsgSampleMissing;
    return false;
  }
  if (request_.options.operation == SPLIT_FOLDERS_MULTIPLE) return true;
  return CreateNamedTarget(request_.options.targetFolder, request_.options.sourceFileName, errorText);
}

void CDlgSplitThread::ReadSourceIdentity() {
  std::vector<LNAclEntry> acl;
  QString dropped;
  LNDatabase& source = source_->m_database;
  NotesGuard(dropped, [&] { sourceTitle_ = LNStringToText(source.GetTitle()); });
  // An ACL that cannot be read gives nobody access: never wider than the source's.
  if (!NotesGuard(dropped, [&] { return source.GetAcl(&acl); }))
    acl = {LNAclEntry{"-Default-", LNACCESSLEVEL_NOACCESS}};
  target_.SetAcl(std::move(acl));
}

bool CDlgSplitThread::CreateNamedTarget(const QString& folder, const QString& fileName,
                                        QString& errorText, const QString& heldFolder) {
  if (request_.options.operation == SPLIT_BY_SIZE) ++parts_;
  return CreateTitledTarget(folder, fileName, TargetTitle(sourceTitle_, request_.options, parts_, heldFolder),
                            errorText);
}

bool CDlgSplitThread::CreateTitledTarget(const QString& folder, const QString& fileName, const QString& title,
                                         QString& errorText) {
  CommitTarget();
  if (!target_.Create(folder, fileName, title, errorText)) return false;
  // Named only once a file is there: nothing was written to a folder that failed.
  NoteTargetFolderUsed();
  return true;
}

void CDlgSplitThread::NoteTargetFolderUsed() {
  if (!result_.targetFolderUsed.isEmpty()) return;
  const QString used = QFileInfo(target_.Path()).path();
  if (TargetFolderRenamed(request_.options.targetFolder, used)) result_.targetFolderUsed = used;
}

void CDlgSplitThread::PrepareFolderTarget() {
  const ST_SPLIT_OPTIONS& options = request_.options;
  if (options.operation != SPLIT_FOLDERS_MULTIPLE) return;
  const QString name = m_strFolderText + QStringLiteral("_") + options.sourceFileName;
  m_strTargetError.clear();
  // Shown in the folder's row when the file cannot be made (RecordTargetNotMade).
  CreateNamedTarget(options.targetFolder, name, m_strTargetError, notesName_);
}

bool CDlgSplitThread::CheckTargetSize() {
  const ST_SPLIT_OPTIONS& options = request_.options;
  if (options.operation != SPLIT_BY_SIZE) return true;
  if (target_.Below(options.sizeLimit)) return true;
  return StartNextPart();
}

bool CDlgSplitThread::StartNextPart() {
  const ST_SPLIT_OPTIONS& options = request_.options;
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
  if (grid != nullptr) StartRow({target_.Path(), displayPath, remaining});
  target_.OpenFolder(notesName_, errorText);
  return true;
}
