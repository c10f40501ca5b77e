// CStatusGridModel: the status grid served from a kit grid model, so the
// command line, the tests and the window group and sort rows the same way;
// also readable as a report source.
//
// It owns a model for the command line and the tests, or serves the model of
// a window's grid; then every call must come on that model's thread (the
// window's front end applies the worker's queued calls there). Handles are never reused,
// so a handle from before RemoveAllRows reads as no row. A mutex serialises
// the calls: one thread may write while another reads an owned model.
#pragma once

#include "manager/engine/report_source.h"
#include "manager/engine/status_grid.h"
#include "platform/kit/report_grid_model.h"

#include <QStringList>

#include <memory>
#include <mutex>
#include <vector>

class CStatusGridModel : public IStatusGrid, public IReportSource {
 public:
  CStatusGridModel();
  explicit CStatusGridModel(const QStringList& columnTitles);
  // Serves `model`, which must outlive this object.
  explicit CStatusGridModel(CReportGridModel& model);
  CStatusGridModel(const CStatusGridModel&) = delete;
  CStatusGridModel& operator=(const CStatusGridModel&) = delete;

  // IStatusGrid
  StatusRow CreateRow(int cellCount) override;
  void SetCellValue(StatusRow row, int cell, const QVariant& value) override;
  void AppendRow(StatusRow row) override;
  void AdjustLayout() override;
  void EnsureRowVisible(StatusRow row) override;
  void SetCellColors(StatusRow row, int cell, CellColors colors) override;

  // What the rows hold, for the front ends that show them and for tests. A
  // row or cell that does not exist reads as an empty value or the default colours.
  int GetColumnCount() const override;
  QVariant GetCellValue(StatusRow row, int cell) const;
  CellColors GetCellColors(StatusRow row, int cell) const;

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
  std::unique_ptr<CReportGridModel> owned_;
  CReportGridModel& model_;
  mutable std::mutex mutex_;  // guards every call into model_
};
