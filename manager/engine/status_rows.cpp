#include "manager/engine/status_rows.h"

#include "manager/engine/split_options.h"

#include <limits>

QStringList StatusColumnTitles() {
  QStringList titles;
  for (const char* title : kStatusColumnTitles) titles.append(QString::fromLatin1(title));
  return titles;
}

void PrepareStatusRowStyler(CStatusRowStyler& styler) {
  styler.Reset();
  for (int column = STATUS_COL_NSF_NAME; column <= STATUS_COL_FAILED; ++column)
    styler.AddDataColumn(column);
  styler.SetStatusColumn(STATUS_COL_STATUS);
}

StatusRow CreateStatusRow(IStatusGrid& grid, const StatusRowValues& values, CStatusRowStyler& styler) {
  const StatusRow row = grid.CreateRow(grid.GetColumnCount());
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
  styler.PaintRunning(grid, row);
  return row;
}

void FinishCurrentRow(IStatusGrid& grid, StatusRow& currentRow, std::int32_t runState,
                      const CStatusRowStyler& styler) {
  if (currentRow == STATUSROW_NULL) return;
  const QString status = grid.GetCellValue(currentRow, STATUS_COL_STATUS).toString().trimmed().toLower();
  if (status != QLatin1String("running")) return;
  if (runState == RUN_STATE_STOP) {
    grid.SetCellValue(currentRow, STATUS_COL_STATUS, QString(kMsgStopped));
    styler.PaintStopped(grid, currentRow);
  } else {
    grid.SetCellValue(currentRow, STATUS_COL_STATUS, QString::fromLatin1(kStatusCompleted));
    styler.PaintCompleted(grid, currentRow);
  }
  styler.RestoreDataCells(grid, currentRow);
  currentRow = STATUSROW_NULL;
}

void EndRowWithReason(IStatusGrid& grid, StatusRow row, const QString& reason,
                      const CStatusRowStyler& styler) {
  if (row == STATUSROW_NULL) return;
  grid.SetCellValue(row, STATUS_COL_STATUS, reason);
  styler.PaintStopped(grid, row);
  styler.RestoreDataCells(grid, row);
}

std::int32_t ReadStatusCount(const IStatusGrid& grid, StatusRow row, int column) {
  if (row == STATUSROW_NULL) return 0;
  return grid.GetCellValue(row, column).toInt();
}

void IncrementStatusCount(IStatusGrid& grid, StatusRow row, int column) {
  if (row == STATUSROW_NULL) return;
  const std::int32_t count = ReadStatusCount(grid, row, column);
  if (count < std::numeric_limits<std::int32_t>::max()) grid.SetCellValue(row, column, QVariant(count + 1));
}
