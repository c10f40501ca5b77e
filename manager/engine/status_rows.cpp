#include "manager/engine/status_rows.h"

#include "manager/engine/shown_text.h"
#include "manager/engine/split_options.h"

#include <QCoreApplication>

QStringList StatusColumnTitles() {
  QStringList titles;
  for (const char* title : kStatusColumnTitles) titles.append(QString::fromLatin1(title));
  return titles;
}

QStringList ShownStatusColumnTitles() {
  QStringList titles;
  for (const char* title : kStatusColumnTitles)
    titles.append(QCoreApplication::translate("Messages", title));
  return titles;
}

QString ShownStatus(const QString& status) {
  return ShownText(status, {kStatusTargetNotCreated, kMsgCannotCreateTarget, kStatusFolderNotRead,
                            kMsgFolderFillFailed});
}

void PrepareStatusRowStyler(CStatusRowStyler& styler) {
  styler.Reset();
  // Relies on the data columns being numbered without gaps; one placed after STATUS_COL_FAILED
  // would not be painted.
  for (int column = STATUS_COL_NSF_NAME; column <= STATUS_COL_FAILED; ++column)
    styler.AddDataColumn(column);
  styler.SetStatusColumn(STATUS_COL_STATUS);
}

StatusRow CreateStatusRow(IStatusGrid& grid, const StatusRowValues& values, CStatusRowStyler& styler) {
  const StatusRow row = grid.CreateRow(STATUS_COLUMN_COUNT);
  if (row == STATUSROW_NULL) return STATUSROW_NULL;
  grid.SetCellValue(row, STATUS_COL_NSF_NAME, values.nsfName);
  grid.SetCellValue(row, STATUS_COL_FOLDER_NAME, values.folderName);
  grid.SetCellValue(row, STATUS_COL_ITEM_COUNT, QVariant(values.itemCount));
  grid.SetCellValue(row, STATUS_COL_PROCESSED, QVariant(values.processed));
  grid.SetCellValue(row, STATUS_COL_FILTERED, QVariant(values.filtered));
  grid.SetCellValue(row, STATUS_COL_FAILED, QVariant(values.failed));
  grid.SetCellValue(row, STATUS_COL_STATUS, QString::fromLatin1(kStatusRunning));
  grid.AppendRow(row);
  grid.AdjustLayout();
  grid.EnsureRowVisible(row);
  // No earlier colours are passed, so the data cells later return to the default ones.
  styler.PaintRunning(grid, row);
  return row;
}

void FinishStatusRow(IStatusGrid& grid, StatusRow row, std::int32_t runState,
                     const CStatusRowStyler& styler) {
  if (row == STATUSROW_NULL) return;
  // Every other run state ends as completed; a row that ends for another reason needs
  // EndRowWithReason.
  if (runState == RUN_STATE_STOP) {
    grid.SetCellValue(row, STATUS_COL_STATUS, QString(kMsgStopped));
    styler.PaintStopped(grid, row);
  } else {
    grid.SetCellValue(row, STATUS_COL_STATUS, QString::fromLatin1(kStatusCompleted));
    styler.PaintCompleted(grid, row);
  }
  styler.RestoreDataCells(grid, row);
}

void EndRowWithReason(IStatusGrid& grid, StatusRow row, const QString& reason,
                      const CStatusRowStyler& styler) {
  if (row == STATUSROW_NULL) return;
  grid.SetCellValue(row, STATUS_COL_STATUS, reason);
  styler.PaintStopped(grid, row);
  styler.RestoreDataCells(grid, row);
}
