// The date-range and year-range dialogs: Add, Remove and OK with their refusals, the grid's
// columns, and a dialog that cannot be left but with OK.
#include "manager/wizard/daterangedialog.h"
#include "manager/wizard/yearrangedialog.h"
#include "platform/kit/report_grid.h"
#include "platform/kit/scripteddialogs.h"
#include "tests/wizard/shell_fixture.h"

#include <QComboBox>
#include <QDateEdit>
#include <QHeaderView>
#include <QPushButton>
#include <QTest>

#include <functional>

using vq::kit::DialogRequest;

namespace {

// The visible cells of each row, in the order shown.
QStringList Rows(CReportGrid& grid) {
  QStringList rows;
  for (const GridDisplayRow& row : grid.Model().GetDisplayRows())
    rows << row.cells.value(0).toString() + " " + row.cells.value(1).toString();
  return rows;
}

// Selects exactly these rows: the old selection is cleared first, then each pass adds one row to
// it. The Rows flag widens the index in column 0 to the whole row. The numbers count rows as the
// grid shows them, so after a sort they differ from places in the input list.
void SelectRows(CReportGrid& grid, const QList<int>& rows) {
  grid.clearSelection();
  for (int row : rows)
    grid.selectionModel()->select(grid.model()->index(row, 0),
                                  QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

COleDateTime At(int year, int month, int day, int hour = 0) { return COleDateTime(year, month, day, hour, 0, 0); }

}  // namespace

// Qt Test runs the private slots as tests, and a slot ending in _data supplies the table for the
// slot of the same name without that ending. The tests build their own dialogs on a
// CScriptedDialogs object, whose recorded requests show whether a step was refused with a message
// or went through silently.
class TestRangeDialogs : public QObject {
  Q_OBJECT

 private slots:
  void dateAdd_data();
  void dateAdd();
  void yearAdd_data();
  void yearAdd();
  void okOnAnEmptyGridTakesTheVisibleRange_data();
  void okOnAnEmptyGridTakesTheVisibleRange();
  void okWithRowsIgnoresTheControlsAndKeepsTheInput();
  void removeNeedsASelectionAndTakesEverySelectedRow();
  void removeAfterASortTakesTheRangeShown();
  void okTakesTheRowsInTheOrderShown();
  void cancelEscAndTheCloseBoxEndItUnchanged();
  void theProposedRangeIsWhatOkOnAnEmptyListTakes();
  void yearListsRunFromThisYearTo1980();
};

// The dialog starts with 01/10/2020 to 01/20/2020 (at 08:00 and 17:00); Add the pickers' days.
void TestRangeDialogs::dateAdd_data() {
  // The column names must match the QFETCH names in dateAdd, which looks them up by string at run
  // time.
  QTest::addColumn<QDate>("from");
  QTest::addColumn<QDate>("to");
  QTest::addColumn<QString>("message");
  // The texts are compared in full, so any change of wording in the dialog fails these rows.
  const QString order = "\"From\" Date must be less then or equal to \"To\" date.";
  const QString duplicate = "This Date range is already added";
  // An empty message stands for an accepted range. Equal days are accepted: only a "From" later
  // than "To" is out of order.
  QTest::newRow("one day") << QDate(2021, 5, 5) << QDate(2021, 5, 5) << "";
  QTest::newRow("from after to") << QDate(2021, 5, 6) << QDate(2021, 5, 5) << order;
  // The input range runs from 08:00 to 17:00 on these days and is still a duplicate, so ranges are
  // compared by day and not by time.
  QTest::newRow("same days at other times") << QDate(2020, 1, 10) << QDate(2020, 1, 20) << duplicate;
  // Shares its first day with the input range and covers it wholly, yet is accepted: both ends
  // must match to make a duplicate.
  QTest::newRow("overlapping is not the same") << QDate(2020, 1, 10) << QDate(2020, 1, 21) << "";
}

void TestRangeDialogs::dateAdd() {
  QFETCH(QDate, from);
  QFETCH(QDate, to);
  QFETCH(QString, message);
  const SplitDateRangeList input{{At(2020, 1, 10, 8), At(2020, 1, 20, 17)}};
  vq::kit::CScriptedDialogs dialogs;
  CDlgDateRange dialog(dialogs, input);
  QCOMPARE(dialog.windowTitle(), QString("Date Range"));
  QCOMPARE(Rows(*dialog.Grid()), QStringList{"01/10/2020 01/20/2020"});
  dialog.FromPicker()->setDate(from);
  dialog.ToPicker()->setDate(to);
  QTest::mouseClick(dialog.AddButton(), Qt::LeftButton);
  ShellFixture::Settle();
  QCOMPARE(dialogs.Texts(DialogRequest::Message), message.isEmpty() ? QStringList() : QStringList{message});
  // The input gives one row; an accepted Add makes it two, a refused one leaves it at one.
  QCOMPARE(dialog.Grid()->Model().GetRowCount(), message.isEmpty() ? 2 : 1);
  if (message.isEmpty())
    QCOMPARE(Rows(*dialog.Grid()).last(), from.toString("MM/dd/yyyy") + " " + to.toString("MM/dd/yyyy"));
  // "From" and "To" shown, equally wide; the grid only shows the list: no other columns.
  const CReportGridModel& model = dialog.Grid()->Model();
  QCOMPARE(model.GetColumnCount(), 2);
  QCOMPARE(QStringList({model.GetColumnTitle(0), model.GetColumnTitle(1)}),
           (QStringList{"From", "To"}));
  // Checked before the comparison of widths, which two columns of width zero would also pass.
  QVERIFY(dialog.Grid()->GetColumnWidth(0) > 0);
  QCOMPARE(dialog.Grid()->GetColumnWidth(1), dialog.Grid()->GetColumnWidth(0));
}

void TestRangeDialogs::yearAdd_data() {
  QTest::addColumn<int>("from");
  QTest::addColumn<int>("to");
  QTest::addColumn<QString>("message");
  QTest::newRow("2020 to 2020") << 2020 << 2020 << "";
  QTest::newRow("2021 to 2020") << 2021 << 2020 << "\"From\" Year must be less then or equal to \"To\" year.";
  // Equals the one range in yearAdd's input. The next row changes only the last year and is
  // accepted.
  QTest::newRow("the same pair") << 2010 << 2015 << "This year is range already added";
  QTest::newRow("a different pair") << 2010 << 2016 << "";
}

void TestRangeDialogs::yearAdd() {
  QFETCH(int, from);
  QFETCH(int, to);
  QFETCH(QString, message);
  const SplitYearRangeList input{{2010, 2015}};
  vq::kit::CScriptedDialogs dialogs;
  // The fixed year 2024 heads the year lists, so the test does not depend on the day it runs.
  CDlgYearRange dialog(dialogs, input, nullptr, 2024);
  QCOMPARE(dialog.windowTitle(), QString("Year Range"));
  // The years used must be in the lists, because a QComboBox that is not editable ignores a text
  // it does not hold.
  dialog.FromList()->setCurrentText(QString::number(from));
  dialog.ToList()->setCurrentText(QString::number(to));
  QTest::mouseClick(dialog.AddButton(), Qt::LeftButton);
  ShellFixture::Settle();
  QCOMPARE(dialogs.Texts(DialogRequest::Message), message.isEmpty() ? QStringList() : QStringList{message});
  // The input row stays first, and an accepted range is appended after it.
  QStringList expected{"2010 2015"};
  if (message.isEmpty()) expected << QString("%1 %2").arg(from).arg(to);
  QCOMPARE(Rows(*dialog.Grid()), expected);
}

void TestRangeDialogs::okOnAnEmptyGridTakesTheVisibleRange_data() {
  QTest::addColumn<bool>("years");
  QTest::addColumn<bool>("valid");
  QTest::newRow("dates, valid") << false << true;
  QTest::newRow("dates, from after to") << false << false;
  QTest::newRow("years, valid") << true << true;
  QTest::newRow("years, from after to") << true << false;
}

void TestRangeDialogs::okOnAnEmptyGridTakesTheVisibleRange() {
  QFETCH(bool, years);
  QFETCH(bool, valid);
  vq::kit::CScriptedDialogs dialogs;
  const SplitDateRangeList noDates;
  const SplitYearRangeList noYears;
  CDlgDateRange dateDialog(dialogs, noDates);
  CDlgYearRange yearDialog(dialogs, noYears, nullptr, 2024);
  // The cast gives both branches the common base type; two different derived classes would not
  // compile here. The result is a reference, so the checks below work on the dialog itself.
  CRangeDialog& dialog = years ? static_cast<CRangeDialog&>(yearDialog) : dateDialog;
  // Both dialogs are set up whichever one is used. Valid gives 02/01 to 02/02 and 2019 to 2020;
  // otherwise it is 02/03 to 02/02 and 2021 to 2020.
  dateDialog.FromPicker()->setDate(QDate(2022, 2, valid ? 1 : 3));
  dateDialog.ToPicker()->setDate(QDate(2022, 2, 2));
  yearDialog.FromList()->setCurrentText(valid ? "2019" : "2021");
  yearDialog.ToList()->setCurrentText("2020");
  dialog.show();
  QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
  ShellFixture::Settle();
  // A refused OK leaves the dialog open, with one message.
  QCOMPARE(dialog.isVisible(), !valid);
  QCOMPARE(dialogs.Texts(DialogRequest::Message).size(), valid ? 0 : 1);
  if (!valid) return;
  QCOMPARE(dialog.result(), int(QDialog::Accepted));
  if (years) {
    // Add was never clicked: OK itself turned the values in the controls into the only range.
    QCOMPARE(yearDialog.Result().size(), 1);
    QCOMPARE(yearDialog.Result().first().from, 2019);
    QCOMPARE(yearDialog.Result().first().to, 2020);
  } else {
    QCOMPARE(dateDialog.Result().size(), 1);
    QCOMPARE(CDlgDateRange::FormatDay(dateDialog.Result().first().from), QString("02/01/2022"));
    QCOMPARE(CDlgDateRange::FormatDay(dateDialog.Result().first().to), QString("02/02/2022"));
  }
}

void TestRangeDialogs::okWithRowsIgnoresTheControlsAndKeepsTheInput() {
  const ST_SPLIT_DATE_RANGE first{At(2020, 1, 10, 8), At(2020, 1, 20, 17)};
  const ST_SPLIT_DATE_RANGE second{At(2019, 6, 1), At(2019, 6, 30)};
  const SplitDateRangeList input{first, second};
  vq::kit::CScriptedDialogs dialogs;
  CDlgDateRange dialog(dialogs, input);
  dialog.FromPicker()->setDate(QDate(2030, 1, 1));
  dialog.ToPicker()->setDate(QDate(2020, 1, 1));  // would be refused
  // Removes the second range, so that the dialog's list differs from the input and the last check
  // can tell the two apart.
  SelectRows(*dialog.Grid(), {1});
  dialog.OnRemove();
  dialog.show();
  QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
  ShellFixture::Settle();
  QCOMPARE(dialog.result(), int(QDialog::Accepted));
  // The controls hold 2030 to 2020, so a check of them would have left a message here.
  QVERIFY(dialogs.Texts(DialogRequest::Message).isEmpty());
  // The result keeps the time of day; the input list is untouched.
  QCOMPARE(dialog.Result().size(), 1);
  QCOMPARE(dialog.Result().first().from, first.from);
  QCOMPARE(dialog.Result().first().to.GetHour(), 17);
  QCOMPARE(input, (SplitDateRangeList{first, second}));
}

void TestRangeDialogs::removeNeedsASelectionAndTakesEverySelectedRow() {
  const SplitYearRangeList input{{2001, 2002}, {2003, 2004}, {2005, 2006}};
  vq::kit::CScriptedDialogs dialogs;
  CDlgYearRange dialog(dialogs, input, nullptr, 2024);
  // Nothing is selected yet, so Remove must refuse and leave the three rows alone.
  QTest::mouseClick(dialog.RemoveButton(), Qt::LeftButton);
  ShellFixture::Settle();
  QCOMPARE(dialogs.Texts(DialogRequest::Message), QStringList{"Please select atleast one row"});
  QCOMPARE(dialog.Grid()->Model().GetRowCount(), 3);
  // The rows are deliberately not adjacent: once row 0 is gone, the old row 2 is row 1, so a
  // removal that ignored the shift would miss it.
  SelectRows(*dialog.Grid(), {0, 2});
  QTest::mouseClick(dialog.RemoveButton(), Qt::LeftButton);
  ShellFixture::Settle();
  QCOMPARE(Rows(*dialog.Grid()), QStringList{"2003 2004"});
  SelectRows(*dialog.Grid(), {0});
  dialog.OnRemove();
  // The call before took the last row, so this one has nothing to remove. It adds the second
  // message, the first being from the click without a selection.
  dialog.OnRemove();  // an empty grid
  QCOMPARE(dialogs.Texts(DialogRequest::Message).size(), 2);
}

// The grid only shows the dialog's list: after a sort a removed row takes its own range out of
// the result (and out of the duplicate check), whatever its place in the list.
void TestRangeDialogs::removeAfterASortTakesTheRangeShown() {
  // Out of order on purpose. Sorted, rows 0 and 1 show 2001 and 2005, which are entries 1 and 2
  // here; removing entries 0 and 1 instead would leave 2005 to 2006.
  const SplitYearRangeList input{{2010, 2011}, {2001, 2002}, {2005, 2006}};
  vq::kit::CScriptedDialogs dialogs;
  CDlgYearRange dialog(dialogs, input, nullptr, 2024);
  dialog.show();
  QHeaderView* header = dialog.Grid()->header();
  // Clicks 5 pixels inside the left edge of the first heading, at half its height. The viewport is
  // the target because it receives the mouse events of an item view.
  QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                    QPoint(header->sectionViewportPosition(0) + 5, header->height() / 2));
  QCOMPARE(Rows(*dialog.Grid()), (QStringList{"2001 2002", "2005 2006", "2010 2011"}));
  SelectRows(*dialog.Grid(), {0, 1});
  dialog.OnRemove();
  QCOMPARE(Rows(*dialog.Grid()), QStringList{"2010 2011"});
  QVERIFY(dialog.Result() == (SplitYearRangeList{{2010, 2011}}));
  // This range was just removed, so adding it again must not count as a duplicate.
  dialog.FromList()->setCurrentText("2005");
  dialog.ToList()->setCurrentText("2006");
  dialog.OnAdd();
  QVERIFY(dialogs.Texts(DialogRequest::Message).isEmpty());
  QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
  ShellFixture::Settle();
  QCOMPARE(dialog.result(), int(QDialog::Accepted));
  // The range added last comes first, because the sort still holds and the result follows the rows
  // shown.
  QVERIFY(dialog.Result() == (SplitYearRangeList{{2005, 2006}, {2010, 2011}}));
  QVERIFY(input == (SplitYearRangeList{{2010, 2011}, {2001, 2002}, {2005, 2006}}));
}

void TestRangeDialogs::cancelEscAndTheCloseBoxEndItUnchanged() {
  vq::kit::CScriptedDialogs dialogs;
  const SplitYearRangeList input{{2010, 2011}};
  // std::function lets three lambdas, each of its own type, share one array.
  const std::function<void(CDlgYearRange&)> ends[] = {
      [](CDlgYearRange& dialog) { QTest::mouseClick(dialog.CancelButton(), Qt::LeftButton); },
      [](CDlgYearRange& dialog) { QTest::keyClick(&dialog, Qt::Key_Escape); },
      [](CDlgYearRange& dialog) { dialog.close(); },
  };
  for (const auto& end : ends) {
    CDlgYearRange dialog(dialogs, input, nullptr, 2024);
    dialog.show();
    QCOMPARE(dialog.CancelButton()->accessibleName(), QString("Cancel"));
    dialog.FromList()->setCurrentText("2001");
    dialog.ToList()->setCurrentText("2002");
    // Adds a range first, so that there is a change to abandon.
    dialog.OnAdd();
    end(dialog);
    QVERIFY(!dialog.isVisible());
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
  }
  // Covers the three passes together: leaving with an added range neither asks for confirmation
  // nor shows a message.
  QVERIFY(dialogs.Requests().isEmpty());
}

// The range dialogs open on the mail's own first and last day (or year): OK on an empty list
// takes the whole mail, never today.
void TestRangeDialogs::theProposedRangeIsWhatOkOnAnEmptyListTakes() {
  vq::kit::CScriptedDialogs dialogs;
  CDlgDateRange dates(dialogs, {});
  // The times 10:00 and 09:00 are not checked below; only the days are compared.
  dates.ProposeRange(COleDateTime(2015, 1, 3, 10, 0, 0), COleDateTime(2024, 12, 30, 9, 0, 0));
  dates.show();
  QTest::mouseClick(dates.OkButton(), Qt::LeftButton);
  QCOMPARE(dates.result(), int(QDialog::Accepted));
  QCOMPARE(dates.Result().size(), 1);
  QCOMPARE(CDlgDateRange::FormatDay(dates.Result().first().from), QString("01/03/2015"));
  QCOMPARE(CDlgDateRange::FormatDay(dates.Result().first().to), QString("12/30/2024"));

  CDlgYearRange years(dialogs, {}, nullptr, 2024);
  years.ProposeRange(2015, 2024);
  years.show();
  QTest::mouseClick(years.OkButton(), Qt::LeftButton);
  QVERIFY(years.Result() == (SplitYearRangeList{{2015, 2024}}));
}

void TestRangeDialogs::okTakesTheRowsInTheOrderShown() {
  vq::kit::CScriptedDialogs dialogs;
  const SplitYearRangeList none;
  CDlgYearRange dialog(dialogs, none, nullptr, 2024);
  dialog.show();
  // A heading click sorts the rows, and OK takes them in the order shown.
  dialog.FromList()->setCurrentText("2020");
  dialog.ToList()->setCurrentText("2020");
  dialog.OnAdd();
  dialog.FromList()->setCurrentText("1999");
  dialog.ToList()->setCurrentText("2000");
  dialog.OnAdd();
  QHeaderView* header = dialog.Grid()->header();
  QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                    QPoint(header->sectionViewportPosition(0) + 5, header->height() / 2));
  QCOMPARE(Rows(*dialog.Grid()), (QStringList{"1999 2000", "2020 2020"}));
  QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
  ShellFixture::Settle();
  QVERIFY(!dialog.isVisible());
  QCOMPARE(dialog.Result().first().from, 1999);
  QCOMPARE(dialog.Result().last().from, 2020);
}

void TestRangeDialogs::yearListsRunFromThisYearTo1980() {
  vq::kit::CScriptedDialogs dialogs;
  CDlgYearRange dialog(dialogs, {}, nullptr, 2024);
  // Both end years count: 2024 - 1980 + 1 = 45 entries, the newest at index 0 and 1980 at index
  // 44.
  QCOMPARE(dialog.FromList()->count(), 45);
  QCOMPARE(dialog.FromList()->itemText(0), QString("2024"));
  QCOMPARE(dialog.ToList()->itemText(44), QString("1980"));
  QCOMPARE(dialog.FromList()->currentIndex(), 0);
  // A year before 1980 leaves the list empty.
  CDlgYearRange early(dialogs, {}, nullptr, 1979);
  QCOMPARE(early.FromList()->count(), 0);
  // Without the year argument the lists start at the current year.
  CDlgYearRange now(dialogs, {});
  QCOMPARE(now.FromList()->itemText(0), QString::number(QDate::currentDate().year()));
}

// Supplies main(). The .moc include after it is needed because the Q_OBJECT class is defined in
// this source file and not in a header.
QTEST_MAIN(TestRangeDialogs)
#include "tst_rangedialogs.moc"
