/*
 * Checks the grid model from two sides: its own list of display rows and the tree of indexes that
 * a view walks. Shown and Viewed write both in one notation, so the same expected list can be held
 * against either. A model tester is attached for the whole of each fixture test and aborts once
 * the model's signals and answers disagree. Row handles are kept across sorting, grouping and
 * removal to see whether they still find their row. The last test covers the comparison of cells
 * by itself.
 */
#include "platform/kit/grid_cell_order.h"
#include "platform/kit/report_grid_model.h"

#include <QAbstractItemModelTester>
#include <QBrush>
#include <QDateTime>
#include <QPersistentModelIndex>

#include <gtest/gtest.h>

#include <ostream>

// gtest finds this overload by looking in the namespace of the argument's type, the global one, so
// it has to stand outside the unnamed namespace below.
void PrintTo(const QStringList& list, std::ostream* os) { *os << list.join(" | ").toStdString(); }

namespace {

// Grid rows written as "group:name:count" for short expectations; a group
// heading as "[group]".
class GridModel : public testing::Test {
 protected:
  GridModel() {
    for (const char* title : {"Target", "Name", "Count"}) model_.InsertColumn(title);
  }

  GridRowId Add(const QString& target, const QString& name, int count) {
    return model_.AddRow({target, name, count});
  }

  QStringList Shown() const {
    QStringList out;
    for (const GridDisplayRow& row : model_.GetDisplayRows()) {
      out.append(row.groupHeading ? "[" + row.groupValue.toString() + "]"
                                  : row.cells.at(1).toString() + ":" + row.cells.at(2).toString());
    }
    return out;
  }

  // What a view sees through the item model interface, in the same notation.
  QStringList Viewed() const {
    QStringList out;
    for (int top = 0; top < model_.rowCount(); ++top) {
      const QModelIndex index = model_.index(top, 0);
      // The tree has two shapes. With a group column the top level holds headings and the rows are
      // their children; without one the rows themselves are at the top and have to be read there.
      if (model_.IsGroupHeading(index)) {
        out.append("[" + model_.data(model_.index(top, 2)).toString() + "]");  // any column heads
        for (int child = 0; child < model_.rowCount(index); ++child) {
          out.append(model_.index(child, 1, index).data().toString() + ":" +
                     model_.index(child, 2, index).data().toString());
        }
      } else {
        out.append(model_.index(top, 1).data().toString() + ":" + model_.index(top, 2).data().toString());
      }
    }
    return out;
  }

  // Declared before tester_, which is given its address: the tester is then built after the model
  // and destroyed before it.
  CReportGridModel model_;
  // Checks every signal the model sends against its answers.
  QAbstractItemModelTester tester_{&model_, QAbstractItemModelTester::FailureReportingMode::Fatal};
};

TEST_F(GridModel, GroupsInFirstAppendOrderUnderHeadings) {
  Add("b.nsf", "Inbox", 3);
  const GridRowId sent = Add("a.nsf", "Sent", 1);
  Add("b.nsf", "Drafts", 2);
  EXPECT_EQ(Shown(), QStringList({"Inbox:3", "Sent:1", "Drafts:2"}));  // no grouping yet

  model_.SetGroupColumn(0);
  const QStringList grouped{"[b.nsf]", "Inbox:3", "Drafts:2", "[a.nsf]", "Sent:1"};
  EXPECT_EQ(Shown(), grouped);
  EXPECT_EQ(Viewed(), grouped);
  // Headings are not counted: five lines are shown for three rows.
  EXPECT_EQ(model_.GetRowCount(), 3);

  // A new group value moves the row to its append-order place there; an
  // emptied group loses its heading.
  model_.SetCellValue(sent, 0, QString("b.nsf"));
  EXPECT_EQ(Shown(), QStringList({"[b.nsf]", "Inbox:3", "Sent:1", "Drafts:2"}));
  const GridRowId late = Add("c.nsf", "Late", 0);
  // Late was the only row of c.nsf, so the heading that came with it has to go as well.
  model_.RemoveRows({late});
  EXPECT_EQ(Viewed(), QStringList({"[b.nsf]", "Inbox:3", "Sent:1", "Drafts:2"}));
  EXPECT_EQ(model_.GetCellValue(late, 1), QVariant());  // gone for good
}

TEST_F(GridModel, SortsRowsWithinGroupsAndGroupsByTheirValue) {
  model_.SetGroupColumn(0);
  Add("b.nsf", "Inbox", 3);
  const GridRowId sent = Add("a.nsf", "Sent", 10);
  Add("b.nsf", "Drafts", 9);
  Add("b.nsf", "Notes", 3);
  // A view holds such indexes for its selection and current cell. The model has to move them along
  // whenever rows change place, which is checked after the sorts below.
  const QPersistentModelIndex followed = model_.IndexOf(sent, 2);

  model_.sort(2, Qt::DescendingOrder);  // by count, numerically; equal counts keep append order
  // Sorting by a column other than the group column leaves the groups in append order: a.nsf stays
  // last although its 10 is the highest count.
  EXPECT_EQ(Viewed(), QStringList({"[b.nsf]", "Drafts:9", "Inbox:3", "Notes:3", "[a.nsf]", "Sent:10"}));
  Add("b.nsf", "Junk", 5);  // lands in its sorted place
  EXPECT_EQ(Shown(), QStringList({"[b.nsf]", "Drafts:9", "Junk:5", "Inbox:3", "Notes:3", "[a.nsf]", "Sent:10"}));

  model_.sort(0, Qt::AscendingOrder);  // the group column orders the groups
  // Within a group all rows tie on the group value, so they return to append order: Inbox, Drafts,
  // Notes, then Junk, which was added last.
  EXPECT_EQ(Viewed(), QStringList({"[a.nsf]", "Sent:10", "[b.nsf]", "Inbox:3", "Drafts:9", "Notes:3", "Junk:5"}));
  // The index still finds Sent after an insertion and a sort that moved its group from second to
  // first.
  EXPECT_EQ(model_.RowAt(followed), sent);
  EXPECT_EQ(followed.column(), 2);

  model_.sort(-1);  // append order again
  EXPECT_EQ(Shown(), QStringList({"[b.nsf]", "Inbox:3", "Drafts:9", "Notes:3", "Junk:5", "[a.nsf]", "Sent:10"}));
  // Five rows, though seven lines are shown with the two headings.
  EXPECT_EQ(model_.GetRows().size(), 5);
}

TEST_F(GridModel, RowsTakeValuesBeforeTheyShowAndHandlesAreNotReused) {
  const GridRowId row = model_.CreateRow(2);
  model_.SetCellValue(row, 1, QString("Inbox"));
  model_.SetCellValue(row, 2, 7);  // beyond the row's two cells: ignored
  EXPECT_EQ(model_.rowCount(), 0);
  model_.AppendRow(row);
  // Appending a row that is already shown changes nothing; it must not appear twice.
  model_.AppendRow(row);
  // The row has no third cell, so the view gets an empty value for its count.
  EXPECT_EQ(Viewed(), QStringList({"Inbox:"}));
  EXPECT_EQ(model_.GetCellValue(row, 2), QVariant());

  model_.RemoveAllRows();
  EXPECT_EQ(model_.rowCount(), 0);
  const GridRowId next = model_.CreateRow(3);
  EXPECT_NE(next, row);
  // The old handle no longer names a row. The write is dropped and does not reach the row created
  // after the removal.
  model_.SetCellValue(row, 1, QString("stale"));
  EXPECT_EQ(model_.GetCellValue(next, 1), QVariant());
}

TEST_F(GridModel, CellColoursAreBrushesAndDefaultsAreLeftToTheView) {
  const GridRowId row = Add("a.nsf", "Inbox", 1);
  model_.SetCellColors(row, 2, {GridColor::FromRgb(255, 255, 0), GridColor::FromRgb(0, 0, 0)});
  const QModelIndex cell = model_.IndexOf(row, 2);
  EXPECT_EQ(cell.data(Qt::BackgroundRole).value<QBrush>().color(), QColor(255, 255, 0));
  EXPECT_EQ(cell.data(Qt::ForegroundRole).value<QBrush>().color(), QColor(0, 0, 0));
  // An invalid value lets the view use its own palette; a brush of a fixed colour would override
  // it.
  EXPECT_FALSE(model_.IndexOf(row, 1).data(Qt::BackgroundRole).isValid());
  model_.SetCellColors(row, 9, {GridColor::FromRgb(1, 2, 3), {}});  // no such cell
  EXPECT_EQ(model_.GetCellColors(row, 9), CellColors{});
}

TEST_F(GridModel, BatchedChangesAreAnnouncedOncePerRow) {
  const GridRowId a = Add("a.nsf", "Inbox", 0);
  const GridRowId b = Add("a.nsf", "Sent", 0);
  int announced = 0;
  QObject::connect(&model_, &QAbstractItemModel::dataChanged, [&] { ++announced; });

  model_.SetCellValue(a, 2, 1);
  EXPECT_EQ(announced, 1);  // at once by default

  // A minute is far longer than the test runs, so the timer cannot announce anything and
  // AdjustLayout alone has to.
  model_.SetChangeInterval(60000);
  for (int i = 0; i < 100; ++i) {
    model_.SetCellValue(a, 2, i);
    model_.SetCellColors(b, 1, {GridColor::FromRgb(0, 0, i), {}});
  }
  EXPECT_EQ(announced, 1);
  model_.AdjustLayout();
  // AdjustLayout sends what is pending: the 200 changes touched two rows, so two signals join the
  // earlier one.
  EXPECT_EQ(announced, 3);
  // The value itself is stored at once and just its announcement waits, so the last of the hundred
  // writes, 99, is read.
  EXPECT_EQ(model_.IndexOf(a, 2).data(), QVariant(99));
}

TEST(GridCellOrder, ComparesByKind) {
  const QDateTime early(QDate(2020, 1, 2), QTime(23, 0));
  struct Case {
    QVariant a, b;
    int sign;
  };
  // An empty cell sorts before a zero, not as equal to it. A date and a date with time are
  // compared on one scale: 23:00 on 2 January comes before the start of 3 January.
  const Case cases[] = {
      {9, 10, -1},
      {-5, -5, 0},
      {QString("b"), QString("A"), 1},
      {QString("a"), QString("A"), 1},  // letter case only breaks ties
      {QVariant(), 0, -1},
      {QString(), QString("a"), -1},
      {early, QDate(2020, 1, 3), -1},
      {early, early, 0},
  };
  for (const Case& c : cases) {
    const int got = CompareGridCells(c.a, c.b);
    // Only the sign of the result counts, so it is reduced first: 7 becomes 1, -3 becomes -1 and 0
    // stays 0.
    EXPECT_EQ((got > 0) - (got < 0), c.sign) << c.a.toString().toStdString() << " vs " << c.b.toString().toStdString();
  }
}

}  // namespace
