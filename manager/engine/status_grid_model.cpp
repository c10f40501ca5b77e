#include "manager/engine/status_grid_model.h"

#include <QHash>

#include <algorithm>

CStatusGridModel::CStatusGridModel(const QStringList& columnTitles) : columns_(columnTitles) {}

const CStatusGridModel::Row* CStatusGridModel::Find(StatusRow row) const {
  const auto it = rows_.find(row);
  return it == rows_.end() ? nullptr : &it->second;
}

CStatusGridModel::Row* CStatusGridModel::Find(StatusRow row) {
  const auto it = rows_.find(row);
  return it == rows_.end() ? nullptr : &it->second;
}

int CStatusGridModel::GetColumnCount() const {
  std::lock_guard lock(mutex_);
  return static_cast<int>(columns_.size());
}

StatusRow CStatusGridModel::CreateRow(int cellCount) {
  std::lock_guard lock(mutex_);
  const auto count = static_cast<std::size_t>(std::max(cellCount, 0));
  const StatusRow handle = nextRow_++;
  Row& row = rows_[handle];
  row.values.resize(count);
  row.colors.resize(count);
  return handle;
}

void CStatusGridModel::SetCellValue(StatusRow row, int cell, const QVariant& value) {
  std::lock_guard lock(mutex_);
  Row* r = Find(row);
  if (r != nullptr && cell >= 0 && static_cast<std::size_t>(cell) < r->values.size())
    r->values[static_cast<std::size_t>(cell)] = value;
}

QVariant CStatusGridModel::GetCellValue(StatusRow row, int cell) const {
  std::lock_guard lock(mutex_);
  const Row* r = Find(row);
  if (r == nullptr || cell < 0 || static_cast<std::size_t>(cell) >= r->values.size()) return {};
  return r->values[static_cast<std::size_t>(cell)];
}

void CStatusGridModel::AppendRow(StatusRow row) {
  std::lock_guard lock(mutex_);
  Row* r = Find(row);
  if (r == nullptr || r->appended) return;
  r->appended = true;
  order_.push_back(row);
}

void CStatusGridModel::EnsureRowVisible(StatusRow row) {
  std::lock_guard lock(mutex_);
  const Row* r = Find(row);
  if (r != nullptr && r->appended) visibleRow_ = row;
}

void CStatusGridModel::SetCellColors(StatusRow row, int cell, CellColors colors) {
  std::lock_guard lock(mutex_);
  Row* r = Find(row);
  if (r != nullptr && cell >= 0 && static_cast<std::size_t>(cell) < r->colors.size())
    r->colors[static_cast<std::size_t>(cell)] = colors;
}

CellColors CStatusGridModel::GetCellColors(StatusRow row, int cell) const {
  std::lock_guard lock(mutex_);
  const Row* r = Find(row);
  if (r == nullptr || cell < 0 || static_cast<std::size_t>(cell) >= r->colors.size()) return {};
  return r->colors[static_cast<std::size_t>(cell)];
}

QString CStatusGridModel::GetColumnTitle(int column) const {
  std::lock_guard lock(mutex_);
  return column >= 0 && column < columns_.size() ? columns_.at(column) : QString();
}

QList<ReportRow> CStatusGridModel::GetDisplayRows() const {
  std::lock_guard lock(mutex_);
  const auto cellsOf = [this](StatusRow handle) {
    const Row& row = rows_.at(handle);
    return QList<QVariant>(row.values.begin(), row.values.end());
  };

  QList<ReportRow> out;
  if (groupColumn_ < 0 || groupColumn_ >= columns_.size()) {
    for (const StatusRow handle : order_) out.append(ReportRow{false, cellsOf(handle)});
    return out;
  }

  const auto keyOf = [this](StatusRow handle) {
    const Row& row = rows_.at(handle);
    const auto column = static_cast<std::size_t>(groupColumn_);
    return column < row.values.size() ? row.values[column].toString() : QString();
  };
  QHash<QString, std::size_t> groupOf;
  std::vector<std::vector<StatusRow>> groups;
  for (const StatusRow handle : order_) {
    const QString key = keyOf(handle);
    auto it = groupOf.constFind(key);
    if (it == groupOf.constEnd()) {
      it = groupOf.insert(key, groups.size());
      groups.emplace_back();
    }
    groups[it.value()].push_back(handle);
  }
  for (const auto& group : groups) {
    out.append(ReportRow{true, {}});
    for (const StatusRow handle : group) out.append(ReportRow{false, cellsOf(handle)});
  }
  return out;
}

void CStatusGridModel::InsertColumn(const QString& title) {
  std::lock_guard lock(mutex_);
  columns_.append(title);
}

void CStatusGridModel::SetGroupColumn(int column) {
  std::lock_guard lock(mutex_);
  groupColumn_ = column;
}

int CStatusGridModel::GetGroupColumn() const {
  std::lock_guard lock(mutex_);
  return groupColumn_;
}

void CStatusGridModel::RemoveAllRows() {
  std::lock_guard lock(mutex_);
  rows_.clear();
  order_.clear();
  visibleRow_ = STATUSROW_NULL;
}

std::vector<StatusRow> CStatusGridModel::GetRows() const {
  std::lock_guard lock(mutex_);
  return order_;
}

StatusRow CStatusGridModel::GetVisibleRow() const {
  std::lock_guard lock(mutex_);
  return visibleRow_;
}
