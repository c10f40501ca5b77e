#include "manager/engine/split_options.h"
#include "manager/engine/split_run.h"
#include "manager/engine/status_grid_model.h"
#include "manager/engine/status_rows.h"
#include "tests/support/split_run_access.h"

#include <QCoreApplication>
#include <QTranslator>

#include <gtest/gtest.h>

#include <utility>

namespace {

const CellColors kDefault{};

class StatusRows : public testing::Test {
 protected:
  // Preparing tells the styler its status column; after a Reset that column is -1 and finishing
  // paints nothing.
  StatusRows() : grid_(StatusColumnTitles()) { PrepareStatusRowStyler(styler_); }

  StatusRow NewRow(const QString& folder = "Inbox") {
    return CreateStatusRow(grid_, {"/out/mail.nsf", folder, 12, 0, 0, 0}, styler_);
  }
  QString Status(StatusRow row) const { return grid_.GetCellValue(row, STATUS_COL_STATUS).toString(); }

  CStatusGridModel grid_;
  CStatusRowStyler styler_;
};

TEST_F(StatusRows, NewRowIsShownRunningInYellow) {
  const StatusRow row = NewRow();
  ASSERT_NE(row, STATUSROW_NULL);
  EXPECT_EQ(grid_.GetRows(), std::vector<StatusRow>{row});
  EXPECT_EQ(grid_.GetVisibleRow(), row);
  EXPECT_EQ(grid_.GetCellValue(row, STATUS_COL_NSF_NAME), QVariant(QString("/out/mail.nsf")));
  EXPECT_EQ(grid_.GetCellValue(row, STATUS_COL_ITEM_COUNT), QVariant(12));
  EXPECT_EQ(grid_.GetCellValue(row, STATUS_COL_FAILED), QVariant(0));
  EXPECT_EQ(Status(row), "Running");
  for (int c = 0; c < STATUS_COLUMN_COUNT; ++c) EXPECT_EQ(grid_.GetCellColors(row, c), CStatusRowStyler::kRunning) << c;
}

TEST_F(StatusRows, FinishByRunState) {
  struct Case {
    std::int32_t runState;
    const char* status;
    CellColors colors;
  };
  // A pause is not a stop: a row finished while the state is still paused reads "Completed", just
  // as from the running state.
  const Case cases[] = {
      {RUN_STATE_RUNNING, "Completed", CStatusRowStyler::kCompleted},
      {RUN_STATE_PAUSED, "Completed", CStatusRowStyler::kCompleted},
      {RUN_STATE_STOP, "Process stoped by user.", CStatusRowStyler::kStopped},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.status);
    const StatusRow row = NewRow();
    FinishStatusRow(grid_, row, c.runState, styler_);
    EXPECT_EQ(Status(row), c.status);
    EXPECT_EQ(grid_.GetCellColors(row, STATUS_COL_STATUS), c.colors);
    // Only the status cell keeps a colour. The data cells go back to the default because the new
    // row's status cell had default colours when it was painted running.
    for (int col = 0; col < STATUS_COL_STATUS; ++col) EXPECT_EQ(grid_.GetCellColors(row, col), kDefault);
  }
}

// The run knows which row still runs: one ended with its reason keeps it at the end.
TEST_F(StatusRows, OnlyARunningRowIsFinishedAtTheEnd) {
  CVelmoraNSFFileManager source;
  SplitRequest request;
  SplitFrontEnd frontEnd;
  frontEnd.statusGrid = &grid_;
  // The state is stop from the start, so a finish that wrongly touched the first row would replace
  // its reason with "Process stoped by user."
  std::atomic<std::int32_t> state{RUN_STATE_STOP};
  CDlgSplitThread run(request, source, frontEnd, state);

  CDlgSplitThreadTestAccess::StartRow(run, {"/out/mail.nsf", "Inbox", 2});
  const StatusRow ended = CDlgSplitThreadTestAccess::CurrentRow(run);
  CDlgSplitThreadTestAccess::MarkFolderNotCopied(run, "Not copied: no columns");
  CDlgSplitThreadTestAccess::FinishCurrentRow(run);
  EXPECT_EQ(Status(ended), "Not copied: no columns");
  EXPECT_EQ(grid_.GetCellColors(ended, STATUS_COL_STATUS), CStatusRowStyler::kStopped);

  CDlgSplitThreadTestAccess::StartRow(run, {"/out/mail.nsf", "Sent", 1});
  // The handle has to be taken before the finish, after which CurrentRow gives STATUSROW_NULL.
  const StatusRow running = CDlgSplitThreadTestAccess::CurrentRow(run);
  CDlgSplitThreadTestAccess::FinishCurrentRow(run);
  EXPECT_EQ(Status(running), "Process stoped by user.");
  EXPECT_EQ(CDlgSplitThreadTestAccess::CurrentRow(run), STATUSROW_NULL);
  CDlgSplitThreadTestAccess::FinishCurrentRow(run);  // nothing left to finish
  EXPECT_EQ(grid_.GetRows().size(), 2u);
}

TEST_F(StatusRows, DataCellsGetBackTheStatusCellsEarlierColours) {
  const StatusRow row = grid_.CreateRow(STATUS_COLUMN_COUNT);
  const CellColors earlier{GridColor::FromRgb(10, 20, 30), GridColor::FromRgb(200, 100, 0)};
  grid_.SetCellColors(row, STATUS_COL_STATUS, earlier);
  // The data cells had default colours until now, yet they get the status cell's pair back: the
  // styler keeps one pair for the row, not one for each cell.
  styler_.PaintRunning(grid_, row, earlier);
  EXPECT_EQ(styler_.GetRemembered(), earlier);
  styler_.RestoreDataCells(grid_, row);
  for (int col = 0; col < STATUS_COL_STATUS; ++col) EXPECT_EQ(grid_.GetCellColors(row, col), earlier);

  // After a reset nothing is painted as completed or stopped.
  styler_.Reset();
  styler_.PaintCompleted(grid_, row);
  styler_.PaintStopped(grid_, row);
  EXPECT_EQ(grid_.GetCellColors(row, STATUS_COL_STATUS), CStatusRowStyler::kRunning);
  EXPECT_EQ(styler_.GetStatusColumn(), -1);
  EXPECT_EQ(styler_.GetRemembered(), kDefault);
}

TEST_F(StatusRows, RowWithFewerCellsThanColumns) {
  const StatusRow row = grid_.CreateRow(3);
  styler_.PaintRunning(grid_, row);  // status column 6 does not exist: ignored
  EXPECT_EQ(grid_.GetCellColors(row, 2), CStatusRowStyler::kRunning);
  // Asking for a cell the row does not have gives the default colours rather than an error.
  EXPECT_EQ(grid_.GetCellColors(row, STATUS_COL_STATUS), kDefault);
}

TEST(StatusGridModel, HandlesDoNotOutliveRemoveAllRows) {
  CStatusGridModel grid(StatusColumnTitles());
  const StatusRow row = grid.CreateRow(7);
  grid.AppendRow(row);
  grid.SetCellValue(row, 0, QString("x"));
  grid.RemoveAllRows();
  const StatusRow next = grid.CreateRow(7);
  // The new row must not get the old handle's value, or a caller still holding the old handle
  // would read and write the wrong row.
  EXPECT_NE(next, row);
  EXPECT_FALSE(grid.GetCellValue(row, 0).isValid());
  EXPECT_TRUE(grid.GetRows().empty());
}

// The statuses as the window, the report and the terminal show them in German: a whole one,
// and one with reasons filled in, each reason shown in German too where it is a known text.
TEST(ShownStatus, GermanStatusesKeepWhatWasFilledIn) {
  int argc = 1;
  char name[] = "engine_bits_test";
  char* argv[] = {name, nullptr};
  const QCoreApplication app(argc, argv);
  QTranslator german;
  ASSERT_TRUE(german.load("velmora_de", qEnvironmentVariable("VQ_BIN_DIR") + "/translations"));
  QCoreApplication::installTranslator(&german);
  const QString cannotCreate = QString(kMsgCannotCreateTarget).arg("/out/a: b.nsf", kMsgDiskFull);
  const std::pair<QString, QString> cases[] = {
      {"Completed", "Abgeschlossen"},
      {"Not copied: its design has no columns",
       "Nicht kopiert: Seine Gestaltung hat keine Spalten"},
      {FolderNotReadStatus("disk I/O error"), "Nicht kopiert: disk I/O error"},
      {QString(kStatusTargetNotCreated).replace(kMsgErrorPlaceholder, cannotCreate),
       QString::fromUtf8("Ziel nicht erstellt: „/out/a: b.nsf“ kann nicht erstellt werden: Der "
                         "Datenträger ist voll")},
      {"Target not created", "Target not created"},  // no status it knows
      {"", ""},
  };
  for (const auto& [english, shown] : cases)
    EXPECT_EQ(ShownStatus(english), shown) << english.toStdString();
  EXPECT_EQ(ShownStatusColumnTitles().at(STATUS_COL_FAILED), "Fehlgeschlagen");
  QCoreApplication::removeTranslator(&german);
  EXPECT_EQ(ShownStatus(cases[3].first), cases[3].first);
  EXPECT_EQ(ShownStatusColumnTitles(), StatusColumnTitles());
}

}  // namespace
