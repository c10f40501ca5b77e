// The rows of the engine's status grid as StatusRowSeen records, in grid order.
#pragma once

#include "manager/engine/status_grid_model.h"
#include "manager/engine/status_rows.h"
#include "tests/support/status_row_seen.h"

inline QList<StatusRowSeen> ReadGridStatusRows(const CStatusGridModel& grid) {
  QList<StatusRowSeen> rows;
  for (const StatusRow row : grid.GetRows()) {
    // toInt gives 0 for a cell with nothing convertible in it, so an unset count reads back as 0.
    auto count = [&](int column) { return grid.GetCellValue(row, column).toInt(); };
    // Filled by position: the four counts are all int, so two of them swapped here would still
    // compile and show up as wrong numbers.
    rows.append({grid.GetCellValue(row, STATUS_COL_NSF_NAME).toString(),
                 grid.GetCellValue(row, STATUS_COL_FOLDER_NAME).toString(),
                 count(STATUS_COL_ITEM_COUNT), count(STATUS_COL_PROCESSED),
                 count(STATUS_COL_FILTERED), count(STATUS_COL_FAILED),
                 grid.GetCellValue(row, STATUS_COL_STATUS).toString()});
  }
  return rows;
}
