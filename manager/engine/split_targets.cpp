// CDlgSplitThread, the targets: the first one at the start of the run, one per
// folder for the multiple-files mode, and a new part whenever a size split's
// current file has reached the limit.
#include "manager/engine/file_system.h"
#include "manager/engine/split_dialog.h"
#include "manager/engine/status_rows.h"
#include "manager/engine/target_database.h"
#include "manager/engine/target_names.h"
#include "manager/notes/folder_tree_paths.h"
#include "manager/notes/messages.h"

#include <QFileInfo>

bool CDlgSplitThread::SetupFirstTarget(QString& errorText) {
  if (!QFileInfo::exists(m_strSamplePath)) {
    errorText = kMsgSampleMissing;
    return false;
  }
  if (m_job.options->operation == SPLIT_FOLDERS_MULTIPLE) return true;
  m_strTargetPath = GetUniqueTargetPath(m_job.options->targetFolder, m_job.options->sourceFileName);
  RecreateTargetManager();
  return CreateTargetDatabase(*m_pTarget, m_strSamplePath, m_strTargetPath, errorText);
}

void CDlgSplitThread::RecreateTargetManager() {
  m_pTarget.reset();
  LNNotesSession* session = m_job.source != nullptr ? m_job.source->m_pSession : nullptr;
  m_pTarget = std::make_unique<CVelmoraNSFFileManager>(session);
}

void CDlgSplitThread::PrepareFolderTarget(TreeItem item) {
  m_strFolderPath = GetItemPath(*m_job.folderTree, item);
  m_strFolderText = m_job.folderTree->GetItemText(item);
  const ST_SPLIT_OPTIONS& options = *m_job.options;
  if (options.operation != SPLIT_FOLDERS_MULTIPLE) return;
  const QString name = m_strFolderText + QStringLiteral("_") + options.sourceFileName;
  m_strTargetPath = GetUniqueTargetPath(options.targetFolder, name);
  RecreateTargetManager();
  QString dropped;
  CreateTargetDatabase(*m_pTarget, m_strSamplePath, m_strTargetPath, dropped);
}

bool CDlgSplitThread::CheckTargetSize() {
  const ST_SPLIT_OPTIONS& options = *m_job.options;
  if (options.operation != SPLIT_BY_SIZE) return true;
  if (GetFileSize64(m_strTargetPath) < options.sizeLimit) return true;

  QString errorText;
  m_strTargetPath = GetUniqueTargetPath(options.targetFolder, options.sourceFileName);
  RecreateTargetManager();
  if (!CreateTargetDatabase(*m_pTarget, m_strSamplePath, m_strTargetPath, errorText)) {
    if (m_job.messages != nullptr) m_job.messages->ShowMessage(errorText);
    return false;
  }

  const QString displayPath = DisplayPath();
  std::int32_t remaining = 0;
  IStatusGrid* grid = m_job.statusGrid;
  if (grid != nullptr && m_currentRow != STATUSROW_NULL) {
    remaining = ReadStatusCount(*grid, m_currentRow, STATUS_COL_ITEM_COUNT) -
                ReadStatusCount(*grid, m_currentRow, STATUS_COL_PROCESSED) -
                ReadStatusCount(*grid, m_currentRow, STATUS_COL_FILTERED) -
                ReadStatusCount(*grid, m_currentRow, STATUS_COL_FAILED);
    grid->SetCellValue(m_currentRow, STATUS_COL_STATUS, QString::fromLatin1(kStatusCompleted));
    m_styler.PaintCompleted(*grid, m_currentRow);
    m_styler.RestoreDataCells(*grid, m_currentRow);
  }
  m_currentRow = STATUSROW_NULL;
  if (grid != nullptr) {
    StatusRowValues values;
    values.nsfName = m_strTargetPath;
    values.folderName = displayPath;
    values.itemCount = remaining;
    m_currentRow = CreateStatusRow(*grid, values, m_styler);
  }
  CreateTargetFolder(*m_pTarget, displayPath, errorText);
  return true;
}
