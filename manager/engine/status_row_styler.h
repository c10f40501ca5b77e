// CStatusRowStyler: the colours of the status row being written. The running
// row is yellow; when finished its status cell turns green (completed) or
// blue (stopped) and its data cells get back the colours the status cell had
// before the row was painted as running.
#pragma once

#include "manager/engine/status_grid.h"

#include <QList>

class CStatusRowStyler {
 public:
  CStatusRowStyler() { Reset(); }

  // No data columns, no status column, remembered colours -1.
  void Reset();
  void AddDataColumn(int column) { dataColumns_.append(column); }
  void SetStatusColumn(int column) { statusColumn_ = column; }
  const QList<int>& GetDataColumns() const { return dataColumns_; }
  int GetStatusColumn() const { return statusColumn_; }
  CellColors GetRemembered() const { return remembered_; }

  // `before`: the status cell's colours until now (a new row has the grid's
  // default ones); the data cells get them back when the row is finished.
  void PaintRunning(IStatusGrid& grid, StatusRow row, CellColors before = {});
  void PaintCompleted(IStatusGrid& grid, StatusRow row) const;
  void PaintStopped(IStatusGrid& grid, StatusRow row) const;
  void RestoreDataCells(IStatusGrid& grid, StatusRow row) const;

  static constexpr CellColors kRunning{GridColor::FromRgb(255, 255, 0), GridColor::FromRgb(0, 0, 0)};
  static constexpr CellColors kCompleted{GridColor::FromRgb(25, 150, 27),
                                         GridColor::FromRgb(255, 255, 255)};
  static constexpr CellColors kStopped{GridColor::FromRgb(37, 113, 235),
                                       GridColor::FromRgb(255, 255, 255)};

 private:
  QList<int> dataColumns_;
  int statusColumn_ = -1;
  CellColors remembered_;
  CellColors running_ = kRunning;
  CellColors completed_ = kCompleted;
  CellColors stopped_ = kStopped;
};
