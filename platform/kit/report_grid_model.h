// CReportGridModel: the rows of a report grid, grouped and sorted, as a Qt
// item model. The widget CReportGrid is a view over it, and the engine's
// status grid writes into it, so grouping and sorting live here only.
//
// Rows are addressed by handles that are never reused (0 = none). A row is
// created with a fixed number of cells, takes values and colours, and shows
// once appended. Cells hold a QString, a 32-bit int or a QDateTime/QDate;
// "the row's index" is its place in append order.
//
// Grouping by a column puts every row under a heading row that shows the
// row's value of that column; without grouping the rows are top level.
// Groups stand in the order of their first append, rows in append order,
// until sort() orders the rows of each group by a column (and the groups by
// their value when the column is the group column). An appended row takes
// its sorted place; a later change of a value does not move its row, except
// a change of the group value, which moves the row to its new group.
//
// Repaint rate: by default every cell change emits dataChanged at once. With
// SetChangeInterval(ms > 0) cell changes only mark their row, and the marked
// rows are announced together at most once per interval (and at once by
// FlushChanges or AdjustLayout), so a worker that updates a row per document
// costs the view one repaint per interval instead of one per cell.
//
// Threads: the model is used on the thread it lives on. Without a view (the
// command line) another thread may drive it as long as no one else touches
// it at the same time; with batching on, only its own thread may.
#pragma once

#include "platform/kit/grid_color.h"

#include <QAbstractItemModel>
#include <QHash>
#include <QList>
#include <QSet>
#include <QStringList>
#include <QTimer>
#include <QVariant>

#include <cstdint>
#include <unordered_map>
#include <vector>

using GridRowId = quintptr;
constexpr GridRowId GRIDROW_NULL = 0;

// One row as the grid shows it: a group heading (with its group's value), or
// a data row (with its handle and cells).
struct GridDisplayRow {
  bool groupHeading = false;
  QVariant groupValue;
  GridRowId row = GRIDROW_NULL;
  QList<QVariant> cells;
};

class CReportGridModel : public QAbstractItemModel {
  Q_OBJECT

 public:
  explicit CReportGridModel(QObject* parent = nullptr);

  // Adds a column at the end and returns its index.
  int InsertColumn(const QString& title);
  int GetColumnCount() const { return static_cast<int>(titles_.size()); }
  QString GetColumnTitle(int column) const;

  // A new row of `cellCount` empty cells, not shown yet.
  GridRowId CreateRow(int cellCount);
  // Shows a created row; a second append does nothing.
  void AppendRow(GridRowId row);
  // Creates a row with one cell per column, fills it and appends it.
  GridRowId AddRow(const QList<QVariant>& values);
  void RemoveRows(const QList<GridRowId>& rows);
  void RemoveAllRows();

  // Setters ignore an unknown row or a cell index outside the row.
  void SetCellValue(GridRowId row, int cell, const QVariant& value);
  QVariant GetCellValue(GridRowId row, int cell) const;
  void SetCellColors(GridRowId row, int cell, CellColors colors);
  CellColors GetCellColors(GridRowId row, int cell) const;

  // The appended rows in append order.
  QList<GridRowId> GetRows() const;
  int GetRowCount() const { return static_cast<int>(appended_); }

  // -1: no grouping.
  void SetGroupColumn(int column);
  int GetGroupColumn() const { return groupColumn_; }
  int GetSortColumn() const { return sortColumn_; }  // -1: append order
  Qt::SortOrder GetSortOrder() const { return sortOrder_; }

  // Every row in display order, each group's heading before its rows.
  QList<GridDisplayRow> GetDisplayRows() const;

  // Asks the views to scroll the row into view (opening its group).
  void EnsureRowVisible(GridRowId row);
  GridRowId GetVisibleRow() const { return visibleRow_; }
  // Announces pending cell changes and asks the views to lay out again;
  // called after a batch of appends.
  void AdjustLayout();

  // 0 (the default): announce each cell change at once.
  void SetChangeInterval(int milliseconds);
  void FlushChanges();

  QModelIndex IndexOf(GridRowId row, int column = 0) const;
  GridRowId RowAt(const QModelIndex& index) const;  // 0 for a heading
  bool IsGroupHeading(const QModelIndex& index) const;

  // QAbstractItemModel
  QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
  QModelIndex parent(const QModelIndex& child) const override;
  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  // Column -1 restores append order.
  void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

 signals:
  void RowVisibleRequested(const QModelIndex& index);
  void LayoutAdjustRequested();

 private:
  struct Row {
    std::vector<QVariant> values;
    std::vector<CellColors> colors;
    std::uint64_t seq = 0;  // append order; 0 while not appended
    quintptr group = 0;
    int pos = 0;  // place in its group
  };
  struct Group {
    quintptr id = 0;
    QString key;
    QVariant value;
    std::uint64_t firstSeq = 0;
    std::vector<GridRowId> rows;
  };

  bool Grouped() const { return groupColumn_ >= 0 && groupColumn_ < GetColumnCount(); }
  QString KeyOf(const Row& row) const;
  bool RowBefore(GridRowId a, GridRowId b) const;
  bool GroupBefore(const Group& a, const Group& b) const;
  QModelIndex GroupIndex(quintptr group) const;  // invalid without grouping
  void Attach(GridRowId id);                     // into its group, with signals
  void Detach(GridRowId id);
  void Renumber(Group& group, std::size_t from);  // row places from `from` on
  void RenumberGroups(std::size_t from);
  void RebuildGroups();  // from the appended rows, without signals
  void OrderAll();       // sorts groups and rows in place, without signals
  void MarkChanged(GridRowId row, int cell);

  QStringList titles_;
  std::unordered_map<GridRowId, Row> rows_;  // stable references
  std::vector<Group> groups_;             // display order
  QHash<quintptr, int> groupPos_;         // group id -> place in groups_
  QHash<QString, quintptr> groupOfKey_;   // grouped only
  std::size_t appended_ = 0;
  GridRowId nextRow_ = 1;
  quintptr nextGroup_ = 1;
  std::uint64_t nextSeq_ = 1;
  int groupColumn_ = -1;
  int sortColumn_ = -1;
  Qt::SortOrder sortOrder_ = Qt::AscendingOrder;
  GridRowId visibleRow_ = GRIDROW_NULL;
  int changeInterval_ = 0;
  QSet<GridRowId> changed_;
  QTimer changeTimer_;
};
