// The status page in the real window: a split of a generated mail file started by arriving
// on the page, its running state, its end, the rows against quendra-split's, Stop, the
// close rule, a second run, and the report export.
#include "manager/engine/ole_date_time.h"
#include "manager/engine/split_options.h"
#include "manager/notes/messages.h"
#include "manager/wizard/daterangedialog.h"
#include "manager/wizard/operationpage.h"
#include "manager/wizard/sourcepage.h"
#include "manager/wizard/yearrangedialog.h"
#include "platform/kit/report_grid.h"
#include "tests/wizard/plan_preview_seen.h"
#include "tests/wizard/window_split_support.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QHash>
#include <QHeaderView>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QToolTip>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

using vq::kit::DialogRequest;

namespace {

// The report without its title line, which carries the time of writing, and without its
// run time.
QByteArray WithoutTitle(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return "(missing " + path.toUtf8() + ")";
  QByteArray bytes = file.readAll();
  const qsizetype start = bytes.indexOf("<h2 ");
  const qsizetype end = bytes.indexOf("</h2>");
  if (start >= 0 && end > start) bytes.remove(start, end - start);
  // Two runs take their own time.
  return QString::fromUtf8(bytes).replace(QRegularExpression("<h3>Run time: [0-9:]+</h3>"), "<h3>Run time</h3>").toUtf8();
}

// The documents a database holds, as quendra-nsf counts them; -1 when it cannot.
qint64 DocumentCountOf(const QString& path) {
  const ProgramRun info =
      RunProgram(QStringLiteral(QUENDRA_NSF), {QStringLiteral("info"), path, QStringLiteral("--json")});
  if (info.exitCode != 0) return -1;
  return QJsonDocument::fromJson(info.out.toUtf8()).object().value("documents").toInteger(-1);
}

// The title of a database, as quendra-nsf reads it.
QString TitleOf(const QString& path) {
  const ProgramRun info = RunProgram(QStringLiteral(QUENDRA_NSF),
                                     {QStringLiteral("info"), path, QStringLiteral("--json")});
  return QJsonDocument::fromJson(info.out.toUtf8()).object().value("title").toString();
}

// The headings and cells of `grid` whose text is wider than their column.
QStringList CutCells(CReportGrid& grid) {
  QStringList cut;
  QFont bold = grid.header()->font();
  bold.setBold(true);
  const auto fits = [&](const QFontMetrics& metrics, const QString& text, int column) {
    return metrics.horizontalAdvance(text) <= grid.GetColumnWidth(column);
  };
  QAbstractItemModel& model = *grid.model();
  for (int column = 1; column < model.columnCount(); ++column) {
    const QString title = model.headerData(column, Qt::Horizontal).toString();
    if (!fits(QFontMetrics(bold), title, column)) cut << title;
    for (int top = 0; top < model.rowCount(); ++top) {
      const QModelIndex heading = model.index(top, 0);
      for (int row = 0; row < model.rowCount(heading); ++row) {
        const QString text = model.index(row, column, heading).data().toString();
        if (!fits(grid.fontMetrics(), text, column)) cut << text;
      }
    }
  }
  return cut;
}

// The pixels of `rect` in `image` that differ from its most common colour.
int InkIn(const QImage& image, const QRect& rect) {
  QHash<QRgb, int> counts;
  for (int y = rect.top(); y <= rect.bottom(); ++y)
    for (int x = rect.left(); x <= rect.right(); ++x) ++counts[image.pixel(x, y)];
  int most = 0;
  int total = 0;
  for (const int count : counts) {
    most = std::max(most, count);
    total += count;
  }
  return total - most;
}

// The running row's tag in letters and dashes, to name its folder.
QString RowName() {
  return QString::fromLatin1(QTest::currentDataTag()).replace(QRegularExpression("[^a-z]+"), "-");
}

void MoveFilesAway(const QString& folder, const QString& to) {
  QDir().mkpath(to);
  for (const QString& name : NsfFilesIn(folder)) QFile::rename(folder + u'/' + name, to + u'/' + name);
}

// The road to the operation page's Next: Browse, Next, the target folder, the operation
// (with its ranges) and the boxes quendra-split's `choice` stands for.
void ChooseOnOperationPage(ShellFixture& shell, const QString& source, const QString& target,
                           SplitOperation operation, const QStringList& choice) {
  BrowseToOperationPage(shell, source, target);
  if (QTest::currentTestFailed()) return;
  vq::kit::CScriptedDialogs& dialogs = shell.Dialogs();
  CDlgOperationPage& operationPage = *shell.Sheet().OperationPage();
  if (operation == SPLIT_BY_SIZE) {
    QTest::mouseClick(operationPage.ModeButton(operation), Qt::LeftButton);
    ShellFixture::Settle();
    operationPage.SizeEdit()->setText(QStringLiteral("100"));
    operationPage.UnitList()->setCurrentText(QStringLiteral("MB"));
  } else if (operation == SPLIT_BY_DATE) {
    dialogs.QueueModal([](QDialog& dialog) {
      auto& dates = static_cast<CDlgDateRange&>(dialog);
      dates.FromPicker()->setDate(QDate(2016, 5, 1));
      dates.ToPicker()->setDate(QDate(2018, 2, 28));
      dates.OnAdd();
      dates.accept();
      return dates.result();
    });
  } else if (operation == SPLIT_BY_YEAR) {
    // The ranges `choice` names ("--range", "FROM:TO"), else 2019 to 2022.
    QStringList ranges;
    for (qsizetype i = choice.indexOf("--range"); i >= 0 && i + 1 < choice.size();
         i = choice.indexOf("--range", i + 2))
      ranges << choice[i + 1];
    if (ranges.isEmpty()) ranges << QStringLiteral("2019:2022");
    dialogs.QueueModal([ranges](QDialog& dialog) {
      auto& years = static_cast<CDlgYearRange&>(dialog);
      for (const QString& range : ranges) {
        years.FromList()->setCurrentText(range.section(u':', 0, 0));
        years.ToList()->setCurrentText(range.section(u':', 1, 1));
        years.OnAdd();
      }
      years.accept();
      return years.result();
    });
  }
  if (operation != SPLIT_BY_SIZE) {
    QTest::mouseClick(operationPage.ModeButton(operation), Qt::LeftButton);
    ShellFixture::Settle();
  }
  // One copy of each document is the window's default; the boxes ask for the rest.
  const auto tick = [](QCheckBox* box) {
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
  };
  if (choice.contains("--copy-per-folder")) tick(operationPage.CopyPerFolderBox());
  if (choice.contains("--file-per-range")) tick(operationPage.FilePerRangeBox());
}

// The whole road through the pages, then Next; the status page's entry handled and nothing
// else.
void DriveToStatusPage(ShellFixture& shell, const QString& source, const QString& target,
                       SplitOperation operation, const QStringList& choice = {}) {
  ChooseOnOperationPage(shell, source, target, operation, choice);
  if (QTest::currentTestFailed()) return;
  shell.Dialogs().ClearRequests();
  NextToStatusPage(shell);
}

}  // namespace

class TestStatusPage : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  void runMatchesQuendraSplit_data();
  void runMatchesQuendraSplit();
  void backAndNextRunsAgainWithAnEmptiedGrid();
  void columnsWidenDuringTheRunThenTabFollowsThePage();
  void stopQuestion_data();
  void stopQuestion();
  void wholeRoadThroughThePages_data();
  void wholeRoadThroughThePages();
  void exportNamesAndAnswers_data();
  void exportNamesAndAnswers();
  void endSaysWhatTheRunLeftUndone_data();
  void endSaysWhatTheRunLeftUndone();
  void closingDuringARunEndsItFirst();
  void aRunThatCannotStartLeavesTheBarEmpty();
  void gridShowsItsFilesAndTipsItsCutTexts();
  void closingDuringARunOverTheRealTreeIsQuick();
  void exportNeverWritesOverADatabase_data();
  void exportNeverWritesOverADatabase();
  void previewNamesWhatTheRunMakes_data();
  void previewNamesWhatTheRunMakes();
  void folderFilesAreNamedAfterTheWholePath();
  void nextShowsThePlansWarningsOnce();
  void okOnAnEmptyDateListTakesTheWholeMail();

 private:
  QTemporaryDir dir_;
  QString mail_;       // 300 documents
  QString bigMail_;    // 3000 documents: long enough to be stopped on the way
  QString sizedMail_;  // over 100 MB, the smallest source a size split accepts
};

void TestStatusPage::initTestCase() {
  QVERIFY(QFileInfo::exists(QCoreApplication::applicationDirPath() + "/VelmoraSample.nsf"));
  mail_ = dir_.filePath("mail.nsf");
  bigMail_ = dir_.filePath("big.nsf");
  QVERIFY(GenerateMailFile(mail_, 300));
  QVERIFY(GenerateMailFile(bigMail_, 3000));
  sizedMail_ = dir_.filePath("sized.nsf");
  QVERIFY(GenerateMailFile(sizedMail_, 800, 500000));
}

void TestStatusPage::runMatchesQuendraSplit_data() {
  QTest::addColumn<int>("operationCode");
  QTest::addColumn<QStringList>("choice");
  QTest::addColumn<QString>("operationText");
  const qint64 limit = QFileInfo(dir_.filePath("mail.nsf")).size() / 3;
  QTest::newRow("size") << 0 << QStringList{"--by", "size", "--limit", QString::number(limit)}
                        << "Split NSF By Size";
  QTest::newRow("date") << 1 << QStringList{"--by", "date", "--range", "2017-03-01:2019-06-30"}
                        << "Split NSF By Date";
  QTest::newRow("year") << 2 << QStringList{"--by", "year", "--range", "2020:2021"}
                        << "Split NSF By Year";
  QTest::newRow("single") << 3 << QStringList{"--by", "single"}
                          << "Split NSF Seleted Folder in Single NSF";
  QTest::newRow("multiple") << 4 << QStringList{"--by", "multiple"}
                            << "Split NSF Seleted Folder in Multiple NSF";
}

void TestStatusPage::runMatchesQuendraSplit() {
  QFETCH(int, operationCode);
  const auto operation = static_cast<SplitOperation>(operationCode);
  QFETCH(QStringList, choice);
  QFETCH(QString, operationText);
  const QString target = dir_.filePath(QStringLiteral("out-%1").arg(operationCode));
  QVERIFY(QDir().mkpath(target));
  const SplitDateRangeList dateRanges{
      {COleDateTime(2017, 3, 1, 0, 0, 0), COleDateTime(2019, 6, 30, 0, 0, 0)}};
  const SplitYearRangeList yearRanges{{2020, 2021}};
  CMemoryFolderTree tree;
  ShellFixture shell;
  RunEndGuard guard(shell);
  CVSMainSheet& sheet = shell.Sheet();
  CDlgStatusPage& page = *sheet.StatusPage();
  QVERIFY(OpenSourceInSheet(sheet, mail_, tree));
  ST_SPLIT_OPTIONS& options = *sheet.Options();
  options.targetFolder = target;
  options.operation = operation;
  options.sizeLimit = operation == SPLIT_BY_SIZE ? choice.last().toLongLong() : 0;
  options.dateRanges = operation == SPLIT_BY_DATE ? dateRanges : SplitDateRangeList();
  options.yearRanges = operation == SPLIT_BY_YEAR ? yearRanges : SplitYearRangeList();
  EnterStatusPage(shell);
  // Running: the wizard and the frame see the split.
  QVERIFY(sheet.IsSplitRunning());
  QVERIFY(!page.ExportButton()->isEnabled());
  QVERIFY(!sheet.BackButton()->isEnabled());
  QVERIFY(!sheet.NextButton()->isEnabled());
  QCOMPARE(sheet.StopButton()->text(), QString("Stop"));
  QVERIFY(sheet.StopButton()->isEnabled());
  QVERIFY(shell.Frame().Action(CMainFrame::ID_STOP_SPLIT)->isEnabled());
  QVERIFY(!shell.Frame().Action(CMainFrame::ID_WIZARD_NEXT)->isEnabled());
  QVERIFY(!shell.Frame().Action(CMainFrame::ID_WIZARD_BACK)->isEnabled());
  QVERIFY(!shell.Frame().close());
  QCOMPARE(ShownTexts(shell), QStringList{CMainFrame::kSplitRunningOnClose});
  QCOMPARE(page.SourceText()->text(), mail_);
  QCOMPARE(page.TargetText()->text(), target);
  QCOMPARE(page.OperationText()->text(), operationText);

  QVERIFY(WaitForSplitEnd(shell));
  const QString endMessage = ShownTexts(shell).last();
  QVERIFY(page.ExportButton()->isEnabled());
  QVERIFY(sheet.BackButton()->isEnabled());
  QCOMPARE(sheet.StopButton()->text(), QString("Cancel"));
  QVERIFY(!shell.Frame().Action(CMainFrame::ID_STOP_SPLIT)->isEnabled());
  QCOMPARE(page.Progress()->value(), 100);
  const SplitRows rows = GridRowsOf(page.GridRows());
  QVERIFY(!rows.isEmpty());
  ExpectEveryRowsFile(rows);
  // The grid the user sees: seven columns, "NSF Name" hidden and heading one group per file.
  CReportGrid& grid = *page.Grid();
  const QList<int> widths{0, 120, 70, 100, 80, 80, 70};
  for (int column = 0; column < widths.size(); ++column) {
    // Fitted to their headings and values, never narrower than designed.
    QVERIFY(column == 0 ? grid.GetColumnWidth(column) == 0
                        : grid.GetColumnWidth(column) >= widths[column]);
    QCOMPARE(grid.model()->headerData(column, Qt::Horizontal).toString(),
             StatusColumnTitles().at(column));
  }
  QVERIFY2(CutCells(grid).isEmpty(), qPrintable(CutCells(grid).join(", ")));
  QStringList headings;
  QStringList files;
  for (const GridDisplayRow& shown : grid.Model().GetDisplayRows()) {
    if (shown.groupHeading) headings << shown.groupValue.toString();
  }
  for (const QStringList& row : rows) {
    if (!files.contains(row.first())) files << row.first();
  }
  QCOMPARE(headings, files);

  // The report as the user exports it.
  const QString windowReport = dir_.filePath(QStringLiteral("window-%1.html").arg(operationCode));
  shell.Dialogs().QueuePath(windowReport);
  QTest::mouseClick(page.ExportButton(), Qt::LeftButton);
  ShellFixture::Settle();

  // quendra-split on the same source, choices and (emptied) target folder.
  MoveFilesAway(target, target + "-window");
  const QString json = dir_.filePath(QStringLiteral("cli-%1.json").arg(operationCode));
  const QString cliReport = dir_.filePath(QStringLiteral("cli-%1.html").arg(operationCode));
  const ProgramRun cli = RunQuendraSplit(mail_, target, choice, json, cliReport);
  QVERIFY2(cli.exitCode == 0, qPrintable(cli.err));
  QCOMPARE(rows, JsonRowsOf(json));
  QCOMPARE(endMessage, CompletedMessageFor(json));
  QCOMPARE(WithoutTitle(windowReport), WithoutTitle(cliReport));
  QVERIFY(WithoutTitle(windowReport).contains("<h3>" + operationText.toUtf8() + "</h3>"));
}

void TestStatusPage::backAndNextRunsAgainWithAnEmptiedGrid() {
  const QString target = dir_.filePath("again");
  QVERIFY(QDir().mkpath(target));
  ShellFixture shell;
  RunEndGuard guard(shell);
  CVSMainSheet& sheet = shell.Sheet();
  DriveToStatusPage(shell, mail_, target, SPLIT_FOLDERS_SINGLE);
  QVERIFY(!QTest::currentTestFailed());
  QVERIFY(WaitForSplitEnd(shell));
  const SplitRows first = GridRowsOf(sheet.StatusPage()->GridRows());
  QCOMPARE(NsfFilesIn(target).size(), 1);

  QTest::mouseClick(sheet.BackButton(), Qt::LeftButton);
  QVERIFY(shell.WaitForPage(1));
  NextToStatusPage(shell);
  QVERIFY(sheet.IsSplitRunning());
  QCOMPARE(sheet.StatusPage()->GridRows().GetRows().size(), 0);
  QVERIFY(WaitForSplitEnd(shell));
  const SplitRows second = GridRowsOf(sheet.StatusPage()->GridRows());
  // A new file beside the first (never overwritten), and the grid holds the new run only.
  QCOMPARE(NsfFilesIn(target).size(), 2);
  QCOMPARE(second.size(), first.size());
  QVERIFY(second.first().first() != first.first().first());
  for (qsizetype i = 0; i < first.size(); ++i) {
    QCOMPARE(second[i].mid(1), first[i].mid(1));
    QCOMPARE(second[i].first(), second.first().first());
  }
  QCOMPARE(ShownTexts(shell), (QStringList{kCompletedMessage, kCompletedMessage}));
}

// While the split runs, the grid's columns are as wide as the texts in them (no "Complet…");
// after it, Tab follows the page.
void TestStatusPage::columnsWidenDuringTheRunThenTabFollowsThePage() {
  const QString target = dir_.filePath("widen");
  QVERIFY(QDir().mkpath(target));
  CMemoryFolderTree tree;
  ShellFixture shell;
  RunEndGuard guard(shell);
  CDlgStatusPage& page = *shell.Sheet().StatusPage();
  // A large system font: the texts outgrow the columns' designed widths.
  QFont large = page.Grid()->font();
  large.setPointSizeF(large.pointSizeF() * 2);
  page.Grid()->setFont(large);
  QVERIFY(StartSplitInSheet(shell, tree, bigMail_, target, SPLIT_FOLDERS_MULTIPLE));
  const CReportGrid& grid = *page.Grid();
  const QFontMetrics metrics(grid.font());
  QString cut;
  const auto allFit = [&] {
    cut.clear();
    const QAbstractItemModel& model = *grid.model();
    for (int top = 0; top < model.rowCount(); ++top) {
      const QModelIndex parent = model.index(top, 0);
      for (int row = 0; row < model.rowCount(parent); ++row) {
        for (int column = 1; column < model.columnCount(); ++column) {
          if (grid.isColumnHidden(column)) continue;
          const QString text = model.index(row, column, parent).data().toString();
          if (metrics.horizontalAdvance(text) > grid.columnWidth(column)) cut = text;
        }
      }
    }
    return cut.isEmpty();
  };
  QVERIFY(QTest::qWaitFor([&] { return page.GridRows().GetDisplayRows().size() > 3; }));
  QVERIFY(shell.Sheet().IsSplitRunning());
  QVERIFY2(QTest::qWaitFor(allFit, 1000), qPrintable(cut));
  QVERIFY(shell.Sheet().IsSplitRunning());

  // Ended: Tab goes from the grid to the buttons under it, left to right, then the wizard's.
  QVERIFY(WaitForSplitEnd(shell));
  shell.Frame().activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(&shell.Frame()));
  page.Grid()->setFocus(Qt::TabFocusReason);
  QStringList order;
  for (int i = 0; i < 3; ++i) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    order << QApplication::focusWidget()->objectName();
  }
  QCOMPARE(order, (QStringList{"openTargetFolder", "exportReport", "back"}));
}

void TestStatusPage::stopQuestion_data() {
  QTest::addColumn<bool>("yes");
  QTest::addColumn<int>("operationCode");
  QTest::newRow("no goes on") << false << int(SPLIT_FOLDERS_SINGLE);
  QTest::newRow("yes stops") << true << int(SPLIT_FOLDERS_SINGLE);
  // A file per folder: the stop may come while a file is being made; that file has its row.
  QTest::newRow("yes stops a file per folder") << true << int(SPLIT_FOLDERS_MULTIPLE);
}

void TestStatusPage::stopQuestion() {
  QFETCH(bool, yes);
  QFETCH(int, operationCode);
  const auto operation = static_cast<SplitOperation>(operationCode);
  const bool single = operation == SPLIT_FOLDERS_SINGLE;
  CMemoryFolderTree tree;
  ShellFixture shell;
  RunEndGuard guard(shell);
  CVSMainSheet& sheet = shell.Sheet();
  CDlgStatusPage& page = *sheet.StatusPage();
  // Asked once the first row is shown, while the run writes rows into its one file (made
  // before the first row) or makes further files: where the stop lands changes what the
  // rows count, never what they say. On a loaded machine the run may reach its end before
  // the click does; such a try shows nothing of the question, so it is made again.
  QString target;
  for (int attempt = 1;; ++attempt) {
    target = dir_.filePath(QStringLiteral("stop-%1-%2").arg(RowName()).arg(attempt));
    QVERIFY(QDir().mkpath(target));
    shell.Dialogs().ClearRequests();
    QVERIFY(StartSplitInSheet(shell, tree, bigMail_, target, operation));
    QVERIFY(QTest::qWaitFor([&] { return !page.GridRows().GetDisplayRows().isEmpty(); }));
    shell.Dialogs().QueueQuestion(yes);
    QTest::mouseClick(sheet.StopButton(), Qt::LeftButton);
    ShellFixture::Settle();
    if (sheet.IsSplitRunning() || attempt == 5) break;
    QVERIFY(WaitForSplitEnd(shell));
  }
  QCOMPARE(shell.Dialogs().Texts(DialogRequest::Question),
           QStringList{"Are you sure you want to stop the process?"});
  QCOMPARE(page.GetStopState(), yes ? RUN_STATE_STOP : RUN_STATE_RUNNING);
  // Yes: the third button stays disabled until the end; No: the run goes on.
  QCOMPARE(sheet.StopButton()->isEnabled(), !yes);
  QVERIFY(sheet.IsSplitRunning());

  QVERIFY(WaitForSplitEnd(shell));
  // A stopped run names what it left in no target file, as quendra-split does.
  const QStringList end = ShownTexts(shell).last().split(u'\n');
  // Stopped or completed, nothing failed: the information icon, not the warning.
  QCOMPARE(shell.Dialogs().Requests().last().kind, DialogRequest::Information);
  QCOMPARE(end.first(), yes ? kStoppedMessage : kCompletedMessage);
  if (yes) {
    QCOMPARE(end.size(), 2);
    QVERIFY2(end.last().startsWith("Source documents in no target file: ") &&
                 end.last().mid(36).toInt() > 0,
             qPrintable(end.last()));
  } else {
    QCOMPARE(end.size(), 1);
  }
  QCOMPARE(page.GetStopState(), RUN_STATE_RUNNING);
  QVERIFY(sheet.StopButton()->isEnabled());
  QCOMPARE(sheet.StopButton()->text(), QString("Cancel"));
  const SplitRows rows = GridRowsOf(page.GridRows());
  if (single) QCOMPARE(NsfFilesIn(target), QStringList{"big.nsf"});
  // Every file made has its row, also one made while the stop came.
  QStringList filesOfRows;
  for (const QStringList& row : rows) {
    if (!row.first().isEmpty()) filesOfRows << QFileInfo(row.first()).fileName();
  }
  filesOfRows.removeDuplicates();
  filesOfRows.sort();
  QCOMPARE(filesOfRows, NsfFilesIn(target));
  // The file the run was writing when it stopped says so in its title.
  if (single) {
    QCOMPARE(TitleOf(target + "/big.nsf"),
             yes ? QStringLiteral("Mail of Anna Berg (selected folders) (incomplete)")
                 : QStringLiteral("Mail of Anna Berg (selected folders)"));
  }
  // The row in hand when the run stopped says so; every other row is complete.
  QStringList statuses;
  for (const QStringList& row : rows) statuses << row.last();
  QCOMPARE(statuses.count(kStoppedMessage), yes ? 1 : 0);
  // A folder's file that would hold no document is not made: its row says so.
  QCOMPARE(statuses.count(QStringLiteral("Completed")) +
               statuses.count(QString::fromLatin1(kStatusNoFileMade)),
           rows.size() - (yes ? 1 : 0));
  if (!yes) {
    // Every ticked folder but ($All) and the unnamed ones has its row.
    QVERIFY(rows.size() > 10);
    QCOMPARE(page.Progress()->value(), 100);
    QVERIFY2(page.PaceText()->text().contains(" elapsed"), qPrintable(page.PaceText()->text()));
  } else {
    QVERIFY(page.Progress()->value() < 100);  // a stopped run is not shown full
    QCOMPARE(page.PaceText()->text(), QString());  // nor with a pace it no longer has
  }
}

void TestStatusPage::wholeRoadThroughThePages_data() {
  QTest::addColumn<int>("operationCode");
  QTest::addColumn<QStringList>("choice");
  QTest::newRow("size") << 0 << QStringList{"--by", "size", "--limit", "100MB"};
  QTest::newRow("date") << 1 << QStringList{"--by", "date", "--range", "2016-05-01:2018-02-28"};
  QTest::newRow("year") << 2 << QStringList{"--by", "year", "--range", "2019:2022"};
  QTest::newRow("single") << 3 << QStringList{"--by", "single"};
  QTest::newRow("multiple") << 4 << QStringList{"--by", "multiple"};
  QTest::newRow("single, one copy") << 3 << QStringList{"--by", "single", "--one-copy"};
  QTest::newRow("single, copy per folder") << 3 << QStringList{"--by", "single", "--copy-per-folder"};
  QTest::newRow("year, file per range")
      << 2 << QStringList{"--by", "year", "--range", "2019:2022", "--file-per-range"};
}

void TestStatusPage::wholeRoadThroughThePages() {
  QFETCH(int, operationCode);
  const auto operation = static_cast<SplitOperation>(operationCode);
  QFETCH(QStringList, choice);
  const bool oneCopy = choice.contains("--one-copy");
  const QString target = dir_.filePath("road-" + RowName());
  QVERIFY(QDir().mkpath(target));
  ShellFixture shell;
  RunEndGuard guard(shell);
  CVSMainSheet& sheet = shell.Sheet();
  vq::kit::CScriptedDialogs& dialogs = shell.Dialogs();

  const QString& source = operation == SPLIT_BY_SIZE ? sizedMail_ : mail_;
  DriveToStatusPage(shell, source, target, operation, choice);
  QVERIFY(!QTest::currentTestFailed());
  QVERIFY2(sheet.IsSplitRunning(), qPrintable(dialogs.Texts(DialogRequest::Message).join('|')));
  QVERIFY(WaitForSplitEnd(shell));
  const QStringList messages = ShownTexts(shell);
  const SplitRows rows = GridRowsOf(sheet.StatusPage()->GridRows());
  QVERIFY(!rows.isEmpty());
  ExpectEveryRowsFile(rows);

  MoveFilesAway(target, target + "-window");
  // Next showed the plan's warnings, those --plan gives, in one box before the run.
  const QString planJson = target + "-plan.json";
  const ProgramRun plan =
      RunProgram(QStringLiteral(QUENDRA_SPLIT),
                 QStringList{source, target} + choice + QStringList{"--plan", "--json", planJson});
  QVERIFY2(plan.exitCode == 0, qPrintable(plan.err));
  QFile planFile(planJson);
  QVERIFY(planFile.open(QIODevice::ReadOnly));
  QStringList warnings;
  for (const QJsonValue& warning :
       QJsonDocument::fromJson(planFile.readAll()).object()["warnings"].toArray())
    warnings << warning.toString();
  const QString json = target + ".json";
  const ProgramRun cli = RunQuendraSplit(source, target, choice, json, target + ".html");
  QVERIFY2(cli.exitCode == 0, qPrintable(cli.err));
  QCOMPARE(rows, JsonRowsOf(json));
  QStringList expected{CompletedMessageFor(json)};
  if (!warnings.isEmpty()) expected.prepend(warnings.join(u'\n'));
  QCOMPARE(messages, expected);
  // The same files hold the same number of documents (the rows count a copy per folder even
  // when one copy is filed into several).
  const QStringList made = NsfFilesIn(target);
  QCOMPARE(NsfFilesIn(target + "-window"), made);
  for (const QString& name : made) {
    QCOMPARE(DocumentCountOf(target + "-window/" + name), DocumentCountOf(target + u'/' + name));
  }
  if (oneCopy) QCOMPARE(DocumentCountOf(target + u'/' + made.first()), qint64(300));
}

void TestStatusPage::exportNamesAndAnswers_data() {
  QTest::addColumn<QString>("typed");    // relative to the test folder; empty: cancelled
  QTest::addColumn<QString>("written");  // empty: nothing written, nothing asked
  QTest::addColumn<bool>("open");
  QTest::addColumn<QString>("failure");  // the start of the message saying why nothing was written
  QTest::newRow("no extension") << "report" << "report.html" << true << "";
  QTest::newRow("htm gets html") << "report.htm" << "report.htm.html" << false << "";
  QTest::newRow("upper case kept") << "report.HTML" << "report.HTML" << true << "";
  QTest::newRow("dot html alone") << "sub/.html" << "sub/.html.html" << false << "";
  QTest::newRow("cancelled") << "" << "" << false << "";
  QTest::newRow("folder missing") << "missing/report" << "" << false
                                  << "Cannot write \"%1/missing/report.html\": ";
}

void TestStatusPage::exportNamesAndAnswers() {
  QFETCH(QString, typed);
  QFETCH(QString, written);
  QFETCH(bool, open);
  QFETCH(QString, failure);
  QTemporaryDir folder;
  QVERIFY(QDir(folder.path()).mkpath("sub"));
  ShellFixture shell;
  shell.GoToPage(2);  // no source: nothing runs, the (empty) grid can be exported
  CDlgStatusPage& page = *shell.Sheet().StatusPage();
  QVERIFY(page.ExportButton()->isEnabled());
  shell.Dialogs().QueuePath(typed.isEmpty() ? QString() : folder.filePath(typed));
  shell.Dialogs().QueueQuestion(open);
  shell.Dialogs().ClearRequests();
  QTest::mouseClick(page.ExportButton(), Qt::LeftButton);
  ShellFixture::Settle();

  const QList<DialogRequest>& requests = shell.Dialogs().Requests();
  QVERIFY(!requests.isEmpty());
  QCOMPARE(requests.first().kind, DialogRequest::SaveFile);
  QCOMPARE(requests.first().filter, QString("HTML File(*.html)"));
  if (!failure.isEmpty()) {
    // Said as quendra-split says it: the file and the reason.
    QCOMPARE(requests.size(), 2);
    QCOMPARE(requests.at(1).kind, DialogRequest::Message);
    const QString start = failure.arg(folder.path());
    QVERIFY2(requests.at(1).text.startsWith(start) && requests.at(1).text.size() > start.size(),
             qPrintable(requests.at(1).text));
    QVERIFY(!QFileInfo::exists(folder.filePath("missing")));
    return;
  }
  if (written.isEmpty()) {
    QCOMPARE(requests.size(), 1);  // nothing asked
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files).size(), 0);
    QVERIFY(!QFileInfo::exists(folder.filePath("missing")));
    return;
  }
  const QString path = folder.filePath(written);
  QVERIFY2(QFileInfo(path).isFile(), qPrintable(path));
  QVERIFY(!QFileInfo::exists(folder.filePath(typed)) || typed == written);
  QCOMPARE(requests.at(1).kind, DialogRequest::Question);
  QCOMPARE(requests.at(1).text, QString(kMsgReportSavedOpen));
  QCOMPARE(requests.at(1).caption, QString("Confirmation"));
  QCOMPARE(requests.size(), open ? 3 : 2);
  if (open) {
    QCOMPARE(requests.at(2).kind, DialogRequest::OpenWithDesktop);
    QCOMPARE(requests.at(2).text, path);
  }
}

void TestStatusPage::endSaysWhatTheRunLeftUndone_data() {
  QTest::addColumn<QString>("targetName");  // in the test folder
  QTest::addColumn<bool>("targetIsFile");
  QTest::addColumn<QString>("usedName");    // empty: the target folder kept its name
  QTest::newRow("target folder renamed") << "t:1" << false << "t1";
  QTest::newRow("no target file can be made") << "plain-file" << true << "";
}

// A run that could not do all it was asked says so: never "Process completed successfully."
// when target files were not made, and the target folder actually used is named.
void TestStatusPage::endSaysWhatTheRunLeftUndone() {
  QFETCH(QString, targetName);
  QFETCH(bool, targetIsFile);
  QFETCH(QString, usedName);
  const QString target = dir_.filePath(targetName);
  if (targetIsFile) {
    QFile file(target);
    QVERIFY(file.open(QIODevice::WriteOnly));
  }
  CMemoryFolderTree tree;
  ShellFixture shell;
  RunEndGuard guard(shell);
  CVSMainSheet& sheet = shell.Sheet();
  CDlgStatusPage& page = *sheet.StatusPage();
  QVERIFY(StartSplitInSheet(shell, tree, mail_, target, SPLIT_FOLDERS_MULTIPLE));
  QVERIFY(WaitForSplitEnd(shell));

  const SplitRows rows = GridRowsOf(page.GridRows());
  QVERIFY(!rows.isEmpty());
  const QString end = ShownTexts(shell).last();
  if (targetIsFile) {
    // Every folder's documents are counted failed, and none reached a target file.
    qint64 failed = 0;
    for (const QStringList& row : rows) {
      if (row.last() == kStatusNoFileMade) continue;  // a folder without a document is not tried
      QVERIFY2(row.last().startsWith("Target not created"), qPrintable(row.last()));
      failed += row.at(STATUS_COL_FAILED).toLongLong();
    }
    QVERIFY(failed > 0);
    QCOMPARE(shell.Dialogs().Requests().last().kind, DialogRequest::Message);  // the warning
    QCOMPARE(end, QStringLiteral("Process completed with %1 failed items: see the \"Failed Items\" "
                                 "column.\nSource documents in no target file: 300")
                      .arg(failed));
  } else {
    const QString renamed =
        QStringLiteral(
            "Target folder \"%1\" cannot be used as named: the files were written to \"%2\".")
            .arg(target, dir_.filePath(usedName));
    // The line under the grid is short: the end message says it in full.
    QCOMPARE(end, kCompletedMessage + "\n" + renamed);
    QCOMPARE(page.StatusText()->text(), renamed);
    QCOMPARE(NsfFilesIn(dir_.filePath(usedName)).size(), rows.size() - RowsWithoutFile(rows));
    // "Open Target Folder" opens the folder the files went to.
    QVERIFY(page.OpenTargetButton()->isEnabled());
    QTest::mouseClick(page.OpenTargetButton(), Qt::LeftButton);
    ShellFixture::Settle();
    QCOMPARE(shell.Dialogs().Texts(DialogRequest::OpenWithDesktop),
             QStringList{dir_.filePath(usedName)});
  }
  QCOMPARE(page.Progress()->value(), 100);  // it ran to its end
}

// The window closed while a split runs: the split stops before the source, the tree and the
// options it reads go, and what it made opens.
void TestStatusPage::closingDuringARunEndsItFirst() {
  const QString target = dir_.filePath("closed");
  QVERIFY(QDir().mkpath(target));
  {
    CMemoryFolderTree tree;
    ShellFixture shell;
    QVERIFY(StartSplitInSheet(shell, tree, bigMail_, target, SPLIT_FOLDERS_SINGLE));
    QVERIFY(shell.Sheet().IsSplitRunning());
    // Closed while writing: the run plans first, and a stop before it writes makes nothing.
    QTRY_VERIFY(!NsfFilesIn(target).isEmpty());
    QTest::qWait(20);
  }
  const QStringList made = NsfFilesIn(target);
  QCOMPARE(made.size(), 1);
  QVERIFY(DocumentCountOf(target + u'/' + made.first()) >= 0);
}

// The pages' own folder tree, the window destroyed while the split reads its folders: the
// split never waits for the window, so the window goes at once and leaves a whole target.
void TestStatusPage::closingDuringARunOverTheRealTreeIsQuick() {
  QTemporaryDir folder;
  const QString source = folder.filePath("big.nsf");
  QVERIFY(QFile::copy(bigMail_, source));
  QFile original(source);
  QVERIFY(original.open(QIODevice::ReadOnly));
  const QByteArray bytes = original.readAll();
  original.close();
  const QString target = folder.filePath("target");
  QVERIFY(QDir().mkpath(target));

  auto shell = std::make_unique<ShellFixture>();
  DriveToStatusPage(*shell, source, target, SPLIT_FOLDERS_SINGLE);
  QVERIFY(shell->Sheet().IsSplitRunning());
  // Past its plan (slow under the sanitizers), into the writing.
  QTRY_VERIFY_WITH_TIMEOUT(!NsfFilesIn(target).isEmpty(), 30000);
  QTest::qWait(50);
  QVERIFY2(shell->Sheet().IsSplitRunning(), "the run must still be going when the window goes");

  // A hang would stop the whole suite: the watchdog turns it into a failure.
  std::atomic<bool> gone{false};
  std::thread watchdog([&gone] {
    const QDeadlineTimer deadline(30000);
    while (!gone.load() && !deadline.hasExpired())
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    if (!gone.load()) qFatal("the window did not go within 30 s");
  });
  QElapsedTimer closing;
  closing.start();
  shell.reset();
  const qint64 elapsed = closing.elapsed();
  gone = true;
  watchdog.join();
  QVERIFY2(elapsed < 2000, qPrintable(QStringLiteral("%1 ms").arg(elapsed)));

  const QStringList made = NsfFilesIn(target);
  QCOMPARE(made.size(), 1);
  QVERIFY(DocumentCountOf(target + u'/' + made.first()) >= 0);
  QVERIFY(original.open(QIODevice::ReadOnly));
  QVERIFY(original.readAll() == bytes);
  QCOMPARE(NsfFilesIn(folder.path()), QStringList{"big.nsf"});
}

void TestStatusPage::exportNeverWritesOverADatabase_data() {
  QTest::addColumn<QString>("typed");  // a link made in the test folder, named so
  QTest::addColumn<bool>("toSource");  // the link leads to the run's source, else to another database
  QTest::addColumn<QString>("refusal");
  QTest::newRow("link to the source")
      << "source-link.html" << true << "\"%1\" leads to the source database: choose another file.";
  QTest::newRow("link to another database")
      << "other-link.html" << false << "\"%1\" is an NSF database: choose another file.";
}

// After a run the report may be saved anywhere but over the source or another database.
void TestStatusPage::exportNeverWritesOverADatabase() {
  QFETCH(QString, typed);
  QFETCH(bool, toSource);
  QFETCH(QString, refusal);
  QTemporaryDir folder;
  const QString source = folder.filePath("source.nsf");
  const QString other = folder.filePath("other.nsf");
  QVERIFY(QFile::copy(mail_, source));
  QVERIFY(QFile::copy(mail_, other));
  const QString link = folder.filePath(typed);
  QVERIFY(QFile::link(toSource ? source : other, link));
  QFile original(mail_);
  QVERIFY(original.open(QIODevice::ReadOnly));
  const QByteArray bytes = original.readAll();

  const QString target = folder.filePath("target");
  QVERIFY(QDir().mkpath(target));
  CMemoryFolderTree tree;
  ShellFixture shell;
  RunEndGuard guard(shell);
  CDlgStatusPage& page = *shell.Sheet().StatusPage();
  QVERIFY(StartSplitInSheet(shell, tree, source, target, SPLIT_FOLDERS_SINGLE));
  QVERIFY(WaitForSplitEnd(shell));

  shell.Dialogs().ClearRequests();
  shell.Dialogs().QueuePath(link);
  QTest::mouseClick(page.ExportButton(), Qt::LeftButton);
  ShellFixture::Settle();
  QCOMPARE(ShownTexts(shell), QStringList{refusal.arg(link)});
  QVERIFY(shell.Dialogs().Texts(DialogRequest::Question).isEmpty());
  for (const QString& path : {source, other}) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY2(file.readAll() == bytes, qPrintable(path));
  }
}

void TestStatusPage::aRunThatCannotStartLeavesTheBarEmpty() {
  const QString target = dir_.filePath("no-start");
  QFile plain(target);
  QVERIFY(plain.open(QIODevice::WriteOnly));  // a file where the folder should be
  plain.close();
  CMemoryFolderTree tree;
  ShellFixture shell;
  RunEndGuard guard(shell);
  CDlgStatusPage& page = *shell.Sheet().StatusPage();
  QVERIFY(StartSplitInSheet(shell, tree, mail_, target, SPLIT_FOLDERS_SINGLE));
  // It says why itself, and no end message follows.
  QTRY_VERIFY_WITH_TIMEOUT(!shell.Sheet().IsSplitRunning(), 60000);
  QVERIFY(ShownTexts(shell).join(u'\n').contains(target));
  QCOMPARE(EndMessages(shell), 0);
  QCOMPARE(page.Progress()->value(), 0);
  QVERIFY(!page.OpenTargetButton()->isEnabled());
  QVERIFY(page.ExportButton()->isEnabled());
}

void TestStatusPage::gridShowsItsFilesAndTipsItsCutTexts() {
  const QString target = dir_.filePath("grid-look");
  QVERIFY(QDir().mkpath(target));
  CMemoryFolderTree tree;
  ShellFixture shell;
  RunEndGuard guard(shell);
  CDlgStatusPage& page = *shell.Sheet().StatusPage();
  // A source deep in folders with long names, so that its path is cut when the window is small.
  const QString deep = dir_.filePath(QStringLiteral("Mail files of the Northern Region office/") +
                                     QStringLiteral("Archived mailboxes kept for the auditors"));
  QVERIFY(QDir().mkpath(deep));
  const QString source = deep + "/mail.nsf";
  QVERIFY(QFile::copy(mail_, source));
  QVERIFY(StartSplitInSheet(shell, tree, source, target, SPLIT_FOLDERS_MULTIPLE));
  QVERIFY(WaitForSplitEnd(shell));
  CReportGrid& grid = *page.Grid();

  // Every group heading row shows its file's name in ink, not as a blank band.
  const QImage shown = grid.viewport()->grab().toImage();
  int headings = 0;
  for (int top = 0; top < grid.model()->rowCount(); ++top) {
    const QModelIndex heading = grid.model()->index(top, 1);
    const QRect row = grid.visualRect(heading).intersected(grid.viewport()->rect());
    if (row.height() < 8) continue;  // scrolled out of sight
    ++headings;
    QVERIFY2(InkIn(shown, QRect(0, row.top(), grid.viewport()->width(), row.height())) > 40,
             qPrintable(heading.data().toString()));
  }
  QVERIFY(headings > 0);

  // Narrowed, the window cuts the source path: its tip says it whole; a text that fits has none.
  shell.Frame().resize(shell.Frame().minimumSize());
  ShellFixture::Settle();
  const auto tipOf = [](QWidget* widget) {
    QToolTip::hideText();
    QHelpEvent help(QEvent::ToolTip, QPoint(2, 2), widget->mapToGlobal(QPoint(2, 2)));
    QCoreApplication::sendEvent(widget, &help);
    return QToolTip::isVisible() ? QToolTip::text() : QString();
  };
  QLabel* sourceText = page.SourceText();
  QVERIFY(sourceText->fontMetrics().horizontalAdvance(sourceText->text()) > sourceText->width());
  // (A shown tip lingers a moment: the text that fits is asked first.)
  QCOMPARE(tipOf(page.OperationText()), QString());
  QCOMPARE(tipOf(sourceText), source);
  QToolTip::hideText();
}

void TestStatusPage::previewNamesWhatTheRunMakes_data() {
  QTest::addColumn<int>("operationCode");
  QTest::addColumn<QStringList>("choice");
  QTest::newRow("single") << int(SPLIT_FOLDERS_SINGLE) << QStringList{};
  QTest::newRow("multiple") << int(SPLIT_FOLDERS_MULTIPLE) << QStringList{};
  QTest::newRow("year, file per range") << int(SPLIT_BY_YEAR) << QStringList{"--file-per-range"};
  QStringList twenty{"--file-per-range"};
  for (int year = 2005; year < 2025; ++year) twenty << "--range" << QStringLiteral("%1:%1").arg(year);
  QTest::newRow("year, twenty ranges") << int(SPLIT_BY_YEAR) << twenty;
}

// Preview on the operation page, then Next: the run makes the files the preview named, each
// holding the documents it said, and the pace line under the bar is left with the run's time.
void TestStatusPage::previewNamesWhatTheRunMakes() {
  QFETCH(int, operationCode);
  const auto operation = static_cast<SplitOperation>(operationCode);
  QFETCH(QStringList, choice);
  const QString target = dir_.filePath("preview-" + RowName());
  QVERIFY(QDir().mkpath(target));
  ShellFixture shell;
  RunEndGuard guard(shell);
  CVSMainSheet& sheet = shell.Sheet();
  ChooseOnOperationPage(shell, mail_, target, operation, choice);
  QVERIFY(!QTest::currentTestFailed());
  shell.Dialogs().ClearRequests();
  PlanPreviewSeen preview;
  shell.Dialogs().QueueModal(preview.Reader());
  QTest::mouseClick(sheet.OperationPage()->PreviewButton(), Qt::LeftButton);
  ShellFixture::Settle();
  const QList<DialogRequest> shown = shell.Dialogs().Requests();
  QCOMPARE(shown.size(), 1);
  QCOMPARE(shown.first().kind, DialogRequest::Modal);
  QCOMPARE(shown.first().text, QString("planPreviewDialog"));
  QVERIFY(preview.shown);
  QCOMPARE(NsfFilesIn(target), QStringList());  // the preview makes nothing
  QCOMPARE(sheet.CurPage(), 1);
  const QRegularExpressionMatch totals =
      QRegularExpression("^(\\d+) files, (\\d+) documents$").match(preview.totals);
  QVERIFY2(totals.hasMatch(), qPrintable(preview.totals));
  QVERIFY(!preview.rows.isEmpty());

  // The preview's warnings were seen: Next shows them no second time.
  shell.Dialogs().ClearRequests();
  NextToStatusPage(shell);
  QVERIFY(sheet.IsSplitRunning());
  QVERIFY(WaitForSplitEnd(shell));
  QCOMPARE(ShownTexts(shell).filter(QRegularExpression("^Warning: ")), QStringList());
  const QStringList made = NsfFilesIn(target);
  QCOMPARE(made.size(), totals.captured(1).toInt());
  // A folder's file that would hold no document has a row, is not made, and its grid row says so.
  const qsizetype notMade = RowsWithoutFile(GridRowsOf(sheet.StatusPage()->GridRows()));
  QCOMPARE(static_cast<qlonglong>(preview.rows.size()), totals.captured(1).toLongLong() + notMade);
  qsizetype empty = 0;
  for (const QStringList& row : preview.rows) {
    const QString path = target + u'/' + row.at(0);
    if (row.at(1) == QString(kPlanNotMade)) {
      QVERIFY2(!QFileInfo::exists(path), qPrintable(path));
      QCOMPARE(row.at(3), QString("-"));
      continue;
    }
    QVERIFY2(QFileInfo::exists(path), qPrintable(path));
    QCOMPARE(DocumentCountOf(path), row.at(2).toLongLong());
    QVERIFY2(QRegularExpression("^\\d+\\.\\d$").match(row.at(3)).hasMatch(), qPrintable(row.at(3)));
    if (row.at(2) == "0") {
      ++empty;
      QVERIFY2(preview.warnings.contains("Warning: " + path + " would hold no document"),
               qPrintable(preview.warnings.join('|')));
    }
  }
  QCOMPARE(preview.warnings.filter(" would hold no document").size(), empty);
  qint64 stored = 0;
  for (const QString& name : made) stored += DocumentCountOf(target + u'/' + name);
  QCOMPARE(stored, totals.captured(2).toLongLong());

  const QLabel& pace = *sheet.StatusPage()->PaceText();
  QVERIFY2(QRegularExpression("^\\d+:\\d\\d elapsed").match(pace.text()).hasMatch(), qPrintable(pace.text()));
  QCOMPARE(pace.accessibleName(), QString("Pace"));
}

// Next shows the plan's warnings (as --plan gives them) in one box; Back and Next again with
// the same choices shows them no second time; a changed choice is planned and shown again.
void TestStatusPage::nextShowsThePlansWarningsOnce() {
  const QString target = dir_.filePath("warned");
  QVERIFY(QDir().mkpath(target));
  ShellFixture shell;
  RunEndGuard guard(shell);
  CVSMainSheet& sheet = shell.Sheet();
  const QStringList choice{"--by",    "year",      "--range",         "2015:2019",
                           "--range", "2017:2024", "--file-per-range"};
  const ProgramRun plan =
      RunProgram(QStringLiteral(QUENDRA_SPLIT), QStringList{mail_, target, "--plan"} + choice);
  QVERIFY2(plan.exitCode == 0, qPrintable(plan.err));
  const QStringList warnings = plan.out.split(u'\n').filter(QRegularExpression("^Warning: "));
  QCOMPARE(warnings, QStringList{"Warning: the ranges 2015-2019 and 2017-2024 overlap: a document "
                                 "of both goes to the first one"});

  ChooseOnOperationPage(shell, mail_, target, SPLIT_BY_YEAR, choice);
  QVERIFY(!QTest::currentTestFailed());
  const auto nextAndRun = [&] {
    shell.Dialogs().ClearRequests();
    NextToStatusPage(shell);
    if (!sheet.IsSplitRunning() || !WaitForSplitEnd(shell)) return QStringList{"not run"};
    return ShownTexts(shell).filter(QRegularExpression("^Warning: "));
  };
  const auto back = [&] {
    QTest::mouseClick(sheet.BackButton(), Qt::LeftButton);
    ShellFixture::Settle();
    return shell.WaitForPage(1);
  };
  QCOMPARE(nextAndRun(), QStringList{warnings.join(u'\n')});
  const DialogRequest box = shell.Dialogs().Requests().first();
  QCOMPARE(box.kind, DialogRequest::Information);
  QCOMPARE(box.caption, QString("Warnings"));
  QVERIFY(back());
  QCOMPARE(nextAndRun(), QStringList());
  QVERIFY(back());
  QTest::mouseClick(sheet.OperationPage()->FilePerRangeBox(), Qt::LeftButton, {},
                    QPoint(6, sheet.OperationPage()->FilePerRangeBox()->height() / 2));
  QCOMPARE(nextAndRun(), QStringList{warnings.first()});
}

QTEST_MAIN(TestStatusPage)
// One file per folder through the window: two folders of one last level get two names, the
// grouping node "Folders" gets no file, a folder without a document gets a row saying so;
// the preview said as much before the run.
void TestStatusPage::folderFilesAreNamedAfterTheWholePath() {
  const QString source = dir_.filePath("customers.nsf");
  const ProgramRun generated =
      RunProgram(QStringLiteral(QUENDRA_NSF),
                 {"generate", source, "--docs", "120", "--folders", "8", "--seed", "2"});
  QVERIFY2(generated.exitCode == 0, qPrintable(generated.err));
  const QString target = dir_.filePath("customers-out");
  QVERIFY(QDir().mkpath(target));
  ShellFixture shell;
  RunEndGuard guard(shell);
  CVSMainSheet& sheet = shell.Sheet();
  ChooseOnOperationPage(shell, source, target, SPLIT_FOLDERS_MULTIPLE, {});
  QVERIFY(!QTest::currentTestFailed());
  shell.Dialogs().ClearRequests();
  PlanPreviewSeen preview;
  shell.Dialogs().QueueModal(preview.Reader());
  QTest::mouseClick(sheet.OperationPage()->PreviewButton(), Qt::LeftButton);
  ShellFixture::Settle();
  QVERIFY(preview.shown);
  QCOMPARE(preview.Row("($Contacts)_customers.nsf").value(1), QString(kPlanNotMade));
  QCOMPARE(preview.folders.at(preview.rows.indexOf(preview.Row("($Contacts)_customers.nsf"))),
           QString(kPlanNotMade));
  // The two "Contracts" folders: a row each, titled by the whole path, the folder in its tip.
  for (const QString& bank : {QStringLiteral("Elbrus Bank"), QStringLiteral("Helix Labs")}) {
    const QString name = "Customers-" + bank + "-Contracts_customers.nsf";
    const QStringList row = preview.Row(name);
    QVERIFY2(!row.isEmpty(), qPrintable(name));
    QCOMPARE(row.at(1), "Mail of Anna Berg (Customers\\" + bank + "\\Contracts)");
    const QString tip = preview.toolTips.at(preview.rows.indexOf(row));
    QVERIFY2(tip.startsWith(target + u'/' + name + u'\n'), qPrintable(tip));
    QVERIFY2(tip.endsWith("\nFolders\\Customers\\" + bank + "\\Contracts"), qPrintable(tip));
    QCOMPARE(preview.folders.at(preview.rows.indexOf(row)),
             "Folders\\Customers\\" + bank + "\\Contracts");
  }
  QCOMPARE(preview.notInAnyFile, QString("Documents in no file: 0"));

  shell.Dialogs().ClearRequests();
  NextToStatusPage(shell);
  QVERIFY(WaitForSplitEnd(shell));
  const QStringList made = NsfFilesIn(target);
  for (const char* name : {"Customers-Elbrus Bank-Contracts_customers.nsf",
                           "Customers-Helix Labs-Contracts_customers.nsf"})
    QVERIFY2(made.contains(QLatin1String(name)), qPrintable(made.join(", ")));
  QVERIFY(!made.contains("Folders_customers.nsf"));
  QVERIFY(!made.contains("($Contacts)_customers.nsf"));
  const SplitRows rows = GridRowsOf(sheet.StatusPage()->GridRows());
  ExpectEveryRowsFile(rows);
  QVERIFY(RowsWithoutFile(rows) > 0);
  for (const QStringList& row : rows) QVERIFY(row.at(1) != "Folders");

  // Its report sums up each file made, and says the run's time.
  const QString report = dir_.filePath("customers-report.html");
  shell.Dialogs().QueuePath(report);
  shell.Dialogs().QueueQuestion(false);
  QTest::mouseClick(sheet.StatusPage()->ExportButton(), Qt::LeftButton);
  ShellFixture::Settle();
  QFile file(report);
  QVERIFY(file.open(QIODevice::ReadOnly));
  const QString html = QString::fromUtf8(file.readAll());
  QVERIFY(html.contains(QRegularExpression("<h3>Run time: \\d+:\\d\\d</h3>")));
  QVERIFY(html.contains("<h3>Files made</h3>"));
  const QString helix = target + "/Customers-Helix Labs-Contracts_customers.nsf";
  QVERIFY2(
      html.contains(
          QStringLiteral(
              "<td style = \"padding-left:10px\">%1</td>\r\n\r<td style = \"padding-left:10px\">"
              "Mail of Anna Berg (Customers\\Helix Labs\\Contracts)</td>\r\n\r"
              "<td align=\"center\">%2</td>")
              .arg(helix)
              .arg(DocumentCountOf(helix))),
      qPrintable(html.left(3000)));
}

// By Date with OK pressed before a range is added: the page takes the mail's own first and
// last days, never today, and the split puts every document of the ticked folders in its file;
// Cancel on the dialog keeps the page's list.
void TestStatusPage::okOnAnEmptyDateListTakesTheWholeMail() {
  const QString target = dir_.filePath("whole-mail");
  QVERIFY(QDir().mkpath(target));
  ShellFixture shell;
  RunEndGuard guard(shell);
  CVSMainSheet& sheet = shell.Sheet();
  shell.Dialogs().QueuePath(mail_);
  QTest::mouseClick(sheet.SourcePage()->BrowseButton(), Qt::LeftButton);
  QVERIFY(QTest::qWaitFor([&] {
    return sheet.SourcePage()->IsSizeShown() &&
           shell.Frame().Action(CMainFrame::ID_WIZARD_NEXT)->isEnabled();
  }));
  shell.Frame().Action(CMainFrame::ID_WIZARD_NEXT)->trigger();
  QVERIFY(shell.WaitForPage(1));
  CDlgOperationPage& page = *sheet.OperationPage();
  shell.Dialogs().QueuePath(target);
  QTest::mouseClick(page.BrowseButton(), Qt::LeftButton);
  ShellFixture::Settle();
  shell.Dialogs().QueueModal([](QDialog& dialog) {
    QTest::mouseClick(static_cast<CDlgDateRange&>(dialog).OkButton(), Qt::LeftButton);
    return dialog.result();
  });
  QTest::mouseClick(page.ModeButton(SPLIT_BY_DATE), Qt::LeftButton);
  ShellFixture::Settle();
  QCOMPARE(page.DateRanges().size(), 1);
  const ST_SPLIT_DATE_RANGE whole = page.DateRanges().first();
  QVERIFY2(
      whole.from.GetYear() == 2015 && whole.to.GetYear() == 2024,
      qPrintable(CDlgDateRange::FormatDay(whole.from) + " " + CDlgDateRange::FormatDay(whole.to)));
  // Cancel: the list stays as it was, even with a range added in the dialog.
  shell.Dialogs().QueueModal([](QDialog& dialog) {
    auto& dates = static_cast<CDlgDateRange&>(dialog);
    dates.FromPicker()->setDate(QDate(2016, 1, 1));
    dates.ToPicker()->setDate(QDate(2016, 2, 1));
    dates.OnAdd();
    QTest::mouseClick(dates.CancelButton(), Qt::LeftButton);
    return dialog.result();
  });
  QTest::mouseClick(page.DateRangeButton(), Qt::LeftButton);
  ShellFixture::Settle();
  QCOMPARE(page.DateRanges().size(), 1);
  QVERIFY(page.DateRanges().first() == whole);

  shell.Dialogs().ClearRequests();
  NextToStatusPage(shell);
  QVERIFY(WaitForSplitEnd(shell));
  const QStringList shown = ShownTexts(shell);
  QVERIFY(!shown.isEmpty());
  const QString end = shown.last();
  const SplitRows rows = GridRowsOf(sheet.StatusPage()->GridRows());
  QVERIFY(!rows.isEmpty());
  for (const QStringList& row : rows) QCOMPARE(row.at(STATUS_COL_FILTERED), QString("0"));
  QVERIFY2(end.startsWith(kCompletedMessage), qPrintable(end));
}

#include "tst_statuspage.moc"
