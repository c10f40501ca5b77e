// IStatusGrid: the status grid as the engine writes it, and the colour and
// row-handle types it uses.
//
// A row is an opaque handle (0 = none) to a row object the grid owns; a new
// row takes values before it is appended. The GUI's grid implements this by
// handing each call to the user-interface thread and waiting;
// CStatusGridModel keeps the grid in memory for the command line and tests.
// A row or cell index that does not exist is ignored by setters and reads as
// an empty value or the default colours.
#pragma once

#include <QString>
#include <QVariant>
#include <QtGlobal>

#include <cstdint>

using StatusRow = quintptr;
constexpr StatusRow STATUSROW_NULL = 0;

// A colour as red, green and blue, or -1 for the grid's own colour.
struct GridColor {
  std::int32_t value = -1;  // 0xRRGGBB, or -1

  static constexpr GridColor FromRgb(int red, int green, int blue) {
    return GridColor{(red & 0xFF) << 16 | (green & 0xFF) << 8 | (blue & 0xFF)};
  }
  constexpr bool IsDefault() const { return value < 0; }
  constexpr int Red() const { return IsDefault() ? -1 : value >> 16 & 0xFF; }
  constexpr int Green() const { return IsDefault() ? -1 : value >> 8 & 0xFF; }
  constexpr int Blue() const { return IsDefault() ? -1 : value & 0xFF; }
  friend constexpr bool operator==(GridColor, GridColor) = default;
};

struct CellColors {
  GridColor background;
  GridColor text;
  friend constexpr bool operator==(const CellColors&, const CellColors&) = default;
};

class IStatusGrid {
 public:
  virtual ~IStatusGrid() = default;

  virtual int GetColumnCount() const = 0;
  // A new row of `cellCount` empty cells, not yet shown; STATUSROW_NULL when
  // none can be made.
  virtual StatusRow CreateRow(int cellCount) = 0;
  // Cell values are a QString or a 32-bit int. Setting redraws the cell.
  virtual void SetCellValue(StatusRow row, int cell, const QVariant& value) = 0;
  virtual QVariant GetCellValue(StatusRow row, int cell) const = 0;
  // Adds a created row at the end without redrawing the grid.
  virtual void AppendRow(StatusRow row) = 0;
  virtual void AdjustLayout() = 0;
  virtual void EnsureRowVisible(StatusRow row) = 0;
  // Gives a cell its background and text colour and redraws it.
  virtual void SetCellColors(StatusRow row, int cell, CellColors colors) = 0;
  virtual CellColors GetCellColors(StatusRow row, int cell) const = 0;
};
