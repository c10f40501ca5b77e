/*
 * Drives the grid widget in a real window to check what it adds to its model: hidden columns,
 * headings that span and stand open, sorting and selecting by mouse, delayed repainting and
 * scrolling. init builds a fresh grid before each test function and cleanup deletes it, so no rows
 * or sort order carry over. Rows go in through Model(), and results are read from its display rows
 * or from the view. Clicks are aimed at rectangles that the view and its header report, so the
 * window has to be on screen first.
 */
#include "platform/kit/report_grid.h"

#include <QDateTime>
#include <QHeaderView>
#include <QSignalSpy>
#include <QTest>

class TestReportGrid : public QObject {
  Q_OBJECT

 private slots:
  void init();
  void cleanup();
  void hiddenColumnKeepsValuesAndStaysHidden();
  void groupHeadingsSpanTheRowAndStandOpen();
  void clickOnHeadingSortsAndDraggedColumnsKeepCellIndexes();
  void severalRowsSelectedInAppendOrder();
  void engineStyleUpdatesRepaintAtAStepRate();
  void ensureVisibleScrollsToTheRow();

 private:
  QRect HeadingRect(int column) const;
  QStringList Names() const;

  CReportGrid* grid_ = nullptr;
};

void TestReportGrid::init() {
  grid_ = new CReportGrid("Status grid");
  grid_->resize(500, 200);
  // Width 0 hides the column. Its cells stay, and the tests below group by it or read it while the
  // first column on screen is column 1.
  grid_->InsertColumn("NSF Name", 0);
  grid_->InsertColumn("Folder Name", 120);
  grid_->InsertColumn("Item Count", 70);
  grid_->show();
  QVERIFY(QTest::qWaitForWindowExposed(grid_));
}

void TestReportGrid::cleanup() { delete grid_; }

// Takes the column's own index, not its place on screen: the header works out where a dragged
// section now lies.
QRect TestReportGrid::HeadingRect(int column) const {
  QHeaderView* header = grid_->header();
  return {header->sectionViewportPosition(column), 0, header->sectionSize(column), header->height()};
}

// Folder names in display order, group headings as "[value]".
QStringList TestReportGrid::Names() const {
  QStringList out;
  for (const GridDisplayRow& row : grid_->Model().GetDisplayRows())
    out.append(row.groupHeading ? "[" + row.groupValue.toString() + "]" : row.cells.at(1).toString());
  return out;
}

void TestReportGrid::hiddenColumnKeepsValuesAndStaysHidden() {
  CReportGridModel& model = grid_->Model();
  const GridRowId row = model.AddRow({"/out/a.nsf", "Inbox", 4});
  QVERIFY(grid_->isColumnHidden(0));
  QCOMPARE(grid_->GetColumnWidth(0), 0);
  QCOMPARE(grid_->GetColumnWidth(1), 120);
  QCOMPARE(model.GetCellValue(row, 0), QVariant("/out/a.nsf"));
  QCOMPARE(model.GetDisplayRows().at(0).cells.at(0), QVariant("/out/a.nsf"));

  // Dates are cells too, e.g. the hidden date values of a range list.
  grid_->InsertColumn("From", 0);
  const QDateTime from(QDate(2021, 3, 4), QTime(10, 30));
  // The new column has index 3, so the date is the row's fourth cell.
  const GridRowId dated = model.AddRow({"/out/b.nsf", "Sent", 1, from});
  QCOMPARE(model.GetCellValue(dated, 3).toDateTime(), from);

  model.RemoveAllRows();
  grid_->SetGroupColumn(0);
  // Grouping by a hidden column must not bring it back, nor reset the widths of the others.
  QVERIFY(grid_->isColumnHidden(0));
  QVERIFY(grid_->isColumnHidden(3));
  QCOMPARE(grid_->GetColumnWidth(2), 70);
}

void TestReportGrid::groupHeadingsSpanTheRowAndStandOpen() {
  grid_->SetGroupColumn(0);
  CReportGridModel& model = grid_->Model();
  model.AddRow({"/out/a.nsf", "Inbox", 4});
  model.AddRow({"/out/b.nsf", "Sent", 2});
  model.AddRow({"/out/a.nsf", "Drafts", 1});
  QCOMPARE(Names(), QStringList({"[/out/a.nsf]", "Inbox", "Drafts", "[/out/b.nsf]", "Sent"}));
  for (int top = 0; top < 2; ++top) {
    const QModelIndex heading = model.index(top, 0);
    QVERIFY(grid_->isFirstColumnSpanned(top, {}));
    // Nothing in the test opens the groups; a heading has to stand open as soon as its rows
    // arrive.
    QVERIFY(grid_->isExpanded(heading));
    // The first shown column (column 0 is hidden) carries the heading's text.
    QCOMPARE(model.index(top, 1).data().toString(), top == 0 ? "/out/a.nsf" : "/out/b.nsf");
    // A row under a closed heading has no rectangle, so a valid one shows that the child is laid
    // out. Column 1 is asked because column 0 is hidden.
    QVERIFY(grid_->visualRect(model.index(0, 1, heading)).isValid());
  }
}

void TestReportGrid::clickOnHeadingSortsAndDraggedColumnsKeepCellIndexes() {
  CReportGridModel& model = grid_->Model();
  model.AddRow({"/out/a.nsf", "Inbox", 4});
  model.AddRow({"/out/a.nsf", "Sent", 12});
  model.AddRow({"/out/a.nsf", "Drafts", 7});

  grid_->EnableHeader(true, true);
  QCOMPARE(Names(), QStringList({"Inbox", "Sent", "Drafts"}));  // enabling does not sort
  QTest::mouseClick(grid_->header()->viewport(), Qt::LeftButton, {}, HeadingRect(2).center());
  QCOMPARE(model.GetSortColumn(), 2);
  // Counts sort as numbers: 4, 7, 12. As text, 12 would come first.
  QCOMPARE(Names(), QStringList({"Inbox", "Drafts", "Sent"}));
  // A second click on the same heading turns the order round: 12, 7, 4.
  QTest::mouseClick(grid_->header()->viewport(), Qt::LeftButton, {}, HeadingRect(2).center());
  QCOMPARE(Names(), QStringList({"Sent", "Drafts", "Inbox"}));
  QCOMPARE(grid_->model()->index(0, 1).data().toString(), "Sent");  // the view shows that order

  QVERIFY(grid_->header()->sectionsMovable());
  // moveSection takes places on screen, so column 2 is first looked up by its current place. Place
  // 0 belongs to the hidden column, which makes 1 the first visible place.
  grid_->header()->moveSection(grid_->header()->visualIndex(2), 1);  // what a drag does
  QCOMPARE(grid_->header()->logicalIndexAt(HeadingRect(2).center()), 2);
  // Moving a section changes the header alone: the cells keep their order and column 2 keeps its
  // title.
  QCOMPARE(model.GetDisplayRows().at(0).cells, QList<QVariant>({"/out/a.nsf", "Sent", 12}));
  QCOMPARE(model.GetColumnTitle(2), "Item Count");
}

void TestReportGrid::severalRowsSelectedInAppendOrder() {
  grid_->SetGroupColumn(0);
  CReportGridModel& model = grid_->Model();
  const GridRowId inbox = model.AddRow({"/out/a.nsf", "Inbox", 4});
  model.AddRow({"/out/b.nsf", "Sent", 2});
  const GridRowId drafts = model.AddRow({"/out/b.nsf", "Drafts", 1});
  model.sort(0, Qt::DescendingOrder);  // b.nsf's group, with Drafts, now shows first

  const auto click = [&](GridRowId row, Qt::KeyboardModifiers modifiers) {
    QTest::mouseClick(grid_->viewport(), Qt::LeftButton, modifiers,
                      grid_->visualRect(model.IndexOf(row, 1)).center());
  };
  click(drafts, {});
  click(inbox, Qt::ControlModifier);
  // Drafts was clicked first and is also shown first, so having Inbox in front can come only from
  // the append order.
  QCOMPARE(grid_->GetSelectedRows(), QList<GridRowId>({inbox, drafts}));

  // A heading is not a row to select.
  QTest::mouseClick(grid_->viewport(), Qt::LeftButton, {}, grid_->visualRect(model.index(1, 1)).center());
  // The plain click lands on the a.nsf heading, second at the top level in descending order, and
  // also drops the two rows selected before.
  QVERIFY(grid_->GetSelectedRows().isEmpty());
}

void TestReportGrid::engineStyleUpdatesRepaintAtAStepRate() {
  CReportGridModel& model = grid_->Model();
  const GridRowId row = model.CreateRow(3);
  model.SetCellValue(row, 1, "Inbox");
  model.AppendRow(row);
  // The spy starts after the row is appended, so it counts just the updates that follow.
  QSignalSpy changes(&model, &QAbstractItemModel::dataChanged);
  for (int count = 1; count <= 500; ++count) {
    model.SetCellValue(row, 2, count);
    model.SetCellColors(row, 2, {GridColor::FromRgb(255, 255, 0), GridColor::FromRgb(0, 0, 0)});
  }
  // A thousand changes and no signal yet: the loop never returns to the event loop, where the
  // delayed announcement is made.
  QCOMPARE(changes.count(), 0);
  // Waiting here lets events run until the single announcement for the row arrives.
  QTRY_COMPARE(changes.count(), 1);
  const QModelIndex cell = model.IndexOf(row, 2);
  // The announced range starts at the row's first column although only column 2 was changed.
  QCOMPARE(changes.at(0).at(0).value<QModelIndex>(), model.IndexOf(row, 0));
  QCOMPARE(grid_->model()->data(cell), QVariant(500));
  QCOMPARE(grid_->model()->data(cell, Qt::BackgroundRole).value<QBrush>().color(), QColor(255, 255, 0));
}

void TestReportGrid::ensureVisibleScrollsToTheRow() {
  grid_->SetGroupColumn(0);
  CReportGridModel& model = grid_->Model();
  GridRowId last = GRIDROW_NULL;
  // Dividing by 50 makes four groups of fifty rows, "/out/0.nsf" to "/out/3.nsf"; the last row,
  // number 199, ends the fourth.
  for (int i = 0; i < 200; ++i) last = model.AddRow({QString("/out/%1.nsf").arg(i / 50), "Folder", i});
  grid_->collapseAll();
  model.AdjustLayout();
  // With all groups closed the row has no place on screen, so its group has to be opened before
  // the view can scroll to it.
  model.EnsureRowVisible(last);
  QCOMPARE(model.GetVisibleRow(), last);
  QVERIFY(grid_->isExpanded(model.IndexOf(last).parent()));
  // Two hundred rows do not fit into a window 200 pixels high, so the last one can be in sight
  // only after scrolling.
  QVERIFY(grid_->viewport()->rect().intersects(grid_->visualRect(model.IndexOf(last, 1))));
  QCOMPARE(grid_->accessibleName(), "Status grid");
}

// The test class is declared in this source file, so the output of moc for it has to be included
// here, after the class.
QTEST_MAIN(TestReportGrid)
#include "tst_reportgrid.moc"
