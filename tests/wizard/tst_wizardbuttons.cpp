// The window follows the one rule for the wizard's moves (DecideWizardButtons): in each
// state a user can reach, the sheet's three buttons and the frame's wizard commands are what
// the rule says, a move it closes is refused even when called directly, and the source page
// takes the input of whatever window holds the sheet.
#include "manager/notes/run_state.h"
#include "manager/wizard/sourcepage.h"
#include "manager/wizard/statuspage.h"
#include "manager/wizard/wizard_buttons.h"
#include "platform/kit/scripteddialogs.h"
#include "tests/wizard/shell_fixture.h"

#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

class TestWizardButtons : public QObject {
  Q_OBJECT

 private slots:
  void windowFollowsTheRule_data();
  void windowFollowsTheRule();
  void movesTheRuleClosesAreRefused();
  void aSheetOnItsOwnLocksItselfWhileTheSizeIsShown();
};

void TestWizardButtons::windowFollowsTheRule_data() {
  QTest::addColumn<int>("page");
  QTest::addColumn<bool>("running");
  QTest::addColumn<int>("stopState");
  QTest::newRow("source") << 0 << false << int(RUN_STATE_RUNNING);
  QTest::newRow("operation") << 1 << false << int(RUN_STATE_RUNNING);
  QTest::newRow("status, idle") << 2 << false << int(RUN_STATE_RUNNING);
  QTest::newRow("status, running") << 2 << true << int(RUN_STATE_RUNNING);
  QTest::newRow("status, stop asked") << 2 << true << int(RUN_STATE_PAUSED);
  QTest::newRow("status, stopping") << 2 << true << int(RUN_STATE_STOP);
}

void TestWizardButtons::windowFollowsTheRule() {
  QFETCH(int, page);
  QFETCH(bool, running);
  QFETCH(int, stopState);
  ShellFixture shell;
  CVSMainSheet& sheet = shell.Sheet();
  CMainFrame& frame = shell.Frame();
  shell.GoToPage(page);
  FakeSplitRun split;
  if (running) {
    sheet.StatusPage()->SetRunningSplit(&split);
    sheet.StatusPage()->SetStopState(stopState);
  }
  const WizardButtons rule = DecideWizardButtons(page, WizardRunOf(running, stopState));
  QCOMPARE(sheet.Buttons(), rule);
  QCOMPARE(sheet.BackButton()->isEnabled(), rule.back);
  QCOMPARE(sheet.NextButton()->isEnabled(), rule.next);
  QCOMPARE(sheet.NextButton()->text(), rule.nextText);
  QCOMPARE(sheet.NextButton()->accessibleName(), rule.nextText);
  QCOMPARE(sheet.StopButton()->isEnabled(), rule.third);
  QCOMPARE(sheet.StopButton()->text(), rule.thirdText);
  QCOMPARE(sheet.StopButton()->accessibleName(), rule.thirdText);
  QCOMPARE(frame.Action(CMainFrame::ID_ADD_NEW_NSF)->isEnabled(), rule.addNewCommand);
  QCOMPARE(frame.Action(CMainFrame::ID_WIZARD_BACK)->isEnabled(), rule.backCommand);
  QCOMPARE(frame.Action(CMainFrame::ID_WIZARD_NEXT)->isEnabled(), rule.nextCommand);
  QCOMPARE(frame.Action(CMainFrame::ID_STOP_SPLIT)->isEnabled(), rule.stopCommand);
  if (running) sheet.StatusPage()->SetRunningSplit(nullptr);
}

void TestWizardButtons::movesTheRuleClosesAreRefused() {
  ShellFixture shell;
  CVSMainSheet& sheet = shell.Sheet();
  PageCallSpy source(sheet.SourcePage());
  sheet.OnBack();  // nothing before the first page
  ShellFixture::Settle();
  QCOMPARE(sheet.ShownPage(), 0);
  QVERIFY(source.messages.isEmpty());

  // A running split keeps the wizard on the status page: neither Back nor Finish moves it,
  // and the page is not asked.
  shell.GoToPage(2);
  FakeSplitRun split;
  sheet.StatusPage()->SetRunningSplit(&split);
  PageCallSpy status(sheet.StatusPage());
  sheet.OnBack();
  sheet.OnNext();
  ShellFixture::Settle();
  QCOMPARE(sheet.ShownPage(), 2);
  QVERIFY(status.messages.isEmpty());

  // Once it has ended, Finish starts over.
  sheet.StatusPage()->SetRunningSplit(nullptr);
  sheet.OnNext();
  QVERIFY(shell.WaitForPage(0));
}

void TestWizardButtons::aSheetOnItsOwnLocksItselfWhileTheSizeIsShown() {
  QTemporaryDir dir;
  const QString file = dir.filePath(QStringLiteral("mail.nsf"));
  QFile data(file);
  QVERIFY(data.open(QIODevice::WriteOnly));
  data.write(QByteArray(1234, 'x'));
  data.close();
  vq::kit::CScriptedDialogs dialogs;
  CVSMainSheet sheet(dialogs);
  sheet.resize(800, 500);
  sheet.show();
  QVERIFY(QTest::qWaitFor([&] { return sheet.ShownPage() == 0; }));
  // Seen when the size worker's end arrives, before the page handles it.
  QList<bool> enabledAtEnd;
  struct EndWatch : QObject {
    CVSMainSheet* sheet = nullptr;
    QList<bool>* seen = nullptr;
    bool eventFilter(QObject*, QEvent* event) override {
      if (event->type() == CDlgSourcePage::kSizeShownMessage) *seen << sheet->isEnabled();
      return false;
    }
  } watch;
  watch.sheet = &sheet;
  watch.seen = &enabledAtEnd;
  sheet.SourcePage()->installEventFilter(&watch);
  dialogs.QueuePath(file);
  sheet.SourcePage()->OnBrowse();
  QVERIFY(QTest::qWaitFor([&] { return sheet.SourcePage()->IsSizeShown() && sheet.isEnabled(); }));
  QCOMPARE(enabledAtEnd, QList<bool>{false});
  QCOMPARE(sheet.SourcePage()->SizeText()->text(), QString("1,234 Bytes"));
  sheet.SourcePage()->removeEventFilter(&watch);
}

QTEST_MAIN(TestWizardButtons)
#include "tst_wizardbuttons.moc"
