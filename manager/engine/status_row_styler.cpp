/*
 * Paints one status row at a time through the grid it is handed: PaintRunning stores the colours
 * to go back to, PaintCompleted or PaintStopped recolours the status cell, and RestoreDataCells
 * applies the stored ones. Only one set is remembered, so a second PaintRunning replaces the first
 * row's.
 */
#include "manager/engine/status_row_styler.h"

void CStatusRowStyler::Reset() {
  dataColumns_.clear();
  statusColumn_ = -1;
  remembered_ = CellColors{};
  running_ = kRunning;
  completed_ = kCompleted;
  stopped_ = kStopped;
}

void CStatusRowStyler::PaintRunning(IStatusGrid& grid, StatusRow row, CellColors before) {
  remembered_ = before;
  grid.SetCellColors(row, statusColumn_, running_);
  for (const int column : dataColumns_) grid.SetCellColors(row, column, running_);
}

void CStatusRowStyler::PaintCompleted(IStatusGrid& grid, StatusRow row) const {
  if (statusColumn_ != -1) grid.SetCellColors(row, statusColumn_, completed_);
}

void CStatusRowStyler::PaintStopped(IStatusGrid& grid, StatusRow row) const {
  if (statusColumn_ != -1) grid.SetCellColors(row, statusColumn_, stopped_);
}

void CStatusRowStyler::RestoreDataCells(IStatusGrid& grid, StatusRow row) const {
  for (const int column : dataColumns_) grid.SetCellColors(row, column, remembered_);
}
