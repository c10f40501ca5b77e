/*
 * Holds rows by id and presents them to Qt views either flat or under one heading per distinct key
 * in the group column. A row is created detached, becomes visible through AppendRow, and keeps its
 * append number as the tie-breaker for sorting. Attach and Detach move single rows; RebuildGroups
 * and OrderAll redo the whole arrangement. Rows store their group id and position, and groupPos_
 * maps group ids to places, so both must be renumbered before views hear that a change is
 * finished. Cell changes are signalled at once or gathered until a timer fires.
 */
#include "platform/kit/report_grid_model.h"

#include "platform/kit/grid_cell_order.h"

#include <QBrush>
#include <QColor>
#include <QFont>

#include <algorithm>
#include <utility>

namespace {

// Row indexes carry their group's id instead, so no group may have this id.
constexpr quintptr kHeading = 0;  // internal id of a group heading's index

// An invalid QVariant lets the view fall back to its own palette.
QVariant Brush(GridColor color) {
  if (color.IsDefault()) return {};
  return QBrush(QColor(color.Red(), color.Green(), color.Blue()));
}

}  // namespace

CReportGridModel::CReportGridModel(QObject* parent) : QAbstractItemModel(parent) {
  changeTimer_.setSingleShot(true);
  connect(&changeTimer_, &QTimer::timeout, this, &CReportGridModel::FlushChanges);
  // An ungrouped model needs its one flat group from the start, since rowCount() and index() read
  // groups_.front().
  RebuildGroups();
}

// The group column can be chosen before it exists. Its arrival changes the model from flat to
// grouped, which takes a reset rather than a column insertion. Rows made earlier keep their cell
// count, and their missing cells read as empty.
int CReportGridModel::InsertColumn(const QString& title) {
  const int column = GetColumnCount();
  if (column == groupColumn_) {  // grouping starts with this column
    beginResetModel();
    titles_.append(title);
    RebuildGroups();
    endResetModel();
  } else {
    beginInsertColumns({}, column, column);
    titles_.append(title);
    endInsertColumns();
  }
  return column;
}

QString CReportGridModel::GetColumnTitle(int column) const {
  return column >= 0 && column < titles_.size() ? titles_.at(column) : QString();
}

// The row stays out of the views until AppendRow. Its cell count is fixed here, and a negative
// count gives a row without cells.
GridRowId CReportGridModel::CreateRow(int cellCount) {
  const auto count = static_cast<std::size_t>(std::max(cellCount, 0));
  const GridRowId id = nextRow_++;
  Row& row = rows_[id];
  row.values.resize(count);
  row.colors.resize(count);
  return id;
}

// A `seq` of 0 marks a row not yet appended, so unknown ids and second appends are ignored. The
// number is assigned before Attach, which orders rows and new groups by it.
void CReportGridModel::AppendRow(GridRowId row) {
  const auto it = rows_.find(row);
  if (it == rows_.end() || it->second.seq != 0) return;
  it->second.seq = nextSeq_++;
  ++appended_;
  Attach(row);
}

// Cells are filled before the row is appended, so it is grouped and sorted by its final values and
// needs no change signals. With three columns, five values lose the last two, and two values leave
// the third cell empty.
GridRowId CReportGridModel::AddRow(const QList<QVariant>& values) {
  const GridRowId id = CreateRow(GetColumnCount());
  Row& row = rows_.at(id);
  for (qsizetype i = 0; i < values.size() && static_cast<std::size_t>(i) < row.values.size(); ++i)
    row.values[static_cast<std::size_t>(i)] = values.at(i);
  AppendRow(id);
  return id;
}

// Detach reads the stored row, so it comes before the erase. Unknown and repeated ids are skipped.
void CReportGridModel::RemoveRows(const QList<GridRowId>& rows) {
  for (const GridRowId id : rows) {
    const auto it = rows_.find(id);
    if (it == rows_.end()) continue;
    if (it->second.seq != 0) {
      Detach(id);
      --appended_;
    }
    rows_.erase(id);
    changed_.remove(id);
    if (visibleRow_ == id) visibleRow_ = GRIDROW_NULL;
  }
}

void CReportGridModel::RemoveAllRows() {
  // Rows are removed rather than the model reset, so views keep their
  // column widths, hidden columns and order.
  const int top = rowCount();
  // Qt's removal range must not be empty, hence the test here and at the matching end call.
  if (top > 0) beginRemoveRows({}, 0, top - 1);
  if (Grouped()) groups_.clear();
  else groups_.front().rows.clear();
  groupOfKey_.clear();
  groupPos_.clear();
  // Puts the flat group's place back into the map just cleared; with grouping there is nothing
  // left to number.
  RenumberGroups(0);
  if (top > 0) endRemoveRows();
  // Rows created but never appended go as well, so ids handed out earlier stop working.
  rows_.clear();
  appended_ = 0;
  changed_.clear();
  changeTimer_.stop();
  visibleRow_ = GRIDROW_NULL;
}

void CReportGridModel::SetCellValue(GridRowId row, int cell, const QVariant& value) {
  const auto it = rows_.find(row);
  if (it == rows_.end() || cell < 0 || static_cast<std::size_t>(cell) >= it->second.values.size()) return;
  Row& r = it->second;
  r.values[static_cast<std::size_t>(cell)] = value;
  if (r.seq == 0) return;
  // A new key moves the row to another group, which views see as a removal and an insertion; its
  // append number stays. Changes to other cells, the sort column's included, leave the row where
  // it is.
  if (Grouped() && cell == groupColumn_ && KeyOf(r) != groups_[static_cast<std::size_t>(groupPos_.value(r.group))].key) {
    Detach(row);
    Attach(row);
    return;
  }
  MarkChanged(row, cell);
}

QVariant CReportGridModel::GetCellValue(GridRowId row, int cell) const {
  const auto it = rows_.find(row);
  if (it == rows_.end() || cell < 0 || static_cast<std::size_t>(cell) >= it->second.values.size()) return {};
  return it->second.values[static_cast<std::size_t>(cell)];
}

void CReportGridModel::SetCellColors(GridRowId row, int cell, CellColors colors) {
  const auto it = rows_.find(row);
  if (it == rows_.end() || cell < 0 || static_cast<std::size_t>(cell) >= it->second.colors.size()) return;
  it->second.colors[static_cast<std::size_t>(cell)] = colors;
  // Colours affect neither grouping nor order, so a repaint signal is enough; a detached row needs
  // none.
  if (it->second.seq != 0) MarkChanged(row, cell);
}

CellColors CReportGridModel::GetCellColors(GridRowId row, int cell) const {
  const auto it = rows_.find(row);
  if (it == rows_.end() || cell < 0 || static_cast<std::size_t>(cell) >= it->second.colors.size()) return {};
  return it->second.colors[static_cast<std::size_t>(cell)];
}

QList<GridRowId> CReportGridModel::GetRows() const {
  std::vector<std::pair<std::uint64_t, GridRowId>> order;
  order.reserve(appended_);
  for (const auto& [id, row] : rows_) {
    if (row.seq != 0) order.emplace_back(row.seq, id);
  }
  // Append numbers are unique, so the pairs sort by them alone and the ids never decide.
  std::sort(order.begin(), order.end());
  QList<GridRowId> out;
  out.reserve(static_cast<qsizetype>(order.size()));
  for (const auto& entry : order) out.append(entry.second);
  return out;
}

// The tree's shape changes, so the model is reset, and views lose their selection and current
// index.
void CReportGridModel::SetGroupColumn(int column) {
  beginResetModel();
  groupColumn_ = column;
  RebuildGroups();
  endResetModel();
}

// Follows the displayed order, headings included: three rows in two groups give five entries, and
// the same rows ungrouped give three.
QList<GridDisplayRow> CReportGridModel::GetDisplayRows() const {
  QList<GridDisplayRow> out;
  out.reserve(static_cast<qsizetype>(appended_ + (Grouped() ? groups_.size() : 0)));
  for (const Group& group : groups_) {
    if (Grouped()) out.append(GridDisplayRow{true, group.value, GRIDROW_NULL, {}});
    for (const GridRowId id : group.rows) {
      const Row& row = rows_.at(id);
      out.append(GridDisplayRow{false, {}, id, QList<QVariant>(row.values.begin(), row.values.end())});
    }
  }
  return out;
}

// Does nothing for a row that is unknown or not yet appended.
void CReportGridModel::EnsureRowVisible(GridRowId row) {
  const QModelIndex index = IndexOf(row);
  if (!index.isValid()) return;
  visibleRow_ = row;
  emit RowVisibleRequested(index);
}

// Pending cell changes go out first, so listeners adjust to the current values.
void CReportGridModel::AdjustLayout() {
  FlushChanges();
  emit LayoutAdjustRequested();
}

void CReportGridModel::SetChangeInterval(int milliseconds) {
  changeInterval_ = std::max(milliseconds, 0);
  changeTimer_.setInterval(changeInterval_);
  // With an interval of 0 MarkChanged no longer starts the timer, so changes already gathered are
  // sent now.
  if (changeInterval_ == 0) FlushChanges();
}

void CReportGridModel::FlushChanges() {
  changeTimer_.stop();
  // The set is emptied before any signal goes out, so a slot that changes a cell adds to a fresh
  // set and not to the one being walked.
  const QSet<GridRowId> changed = std::exchange(changed_, {});
  const int last = GetColumnCount() - 1;
  for (const GridRowId id : changed) {
    // Positions are looked up now, not when the change was noted, so rows that have moved since
    // are signalled at their present place.
    const QModelIndex first = IndexOf(id, 0);
    if (first.isValid() && last >= 0) emit dataChanged(first, IndexOf(id, last));
  }
}

void CReportGridModel::MarkChanged(GridRowId row, int cell) {
  if (changeInterval_ == 0) {
    const QModelIndex index = IndexOf(row, cell);
    if (index.isValid()) emit dataChanged(index, index);
    return;
  }
  changed_.insert(row);
  // A running timer is not restarted, so a steady stream of changes cannot put off the signal: at
  // 100 ms, changes at 0, 40 and 80 ms go out together at about 100.
  if (!changeTimer_.isActive()) changeTimer_.start();
}

// The index carries the group's id, not its place, so row indexes need no change when a group is
// inserted above theirs. Detached rows give an invalid index.
QModelIndex CReportGridModel::IndexOf(GridRowId row, int column) const {
  const auto it = rows_.find(row);
  if (it == rows_.end() || it->second.seq == 0 || column < 0 || column >= GetColumnCount()) return {};
  return createIndex(it->second.pos, column, it->second.group);
}

// The reverse of IndexOf: the group id leads to the group's place, and the row number to the id.
// Headings, indexes of another model and positions past the end give GRIDROW_NULL.
GridRowId CReportGridModel::RowAt(const QModelIndex& index) const {
  if (!index.isValid() || index.model() != this || index.internalId() == kHeading) return GRIDROW_NULL;
  const auto place = groupPos_.constFind(index.internalId());
  if (place == groupPos_.constEnd()) return GRIDROW_NULL;
  const Group& group = groups_[static_cast<std::size_t>(place.value())];
  const auto row = static_cast<std::size_t>(index.row());
  return row < group.rows.size() ? group.rows[row] : GRIDROW_NULL;
}

bool CReportGridModel::IsGroupHeading(const QModelIndex& index) const {
  return index.isValid() && index.model() == this && Grouped() && index.internalId() == kHeading;
}

QModelIndex CReportGridModel::index(int row, int column, const QModelIndex& parent) const {
  if (row < 0 || column < 0 || column >= GetColumnCount()) return {};
  const auto r = static_cast<std::size_t>(row);
  if (!parent.isValid()) {
    // Headings share one internal id and are told apart by their row number alone.
    if (Grouped()) return r < groups_.size() ? createIndex(row, column, kHeading) : QModelIndex();
    const Group& flat = groups_.front();
    return r < flat.rows.size() ? createIndex(row, column, flat.id) : QModelIndex();
  }
  if (!IsGroupHeading(parent) || static_cast<std::size_t>(parent.row()) >= groups_.size()) return {};
  const Group& group = groups_[static_cast<std::size_t>(parent.row())];
  return r < group.rows.size() ? createIndex(row, column, group.id) : QModelIndex();
}

// Without grouping, rows carry the flat group's id but still have no parent.
QModelIndex CReportGridModel::parent(const QModelIndex& child) const {
  if (!child.isValid() || child.internalId() == kHeading || !Grouped()) return {};
  return GroupIndex(child.internalId());
}

int CReportGridModel::rowCount(const QModelIndex& parent) const {
  if (!parent.isValid()) {
    return static_cast<int>(Grouped() ? groups_.size() : groups_.front().rows.size());
  }
  // By Qt's convention children hang under column 0 only.
  if (parent.column() > 0 || !IsGroupHeading(parent)) return 0;
  const auto place = static_cast<std::size_t>(parent.row());
  return place < groups_.size() ? static_cast<int>(groups_[place].rows.size()) : 0;
}

int CReportGridModel::columnCount(const QModelIndex&) const { return GetColumnCount(); }

QVariant CReportGridModel::data(const QModelIndex& index, int role) const {
  if (IsGroupHeading(index)) {
    const auto place = static_cast<std::size_t>(index.row());
    if (place >= groups_.size()) return {};
    // Every column gives the heading, so a view that spans the row shows it
    // whichever column comes first.
    if (role == Qt::DisplayRole || role == Qt::ToolTipRole) return groups_[place].value.toString();
    if (role == Qt::FontRole) {
      QFont font;
      font.setBold(true);
      return font;
    }
    return {};
  }
  const GridRowId id = RowAt(index);
  if (id == GRIDROW_NULL) return {};
  switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
      return GetCellValue(id, index.column());
    case Qt::BackgroundRole:
      return Brush(GetCellColors(id, index.column()).background);
    case Qt::ForegroundRole:
      return Brush(GetCellColors(id, index.column()).text);
    default:
      return {};
  }
}

QVariant CReportGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation == Qt::Horizontal && role == Qt::DisplayRole) return GetColumnTitle(section);
  return {};
}

Qt::ItemFlags CReportGridModel::flags(const QModelIndex& index) const {
  if (!index.isValid()) return Qt::NoItemFlags;
  // Headings cannot be selected, so selections consist of data rows.
  if (IsGroupHeading(index)) return Qt::ItemIsEnabled;
  return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
}

// Follows Qt's layout change protocol: persistent indexes are noted as group or row ids, the order
// is changed, and the ids are turned back into indexes. This way selection and expanded groups
// follow their rows. A column of -1, or one past the end, means append order.
void CReportGridModel::sort(int column, Qt::SortOrder order) {
  if (column >= GetColumnCount()) column = -1;
  emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
  struct Place {
    bool heading;
    quintptr id;  // group id or row id
    int column;
  };
  const QModelIndexList before = persistentIndexList();
  std::vector<Place> places;
  places.reserve(static_cast<std::size_t>(before.size()));
  for (const QModelIndex& index : before) {
    const bool heading = IsGroupHeading(index);
    const auto group = static_cast<std::size_t>(index.row());
    // Positions are about to change, so the id has to be taken before OrderAll runs.
    places.push_back({heading, heading ? (group < groups_.size() ? groups_[group].id : 0) : RowAt(index),
                      index.column()});
  }
  sortColumn_ = column;
  sortOrder_ = order;
  OrderAll();
  QModelIndexList after;
  after.reserve(before.size());
  for (const Place& place : places) {
    if (place.heading) {
      const auto it = groupPos_.constFind(place.id);
      after.append(it == groupPos_.constEnd() ? QModelIndex() : createIndex(it.value(), place.column, kHeading));
    } else {
      after.append(IndexOf(place.id, place.column));
    }
  }
  changePersistentIndexList(before, after);
  emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

// Groups are formed by the value's text, so the number 1 and the string "1" fall together. A row
// without that cell has an empty key; a negative column becomes a huge index and ends the same
// way.
QString CReportGridModel::KeyOf(const Row& row) const {
  const auto column = static_cast<std::size_t>(groupColumn_);
  return column < row.values.size() ? row.values[column].toString() : QString();
}

// Equal cells fall back to append order in both directions: with 5, 5, 7 appended in turn, a
// descending sort gives 7, then the first 5, then the second.
bool CReportGridModel::RowBefore(GridRowId a, GridRowId b) const {
  const Row& ra = rows_.at(a);
  const Row& rb = rows_.at(b);
  if (sortColumn_ >= 0) {
    const auto column = static_cast<std::size_t>(sortColumn_);
    const int order = CompareGridCells(column < ra.values.size() ? ra.values[column] : QVariant(),
                                       column < rb.values.size() ? rb.values[column] : QVariant());
    if (order != 0) return sortOrder_ == Qt::AscendingOrder ? order < 0 : order > 0;
  }
  return ra.seq < rb.seq;
}

// Values order the headings when the sort is on the group column; otherwise they stand by first
// appearance. `firstSeq` is not updated when a group's first row leaves, so the heading stays
// where it is.
bool CReportGridModel::GroupBefore(const Group& a, const Group& b) const {
  if (sortColumn_ >= 0 && sortColumn_ == groupColumn_) {
    const int order = CompareGridCells(a.value, b.value);
    if (order != 0) return sortOrder_ == Qt::AscendingOrder ? order < 0 : order > 0;
  }
  return a.firstSeq < b.firstSeq;
}

QModelIndex CReportGridModel::GroupIndex(quintptr group) const {
  if (!Grouped()) return {};
  const auto it = groupPos_.constFind(group);
  return it == groupPos_.constEnd() ? QModelIndex() : createIndex(it.value(), 0, kHeading);
}

// Places a row that is currently in no group. For a new key the group is inserted together with
// its first row, as one top-level insertion; otherwise the row goes into the existing group, or
// the flat one.
void CReportGridModel::Attach(GridRowId id) {
  Row& row = rows_.at(id);
  if (Grouped()) {
    const QString key = KeyOf(row);
    if (!groupOfKey_.contains(key)) {
      Group group;
      group.id = nextGroup_++;
      group.key = key;
      group.value = static_cast<std::size_t>(groupColumn_) < row.values.size()
                        ? row.values[static_cast<std::size_t>(groupColumn_)]
                        : QVariant();
      group.firstSeq = row.seq;
      // The row is in the group before it is announced, so no second signal is needed for the
      // child.
      group.rows.push_back(id);
      const auto at = std::upper_bound(groups_.begin(), groups_.end(), group,
                                       [this](const Group& a, const Group& b) { return GroupBefore(a, b); });
      const auto place = static_cast<int>(at - groups_.begin());
      beginInsertRows({}, place, place);
      row.group = group.id;
      row.pos = 0;
      groupOfKey_.insert(key, group.id);
      groups_.insert(at, std::move(group));
      // The new group and those behind it have new places, which must be in groupPos_ before views
      // ask for indexes.
      RenumberGroups(static_cast<std::size_t>(place));
      endInsertRows();
      return;
    }
  }
  const auto groupPlace = static_cast<std::size_t>(
      Grouped() ? groupPos_.value(groupOfKey_.value(KeyOf(row))) : 0);
  Group& group = groups_[groupPlace];
  // Binary search for the first row that belongs after this one: with an ascending sort over 2, 5,
  // 9, a newly appended 5 lands at position 2, behind the older 5.
  const auto at = std::upper_bound(group.rows.begin(), group.rows.end(), id,
                                   [this](GridRowId a, GridRowId b) { return RowBefore(a, b); });
  const auto place = static_cast<int>(at - group.rows.begin());
  beginInsertRows(GroupIndex(group.id), place, place);
  row.group = group.id;
  group.rows.insert(at, id);
  Renumber(group, static_cast<std::size_t>(place));
  endInsertRows();
}

// The last row of a group takes its heading with it; the flat group stays even when empty. The
// append number is kept, so SetCellValue can attach the row again without changing its place in
// append order.
void CReportGridModel::Detach(GridRowId id) {
  Row& row = rows_.at(id);
  const auto groupPlace = static_cast<std::size_t>(groupPos_.value(row.group));
  Group& group = groups_[groupPlace];
  if (Grouped() && group.rows.size() == 1) {
    const auto place = static_cast<int>(groupPlace);
    beginRemoveRows({}, place, place);
    // Both map entries are removed while `group` still refers to the group; the erase below ends
    // that.
    groupOfKey_.remove(group.key);
    groupPos_.remove(group.id);
    groups_.erase(groups_.begin() + place);
    RenumberGroups(groupPlace);
    endRemoveRows();
  } else {
    beginRemoveRows(GroupIndex(group.id), row.pos, row.pos);
    group.rows.erase(group.rows.begin() + row.pos);
    Renumber(group, static_cast<std::size_t>(row.pos));
    endRemoveRows();
  }
  row.group = 0;
}

// Starts at the first shifted row, as the ones before it keep their positions: after removing
// position 2 of five rows, positions 2 and 3 are rewritten.
void CReportGridModel::Renumber(Group& group, std::size_t from) {
  for (std::size_t i = from; i < group.rows.size(); ++i) rows_.at(group.rows[i]).pos = static_cast<int>(i);
}

void CReportGridModel::RenumberGroups(std::size_t from) {
  for (std::size_t i = from; i < groups_.size(); ++i) groupPos_.insert(groups_[i].id, static_cast<int>(i));
}

// Sends no signals, so callers on a model in use wrap it in a reset. Groups are made anew from the
// appended rows, in append order, so the first row met under a key supplies the group's value and
// `firstSeq`.
void CReportGridModel::RebuildGroups() {
  groups_.clear();
  groupPos_.clear();
  groupOfKey_.clear();
  if (!Grouped()) groups_.push_back(Group{nextGroup_++, {}, {}, 0, {}});
  for (const GridRowId id : GetRows()) {
    Row& row = rows_.at(id);
    const QString key = KeyOf(row);
    if (Grouped() && !groupOfKey_.contains(key)) {
      const auto column = static_cast<std::size_t>(groupColumn_);
      // The same id goes into both maps and the group; it is advanced only when the group is
      // stored.
      groupOfKey_.insert(key, nextGroup_);
      groupPos_.insert(nextGroup_, static_cast<int>(groups_.size()));
      groups_.push_back(Group{nextGroup_++, key, column < row.values.size() ? row.values[column] : QVariant(),
                              row.seq, {}});
    }
    Group& group = groups_[static_cast<std::size_t>(Grouped() ? groupPos_.value(groupOfKey_.value(key)) : 0)];
    row.group = group.id;
    group.rows.push_back(id);
  }
  OrderAll();
}

// Sorts the groups first and numbers them, then sorts and numbers the rows inside each one. It
// only brings stored positions up to date; signals and persistent indexes are left to the caller.
void CReportGridModel::OrderAll() {
  if (Grouped()) {
    std::stable_sort(groups_.begin(), groups_.end(),
                     [this](const Group& a, const Group& b) { return GroupBefore(a, b); });
  }
  RenumberGroups(0);
  for (Group& group : groups_) {
    std::stable_sort(group.rows.begin(), group.rows.end(),
                     [this](GridRowId a, GridRowId b) { return RowBefore(a, b); });
    Renumber(group, 0);
  }
}
