/*
 * Forwards grid and report calls to one kit grid model under one mutex, so a writer and a reader
 * on different threads never meet inside the model. The lock covers a single call: between
 * CreateRow, the SetCellValue calls and AppendRow another thread may get in. The mutex is not
 * recursive, so the methods go to model_ directly; calling one public method from inside another
 * could hang.
 */
#include "manager/engine/status_grid_model.h"

// Members are initialised in declaration order, so owned_ must stay declared before model_, which
// is bound through it.
CStatusGridModel::CStatusGridModel()
    : owned_(std::make_unique<CReportGridModel>()), model_(*owned_) {}

CStatusGridModel::CStatusGridModel(const QStringList& columnTitles) : CStatusGridModel() {
  // No lock is needed: no other thread can know this object before its constructor returns.
  for (const QString& title : columnTitles) model_.InsertColumn(title);
}

// owned_ stays null here, so destroying this object leaves the served model alone.
CStatusGridModel::CStatusGridModel(CReportGridModel& model) : model_(model) {}

int CStatusGridModel::GetColumnCount() const {
  std::lock_guard lock(mutex_);
  return model_.GetColumnCount();
}

StatusRow CStatusGridModel::CreateRow(int cellCount) {
  std::lock_guard lock(mutex_);
  return model_.CreateRow(cellCount);
}

void CStatusGridModel::SetCellValue(StatusRow row, int cell, const QVariant& value) {
  std::lock_guard lock(mutex_);
  model_.SetCellValue(row, cell, value);
}

QVariant CStatusGridModel::GetCellValue(StatusRow row, int cell) const {
  std::lock_guard lock(mutex_);
  return model_.GetCellValue(row, cell);
}

void CStatusGridModel::AppendRow(StatusRow row) {
  std::lock_guard lock(mutex_);
  model_.AppendRow(row);
}

void CStatusGridModel::AdjustLayout() {
  std::lock_guard lock(mutex_);
  model_.AdjustLayout();
}

void CStatusGridModel::EnsureRowVisible(StatusRow row) {
  std::lock_guard lock(mutex_);
  model_.EnsureRowVisible(row);
}

void CStatusGridModel::SetCellColors(StatusRow row, int cell, CellColors colors) {
  std::lock_guard lock(mutex_);
  model_.SetCellColors(row, cell, colors);
}

CellColors CStatusGridModel::GetCellColors(StatusRow row, int cell) const {
  std::lock_guard lock(mutex_);
  return model_.GetCellColors(row, cell);
}

QString CStatusGridModel::GetColumnTitle(int column) const {
  std::lock_guard lock(mutex_);
  return model_.GetColumnTitle(column);
}

QList<ReportRow> CStatusGridModel::GetDisplayRows() const {
  std::lock_guard lock(mutex_);
  QList<ReportRow> out;
  // The lock is held until the whole list is built, so no other thread's AppendRow or
  // RemoveAllRows falls between two rows.
  for (const GridDisplayRow& row : model_.GetDisplayRows()) out.append(ReportRow{row.groupHeading, row.cells});
  return out;
}

void CStatusGridModel::InsertColumn(const QString& title) {
  std::lock_guard lock(mutex_);
  model_.InsertColumn(title);
}

void CStatusGridModel::SetGroupColumn(int column) {
  std::lock_guard lock(mutex_);
  model_.SetGroupColumn(column);
}

int CStatusGridModel::GetGroupColumn() const {
  std::lock_guard lock(mutex_);
  return model_.GetGroupColumn();
}

void CStatusGridModel::RemoveAllRows() {
  std::lock_guard lock(mutex_);
  model_.RemoveAllRows();
}

std::vector<StatusRow> CStatusGridModel::GetRows() const {
  std::lock_guard lock(mutex_);
  const QList<GridRowId> rows = model_.GetRows();
  return {rows.begin(), rows.end()};
}

StatusRow CStatusGridModel::GetVisibleRow() const {
  std::lock_guard lock(mutex_);
  return model_.GetVisibleRow();
}
