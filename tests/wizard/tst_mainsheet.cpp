// The wizard's page machine in the real main window: page calls, refusals, Finish,
// Stop with its question, Enter and Esc, and the release of the pages.
#include "manager/engine/status_grid_model.h"
#include "manager/wizard/dlgimage.h"
#include "manager/wizard/operationpage.h"
#include "manager/wizard/page_call_watcher.h"
#include "manager/wizard/sourcepage.h"
#include "manager/wizard/staticheader.h"
#include "manager/wizard/statuspage.h"
#include "manager/wizard/window_front_end.h"
#include "platform/kit/looks.h"
#include "tests/wizard/shell_fixture.h"
#include "tests/wizard/wizard_databases.h"

#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>

#include <QFile>
#include <QPushButton>
#include <QTest>

#include <atomic>
#include <thread>

using vq::kit::DialogRequest;

namespace {

const int kEntered = PAGE_CALL_ENTERED;
const int kLeave = PAGE_CALL_LEAVE;
const int kCommit = PAGE_CALL_COMMIT;

// The order is that of the page numbers, 0 to 2, so a list with a single true shows which page is
// up and that the others are hidden. The pages must exist: after ReleasePages() these pointers are
// null.
QList<bool> VisiblePages(CVSMainSheet& sheet) {
  return {sheet.SourcePage()->isVisible(), sheet.OperationPage()->isVisible(),
          sheet.StatusPage()->isVisible()};
}

// Compared next to VisiblePages(), this shows that the strip changes together with its page.
QList<bool> VisibleStrips(CVSMainSheet& sheet) {
  return {sheet.Banner(0)->isVisible(), sheet.Banner(1)->isVisible(), sheet.Banner(2)->isVisible()};
}

}  // namespace

class TestMainSheet : public QObject {
  Q_OBJECT

 private slots:
  void startShowsTheSourcePageOnce();
  void walksForwardAndBackWithRefusals();
  void finishStartsOverWithTheFileKept();
  void stopAsksAndPassesTheAnswer_data();
  void stopAsksAndPassesTheAnswer();
  void cancelAsksTheFrameAndNoKeepsEverything();
  void escapeChangesNothingEnterPressesTheDefault();
  void releasePagesTwiceFindsNothingTheSecondTime();
  void pageFieldsStayWhiteAndHeadersBoldInEveryLook();
  void workerMessagesWaitForTheUser();
};

void TestMainSheet::startShowsTheSourcePageOnce() {
  ShellFixture shell;
  CVSMainSheet& sheet = shell.Sheet();
  QCOMPARE(sheet.ShownPage(), 0);
  QCOMPARE(VisiblePages(sheet), (QList<bool>{true, false, false}));
  QCOMPARE(VisibleStrips(sheet), (QList<bool>{true, false, false}));
  QCOMPARE(sheet.Title(), QString("Select NSF File"));
  QCOMPARE(sheet.BackButton()->text(), QString("<Back"));
  QCOMPARE(sheet.NextButton()->text(), QString("Next>"));
  QCOMPARE(sheet.StopButton()->text(), QString("Cancel"));
  QVERIFY(!sheet.BackButton()->isEnabled());
  // Buttons 100 x 25 along the bottom, 10 pixels in, on the band.
  const int w = sheet.width();
  const int h = sheet.height();
  // Each button takes 110 pixels, 100 for itself and 10 for the gap to its right. On a sheet 600
  // wide, Cancel starts at 490, Next at 380 and Back at 270. The 35 from the bottom is 25 of
  // height and 10 of margin.
  QCOMPARE(sheet.StopButton()->geometry(), QRect(w - 110, h - 35, 100, 25));
  QCOMPARE(sheet.NextButton()->geometry(), QRect(w - 220, h - 35, 100, 25));
  QCOMPARE(sheet.BackButton()->geometry(), QRect(w - 330, h - 35, 100, 25));
  const QImage picture = sheet.grab().toImage();
  // Five pixels from the left and bottom edges is outside the buttons, which end ten pixels above
  // the bottom, so the band itself is sampled.
  QCOMPARE(picture.pixelColor(5, h - 5), QColor(0, 128, 192));

  // The start's -1 is ignored; showing the shown page again sends nothing.
  PageCallSpy spy(sheet.SourcePage());
  QVERIFY(!sheet.OnShowPage(-1));
  sheet.ShowCurrentPage(true);
  // Gives calls that might have been posted the chance to arrive; without it the empty list would
  // prove little.
  ShellFixture::Settle();
  QCOMPARE(sheet.ShownPage(), 0);
  QVERIFY(spy.messages.isEmpty());
}

void TestMainSheet::walksForwardAndBackWithRefusals() {
  ShellFixture shell;
  CVSMainSheet& sheet = shell.Sheet();
  PageCallSpy source(sheet.SourcePage());
  PageCallSpy operation(sheet.OperationPage());
  PageCallSpy status(sheet.StatusPage());

  // The source page commits only a file whose size it has shown.
  const QString file = shell.Folder() + "/mail.nsf";
  QVERIFY(MakeSourceFile(file));
  // Queued first, because OnBrowse() asks for the path right away.
  shell.Dialogs().QueuePath(file);
  sheet.SourcePage()->OnBrowse();
  // The size arrives later, and the sheet may still be disabled then. Both are awaited, since a
  // click on a disabled window would be lost.
  QVERIFY(QTest::qWaitFor([&] { return sheet.SourcePage()->IsSizeShown() && sheet.isEnabled(); }));

  QTest::mouseClick(sheet.NextButton(), Qt::LeftButton);
  QVERIFY(shell.WaitForPage(1));
  // Going forward, the page being left is asked to commit and gets no leave notice; the page
  // arrived at is then told it was entered.
  QCOMPARE(source.messages, (QList<QPair<int, long long>>{{kCommit, 0}}));
  QCOMPARE(operation.messages, (QList<QPair<int, long long>>{{kEntered, 0}}));
  QCOMPARE(VisiblePages(sheet), (QList<bool>{false, true, false}));
  QCOMPARE(VisibleStrips(sheet), (QList<bool>{false, true, false}));
  QVERIFY(sheet.BackButton()->isEnabled());

  operation.Refuse(kCommit);
  QTest::mouseClick(sheet.NextButton(), Qt::LeftButton);
  ShellFixture::Settle();
  // Both numbers have to stay: CurPage() must not run ahead of the page really shown when the
  // commit is refused.
  QCOMPARE(sheet.CurPage(), 1);
  QCOMPARE(sheet.ShownPage(), 1);
  QVERIFY(status.messages.isEmpty());

  operation.Refuse(kLeave);
  QTest::mouseClick(sheet.BackButton(), Qt::LeftButton);
  ShellFixture::Settle();
  QCOMPARE(sheet.ShownPage(), 1);
  // Just the last entry is compared, because the refused commit is already in the list.
  QCOMPARE(operation.messages.last(), (QPair<int, long long>{kLeave, 0}));

  // Past the refusals: the next page, then back with the leave notice accepted.
  shell.GoToPage(2);
  QCOMPARE(status.messages, (QList<QPair<int, long long>>{{kEntered, 0}}));
  QCOMPARE(sheet.NextButton()->text(), QString("Finish"));
  QCOMPARE(VisibleStrips(sheet), (QList<bool>{false, false, true}));
  // The status page's arrival runs a split; Back waits for its end.
  QVERIFY(QTest::qWaitFor([&] { return !sheet.IsSplitRunning(); }, 60000));
  QTest::mouseClick(sheet.BackButton(), Qt::LeftButton);
  QVERIFY(shell.WaitForPage(1));
  QCOMPARE(status.messages.last(), (QPair<int, long long>{kLeave, 0}));
  QCOMPARE(sheet.NextButton()->text(), QString("Next>"));
}

void TestMainSheet::finishStartsOverWithTheFileKept() {
  ShellFixture shell;
  CVSMainSheet& sheet = shell.Sheet();
  // Set directly, without browsing: the test needs a value it can recognise after Finish, not a
  // real file.
  sheet.Options()->sourcePath = QStringLiteral("/data/mail.nsf");
  shell.GoToPage(2);
  // The Next command is off on the last page, yet the button clicked below works, because there it
  // stands for Finish.
  QVERIFY(!sheet.IsNextCommandEnabled());
  PageCallSpy status(sheet.StatusPage());
  PageCallSpy source(sheet.SourcePage());
  QTest::mouseClick(sheet.NextButton(), Qt::LeftButton);
  QVERIFY(shell.WaitForPage(0));
  QVERIFY(status.messages.isEmpty());  // Finish asks the last page nothing
  QCOMPARE(source.messages, (QList<QPair<int, long long>>{{kEntered, 0}}));
  QCOMPARE(sheet.Options()->sourcePath, QString("/data/mail.nsf"));
  QCOMPARE(sheet.NextButton()->text(), QString("Next>"));
  QVERIFY(sheet.IsNextCommandEnabled());
}

void TestMainSheet::stopAsksAndPassesTheAnswer_data() {
  QTest::addColumn<bool>("yes");
  QTest::addColumn<QList<int>>("states");
  QTest::addColumn<bool>("stopEnabled");
  // Both rows begin with 2, which does not depend on the answer; 1 then follows a Yes and 0 a No.
  // After a Yes the button stays disabled, so the user cannot ask for the same stop twice.
  QTest::newRow("yes stops") << true << QList<int>{2, 1} << false;
  QTest::newRow("no goes on") << false << QList<int>{2, 0} << true;
}

void TestMainSheet::stopAsksAndPassesTheAnswer() {
  QFETCH(bool, yes);
  QFETCH(QList<int>, states);
  QFETCH(bool, stopEnabled);
  ShellFixture shell;
  CVSMainSheet& sheet = shell.Sheet();
  shell.GoToPage(2);
  FakeSplitRun split;
  sheet.StatusPage()->SetRunningSplit(&split);
  QCOMPARE(sheet.StopButton()->text(), QString("Stop"));
  QVERIFY(!sheet.BackButton()->isEnabled());
  QVERIFY(!sheet.NextButton()->isEnabled());

  shell.Dialogs().QueueQuestion(yes);
  QTest::mouseClick(sheet.StopButton(), Qt::LeftButton);
  ShellFixture::Settle();
  QCOMPARE(shell.Dialogs().Texts(DialogRequest::Question),
           QStringList{"Are you sure you want to stop the process?"});
  QCOMPARE(shell.Dialogs().Requests().last().caption, QString("Confirmation"));
  QCOMPARE(QList<int>(split.states.begin(), split.states.end()), states);
  QCOMPARE(sheet.StopButton()->isEnabled(), stopEnabled);
  ShellFixture::Settle();
  QVERIFY(shell.Frame().isVisible());  // Stop never closes

  // The end of the split gives the buttons back and relabels the third one.
  sheet.StatusPage()->SetRunningSplit(nullptr);
  QCOMPARE(sheet.StopButton()->text(), QString("Cancel"));
  QVERIFY(sheet.StopButton()->isEnabled());
  QVERIFY(sheet.BackButton()->isEnabled());
}

void TestMainSheet::cancelAsksTheFrameAndNoKeepsEverything() {
  ShellFixture shell;
  CVSMainSheet& sheet = shell.Sheet();
  shell.GoToPage(1);
  shell.Dialogs().QueueQuestion(false);
  // With no split running, the same button leads to the frame's closing question and not to the
  // stop question.
  QTest::mouseClick(sheet.StopButton(), Qt::LeftButton);
  ShellFixture::Settle();
  QCOMPARE(shell.Dialogs().Texts(DialogRequest::Question),
           QStringList{"Are you sure you want to close the application?"});
  QVERIFY(shell.Frame().isVisible());
  QVERIFY(sheet.SourcePage() != nullptr && sheet.StatusPage() != nullptr);
  QCOMPARE(sheet.ShownPage(), 1);
  QVERIFY(sheet.Options() != nullptr);
}

// Escape changes nothing; Enter presses the focused button, and elsewhere Next (whose
// refusal of the empty target folder shows it was pressed); Alt and a letter press a button.
void TestMainSheet::escapeChangesNothingEnterPressesTheDefault() {
  ShellFixture shell;
  CVSMainSheet& sheet = shell.Sheet();
  shell.GoToPage(1);
  shell.Dialogs().ClearRequests();  // start-up's and the page's own (its folder fill)
  for (QWidget* target : {static_cast<QWidget*>(&sheet), static_cast<QWidget*>(sheet.OperationPage())}) {
    QTest::keyClick(target, Qt::Key_Escape);
    ShellFixture::Settle();
  }
  QCOMPARE(sheet.ShownPage(), 1);
  QVERIFY(shell.Frame().isVisible());
  QVERIFY(shell.Dialogs().Requests().isEmpty());

  QVERIFY(sheet.NextButton()->isDefault());
  for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) {
    shell.Dialogs().ClearRequests();
    sheet.OperationPage()->TargetEdit()->setFocus();
    QTest::keyClick(sheet.OperationPage()->TargetEdit(), key);
    ShellFixture::Settle();
    QCOMPARE(shell.Dialogs().Texts(DialogRequest::Message),
             QStringList{"Please select the folder path."});
    QCOMPARE(sheet.ShownPage(), 1);
  }
  sheet.BackButton()->setFocus();
  QTest::keyClick(sheet.BackButton(), Qt::Key_Return);
  QVERIFY(shell.WaitForPage(0));

  // Alt+W opens the file dialog (shortcuts work in the active window).
  shell.Frame().activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(&shell.Frame()));
  shell.Dialogs().ClearRequests();
  QTest::keyClick(&shell.Frame(), Qt::Key_W, Qt::AltModifier);
  // A shortcut presses its button with an animated click, a moment later.
  QVERIFY(QTest::qWaitFor([&] { return !shell.Dialogs().Requests().isEmpty(); }, 2000));
  QCOMPARE(shell.Dialogs().Requests().size(), 1);
  QCOMPARE(shell.Dialogs().Requests().first().kind, DialogRequest::OpenFile);
  QCOMPARE(sheet.SourcePage()->BrowseButton()->text(), QString("Browse..."));  // as it was
}

void TestMainSheet::releasePagesTwiceFindsNothingTheSecondTime() {
  ShellFixture shell;
  CVSMainSheet& sheet = shell.Sheet();
  // A QPointer becomes null when its widget is deleted. That shows the page is really gone, where
  // a null from SourcePage() could just mean that the sheet forgot it.
  QPointer<QWidget> source = sheet.SourcePage();
  QPointer<QWidget> strip = sheet.Banner(2);
  sheet.ReleasePages();
  QVERIFY(source.isNull());
  QVERIFY(strip.isNull());
  QVERIFY(sheet.Options() == nullptr);
  QVERIFY(sheet.SourcePage() == nullptr && sheet.OperationPage() == nullptr &&
          sheet.StatusPage() == nullptr && sheet.Banner(0) == nullptr);
  // Closing can reach the release more than once, so a second call must cope with null pages.
  sheet.ReleasePages();
  sheet.ReleaseSourceAndSession();
  QCOMPARE(sheet.SendCommitRequest(), 1);  // no page left to ask
  QCOMPARE(sheet.SendLeaveNotice(), 0);
  QVERIFY(!sheet.IsSplitRunning());
}

void TestMainSheet::pageFieldsStayWhiteAndHeadersBoldInEveryLook() {
  ShellFixture shell;
  CVSMainSheet& sheet = shell.Sheet();
  // Owned by the page through its parent and added after the page was set up, so it shows whether
  // later children get the white field too.
  auto* field = new QLineEdit(sheet.SourcePage());
  field->setGeometry(10, 40, 200, 24);
  auto* header = new CStaticHeader(sheet.SourcePage());
  header->SetHeaderFont();
  header->SetText(QStringLiteral("Source"));
  for (const int look : {32826, 32832, 32834}) {
    shell.Frame().OnLook(look);
    ShellFixture::Settle();
    const QImage picture = field->grab().toImage();
    // The field is empty, so its centre holds neither text nor cursor, only the background.
    QCOMPARE(picture.pixelColor(picture.width() / 2, picture.height() / 2), QColor(Qt::white));
    QCOMPARE(field->palette().color(QPalette::Text), QColor(Qt::black));
    header->update();
    // A change of look replaces application-wide settings; the header's own size and weight must
    // survive it.
    QCOMPARE(header->font().pixelSize(), 20);
    QVERIFY(header->font().bold());
  }
  QCOMPARE(header->accessibleName(), QString("Source"));
}

// The split's worker waits on its message until the window has shown it.
void TestMainSheet::workerMessagesWaitForTheUser() {
  ShellFixture shell;
  QLabel statusText;
  QProgressBar progress;
  QLabel paceText;
  CStatusGridModel grid;
  CWindowFrontEnd boxes(statusText, progress, paceText, grid, shell.Dialogs(), shell.Sheet());
  // Written by the worker and read by this thread, so it has to be atomic.
  std::atomic<bool> returned{false};
  // ShowMessage() does not return until this thread has shown the message, so this thread must
  // keep handling events meanwhile. Joining straight away would leave the two waiting for each
  // other.
  std::thread worker([&] {
    boxes.ShowMessage(QStringLiteral("Sample database not found."));
    returned = true;
  });
  while (!returned) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  // The worker has nothing left to do once the flag is set. It must still be joined, as destroying
  // a joinable std::thread ends the program.
  worker.join();
  QCOMPARE(shell.Dialogs().Texts(DialogRequest::Message), QStringList{"Sample database not found."});
  QCOMPARE(shell.Dialogs().Requests().last().caption, QString("Velmora Quendra Full Version"));
}

QTEST_MAIN(TestMainSheet)
#include "tst_mainsheet.moc"
