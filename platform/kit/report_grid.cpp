/*
 * Shows the report model as a flat or grouped list in a tree view. The model holds rows, order and
 * grouping; the view keeps the width asked for each column in widths_, where 0 means hidden. A
 * model reset makes the tree view forget its expanded and spanned rows, so the widths are applied
 * and the group headings opened again after each one, and headings inserted later are opened as
 * they arrive.
 */
#include "platform/kit/report_grid.h"

#include <QAbstractItemDelegate>
#include <QCoreApplication>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QSet>
#include <QStyle>

CReportGrid::CReportGrid(const QString& accessibleName, QWidget* parent)
    : QTreeView(parent), model_(new CReportGridModel(this)) {
  setAccessibleName(accessibleName);
  header()->setAccessibleName(
      QCoreApplication::translate("Window", "%1 headings").arg(accessibleName));
  setModel(model_);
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
}

int CReportGrid::InsertColumn(const QString& title, int width) {
  // The width is stored before the model gains the column, so widths_ already covers it if the
  // view reacts to the change. A negative width becomes 0 and hides the column.
  widths_.push_back(std::max(width, 0));
  const int column = model_->InsertColumn(title);
  ApplyColumns();
  return column;
}

int CReportGrid::GetColumnWidth(int column) const {
  // A hidden column reports 0 and an index out of range -1; otherwise it is the width on screen,
  // which may differ from the one asked for.
  return column >= 0 && static_cast<std::size_t>(column) < widths_.size()
             ? (isColumnHidden(column) ? 0 : columnWidth(column))
             : -1;
}

// Widens columns to their longest text but never below the width asked for: with 80 asked, a need
// of 120 gives 120 and a need of 50 keeps 80. widths_ is not changed, so a later reset or
// InsertColumn brings the asked widths back; call this after the columns and rows are in.
void CReportGrid::FitColumnsToContent() {
  QFont headingFont = header()->font();
  headingFont.setBold(true);  // some styles draw headings bold: room for the wider
  const QFontMetrics headingMetrics(headingFont);
  const QFontMetrics metrics(font());
  const int padding = 2 * style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 12;
  for (std::size_t i = 0; i < widths_.size(); ++i) {
    const int column = static_cast<int>(i);
    if (widths_[i] == 0 || column >= header()->count()) continue;
    const QString title = model_->headerData(column, Qt::Horizontal).toString();
    // Leaves room for the sort arrow beside the title.
    int needed = headingMetrics.horizontalAdvance(title) + padding +
                 style()->pixelMetric(QStyle::PM_HeaderMarkSize, nullptr, this);
    for (int top = 0; top < model_->rowCount(); ++top) {
      const QModelIndex topIndex = model_->index(top, 0);
      const bool heading = model_->IsGroupHeading(topIndex);
      // Under a group heading its child rows are measured, not the heading, which is drawn across
      // the whole row; an ungrouped row is measured itself.
      const int count = heading ? model_->rowCount(topIndex) : 1;
      for (int row = 0; row < count; ++row) {
        const QModelIndex cell =
            heading ? model_->index(row, column, topIndex) : model_->index(top, column);
        needed = std::max(needed, metrics.horizontalAdvance(cell.data().toString()) + padding);
      }
    }
    setColumnWidth(column, std::max(widths_[i], needed));
  }
}

void CReportGrid::EnableHeader(bool moveColumns, bool sortOnClick) {
  header()->setSectionsMovable(moveColumns);
  header()->setSectionsClickable(sortOnClick);
  // Turning sorting on sorts at once by the column of the sort indicator; the constructor's -1
  // names none, so the append order holds until a click.
  setSortingEnabled(sortOnClick);
}

void CReportGrid::SetGroupColumn(int column) { model_->SetGroupColumn(column); }

QList<GridRowId> CReportGrid::GetSelectedRows() const {
  QSet<GridRowId> selected;
  for (const QItemSelectionRange& range : selectionModel()->selection()) {
    for (int row = range.top(); row <= range.bottom(); ++row) {
      // Row numbers count within a parent, so the range's own parent is needed to find the right
      // group. An index that yields no row id is skipped.
      const GridRowId id = model_->RowAt(model_->index(row, 0, range.parent()));
      if (id != GRIDROW_NULL) selected.insert(id);
    }
  }
  QList<GridRowId> out;
  // Walking the model's rows gives the result in the model's order, whatever order the user
  // selected them in; the set also removes duplicates.
  for (const GridRowId id : model_->GetRows()) {
    if (selected.contains(id)) out.append(id);
  }
  return out;
}

void CReportGrid::reset() {
  QTreeView::reset();
  ApplyColumns();
  // With an empty model the end is -1 and nothing is opened.
  OpenHeadings(0, model_->rowCount() - 1);
}

void CReportGrid::rowsInserted(const QModelIndex& parent, int start, int end) {
  QTreeView::rowsInserted(parent, start, end);
  // Headings are top-level rows, so rows arriving inside a group need no opening. The base class
  // runs first, to take in the new rows before they are expanded.
  if (!parent.isValid()) OpenHeadings(start, end);
}

void CReportGrid::drawRow(QPainter* painter, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const {
  const QModelIndex first = index.siblingAtColumn(0);
  // The tree view draws a spanned row in column 0 alone, and the group column (0 as a rule)
  // is hidden: the group heading is drawn here over the whole row instead of not at all.
  if (!isColumnHidden(0) || !isFirstColumnSpanned(index.row(), index.parent())) {
    QTreeView::drawRow(painter, option, index);
    return;
  }
  QStyleOptionViewItem heading = option;
  // Starts at the viewport's left edge and takes its full width, so the heading stays in place
  // when the columns are scrolled sideways.
  heading.rect = QRect(0, option.rect.top(), viewport()->width(), option.rect.height());
  // The delegate is called directly, so the selected and focused states are set here by hand.
  if (selectionModel()->isSelected(first)) heading.state |= QStyle::State_Selected;
  if (hasFocus() && currentIndex().siblingAtColumn(0) == first)
    heading.state |= QStyle::State_HasFocus;
  itemDelegateForIndex(first)->paint(painter, heading, first);
}

void CReportGrid::ApplyColumns() {
  for (std::size_t i = 0; i < widths_.size(); ++i) {
    const int column = static_cast<int>(i);
    // The header may have fewer sections than widths_ has entries while a column is being added.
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
