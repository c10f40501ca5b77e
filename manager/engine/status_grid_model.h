// CStatusGridModel: a status grid held in memory, for the command line and
// the tests, and readable as a report source.
//
// Handles are never reused, so a handle from before RemoveAllRows reads as
// no row. Grouping by a column shows the groups in the order their first
// row was appended, each under a heading, rows of a group in append order.
// A mutex serialises the calls: one thread may write while another reads.
#pragma once

#include "manager/engine/report_source.h"
#include "manager/engine/status_grid.h"

#include <QStringList>

#include <map>
#include <mutex>
#include <vector>

class CStatusGridModel : public IStatusGrid, public IReportSource {
 public:
  CStatusGridModel() = default;
  explicit CStatusGridModel(const QStringList& columnTitles);

  // IStatusGrid
  int GetColumnCount() const override;
  StatusRow CreateRow(int cellCount) override;
  void SetCellValue(StatusRow row, int cell, const QVariant& value) override;
  QVariant GetCellValue(StatusRow row, int cell) const override;
  void AppendRow(StatusRow row) override;
  void AdjustLayout() override {}
  void EnsureRowVisible(StatusRow row) override;
  void SetCellColors(StatusRow row, int cell, CellColors colors) override;
  CellColors GetCellColors(StatusRow row, int cell) const override;

  // IReportSource
  QString GetColumnTitle(int column) const override;
  QList<ReportRow> GetDisplayRows() const override;

  void InsertColumn(const QString& title);
  // Column whose equal values stand together under one heading; -1: none.
  void SetGroupColumn(int column);
  int GetGroupColumn() const;
  void RemoveAllRows();
  // The appended rows in append order.
  std::vector<StatusRow> GetRows() const;
  StatusRow GetVisibleRow() const;  // the row last scrolled into view

 private:
  struct Row {
    std::vector<QVariant> values;
    std::vector<CellColors> colors;
    bool appended = false;
  };

  const Row* Find(StatusRow row) const;
  Row* Find(StatusRow row);

  mutable std::mutex mutex_;
  QStringList columns_;
  int groupColumn_ = -1;
  std::map<StatusRow, Row> rows_;
  std::vector<StatusRow> order_;
  StatusRow nextRow_ = 1;
  StatusRow visibleRow_ = STATUSROW_NULL;
};
