// CReportGrid: rows of cells under column headings, optionally grouped by
// one column with a heading row per group; a tree view over its own
// CReportGridModel, which holds the rows, groups and sorts them.
//
// A page fills it through Model() (or hands Model() to the engine's status
// grid); the view follows the model's signals: new group headings span the
// row and stand open, and EnsureRowVisible scrolls. A grid fed row by row
// from a worker calls RepaintAtSteadyRate, so that appends and cell changes
// reach the view together once per kRepaintIntervalMs instead of costing a
// layout and a repaint each. Columns keep their widths and hidden state
// when rows are removed or the grouping changes.
#pragma once

#include "platform/kit/report_grid_model.h"

#include <QList>
#include <QString>
#include <QTreeView>

#include <vector>

class CReportGrid : public QTreeView {
  Q_OBJECT

 public:
  static constexpr int kRepaintIntervalMs = 100;

  // The grid shows no text of its own, so the page names it.
  explicit CReportGrid(const QString& accessibleName, QWidget* parent = nullptr);

  CReportGridModel& Model() { return *model_; }
  const CReportGridModel& Model() const { return *model_; }

  // Adds a column `width` pixels wide; width 0 hides it, and its cells keep
  // their values.
  int InsertColumn(const QString& title, int width);
  int GetColumnWidth(int column) const;
  // Widens every shown column that cuts its heading or a value of its rows (the group
  // headings span the row and do not count); a column never becomes narrower than inserted.
  void FitColumnsToContent();
  // Column moving by dragging a heading, and sorting by a click on one.
  void EnableHeader(bool moveColumns, bool sortOnClick);
  void SetGroupColumn(int column);
  void RepaintAtSteadyRate() { model_->SetChangeInterval(kRepaintIntervalMs); }
  // The selected rows in append order.
  QList<GridRowId> GetSelectedRows() const;

  void reset() override;

 protected:
  void rowsInserted(const QModelIndex& parent, int start, int end) override;
  void drawRow(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;

 private:
  void ApplyColumns();
  void OpenHeadings(int start, int end);

  CReportGridModel* model_;
  std::vector<int> widths_;
};
