#include "platform/kit/report_grid.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QSet>

CReportGrid::CReportGrid(const QString& accessibleName, QWidget* parent)
    : QTreeView(parent), model_(new CReportGridModel(this)) {
  setAccessibleName(accessibleName);
  header()->setAccessibleName(accessibleName + QStringLiteral(" headings"));
  setModel(model_);
  model_->SetChangeInterval(kRepaintIntervalMs);
  setSelectionMode(QAbstractItemView::ExtendedSelection);
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setAllColumnsShowFocus(true);
  setUniformRowHeights(true);
  setRootIsDecorated(false);  // a group opens and closes by double click or the arrow keys
  header()->setStretchLastSection(false);
  header()->setSortIndicator(-1, Qt::AscendingOrder);  // append order until a heading is clicked
  EnableHeader(false, false);
  connect(model_, &CReportGridModel::RowVisibleRequested, this,
          [this](const QModelIndex& index) { scrollTo(index); });
  connect(model_, &CReportGridModel::LayoutAdjustRequested, viewport(), qOverload<>(&QWidget::update));
}

int CReportGrid::InsertColumn(const QString& title, int width) {
  widths_.push_back(std::max(width, 0));
  const int column = model_->InsertColumn(title);
  ApplyColumns();
  return column;
}

int CReportGrid::GetColumnWidth(int column) const {
  return column >= 0 && static_cast<std::size_t>(column) < widths_.size()
             ? (isColumnHidden(column) ? 0 : columnWidth(column))
             : -1;
}

void CReportGrid::EnableHeader(bool moveColumns, bool sortOnClick) {
  header()->setSectionsMovable(moveColumns);
  header()->setSectionsClickable(sortOnClick);
  setSortingEnabled(sortOnClick);
}

void CReportGrid::SetGroupColumn(int column) { model_->SetGroupColumn(column); }

QList<GridRowId> CReportGrid::GetSelectedRows() const {
  QSet<GridRowId> selected;
  for (const QItemSelectionRange& range : selectionModel()->selection()) {
    for (int row = range.top(); row <= range.bottom(); ++row) {
      const GridRowId id = model_->RowAt(model_->index(row, 0, range.parent()));
      if (id != GRIDROW_NULL) selected.insert(id);
    }
  }
  QList<GridRowId> out;
  for (const GridRowId id : model_->GetRows()) {
    if (selected.contains(id)) out.append(id);
  }
  return out;
}

void CReportGrid::reset() {
  QTreeView::reset();
  ApplyColumns();
  OpenHeadings(0, model_->rowCount() - 1);
}

void CReportGrid::rowsInserted(const QModelIndex& parent, int start, int end) {
  QTreeView::rowsInserted(parent, start, end);
  if (!parent.isValid()) OpenHeadings(start, end);
}

void CReportGrid::ApplyColumns() {
  for (std::size_t i = 0; i < widths_.size(); ++i) {
    const int column = static_cast<int>(i);
    if (column >= header()->count()) break;
    setColumnHidden(column, widths_[i] == 0);
    if (widths_[i] > 0) setColumnWidth(column, widths_[i]);
  }
}

void CReportGrid::OpenHeadings(int start, int end) {
  for (int row = start; row <= end; ++row) {
    const QModelIndex index = model_->index(row, 0);
    if (!model_->IsGroupHeading(index)) continue;
    setFirstColumnSpanned(row, {}, true);
    expand(index);
  }
}
