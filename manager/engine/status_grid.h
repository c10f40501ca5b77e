// IStatusGrid: the status grid as the engine writes it, and the row-handle
// type it uses (cell colours are the kit grid's GridColor and CellColors).
//
// Write-only: the run keeps its rows' values itself and never reads them
// back. A row is an opaque handle (0 = none) to a row object the grid owns; a
// new row takes values before it is appended. The window's front end
// implements this by queueing each call for the user-interface thread, which
// applies the queue at a steady rate (no caller waits); CStatusGridModel
// serves it from a kit grid model, the window's or its own.
// A row or cell index that does not exist is ignored.
#pragma once

#include "platform/kit/grid_color.h"

#include <QString>
#include <QVariant>
#include <QtGlobal>

using StatusRow = quintptr;
constexpr StatusRow STATUSROW_NULL = 0;

class IStatusGrid {
 public:
  virtual ~IStatusGrid() = default;

  // A new row of `cellCount` empty cells, not yet shown; STATUSROW_NULL when
  // none can be made.
  virtual StatusRow CreateRow(int cellCount) = 0;
  // Cell values are a QString or a 32-bit int. Setting redraws the cell.
  virtual void SetCellValue(StatusRow row, int cell, const QVariant& value) = 0;
  // Adds a created row at the end without redrawing the grid.
  virtual void AppendRow(StatusRow row) = 0;
  virtual void AdjustLayout() = 0;
  virtual void EnsureRowVisible(StatusRow row) = 0;
  // Gives a cell its background and text colour and redraws it.
  virtual void SetCellColors(StatusRow row, int cell, CellColors colors) = 0;
};
