// The window driven as a screen reader or a test tool drives it: controls found by role and
// name in the accessibility tree, pressed and toggled through their actions. An action returns
// before whatever it opens is opened, so the caller never waits inside it for a dialog.
#include "manager/wizard/operationpage.h"
#include "manager/wizard/sourcepage.h"
#include "manager/wizard/statuspage.h"
#include "manager/wizard/yearrangedialog.h"
#include "tests/wizard/window_split_support.h"

#include <QAccessible>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using vq::kit::DialogRequest;

namespace {

// The first shown control below `root` with `role` and `name`, depth first; null when none.
QAccessibleInterface* FindControl(QAccessibleInterface* root, QAccessible::Role role,
                                  const QString& name) {
  if (root == nullptr || root->state().invisible) return nullptr;
  if (root->role() == role && root->text(QAccessible::Name) == name) return root;
  for (int i = 0; i < root->childCount(); ++i) {
    if (QAccessibleInterface* found = FindControl(root->child(i), role, name)) return found;
  }
  return nullptr;
}

QAccessibleInterface* FindIn(CMainFrame& frame, QAccessible::Role role, const QString& name) {
  return FindControl(QAccessible::queryAccessibleInterface(&frame), role, name);
}

QString LastRequestText(ShellFixture& shell) { return shell.Dialogs().Requests().last().text; }

int RequestsOf(const vq::kit::CScriptedDialogs& dialogs, DialogRequest::Kind kind) {
  int count = 0;
  for (const DialogRequest& request : dialogs.Requests()) count += request.kind == kind ? 1 : 0;
  return count;
}

// Runs `action` on the control and checks that nothing of `kind` was asked before it returned
// and that it was asked once the event loop has run; false (with a failure) otherwise.
bool ActsThenOpens(ShellFixture& shell, QAccessible::Role role, const QString& name,
                   const QString& action, DialogRequest::Kind kind) {
  QAccessibleInterface* control = FindIn(shell.Frame(), role, name);
  if (control == nullptr || control->actionInterface() == nullptr) {
    qWarning("no control %s with an action", qPrintable(name));
    return false;
  }
  const int before = RequestsOf(shell.Dialogs(), kind);
  control->actionInterface()->doAction(action);
  if (RequestsOf(shell.Dialogs(), kind) != before) {
    qWarning("%s opened %s inside the action", qPrintable(name),
             qPrintable(LastRequestText(shell)));
    return false;
  }
  // A press is an animated click: it lands a moment later.
  return QTest::qWaitFor([&] { return RequestsOf(shell.Dialogs(), kind) > before; }, 3000);
}

const QString kPress = QAccessibleActionInterface::pressAction();
const QString kToggle = QAccessibleActionInterface::toggleAction();

vq::kit::CScriptedDialogs::ModalScript AddYears(int from, int to) {
  return [from, to](QDialog& dialog) {
    auto& years = static_cast<CDlgYearRange&>(dialog);
    years.FromList()->setCurrentText(QString::number(from));
    years.ToList()->setCurrentText(QString::number(to));
    years.OnAdd();
    years.accept();
    return years.result();
  };
}

}  // namespace

class TestAccessibility : public QObject {
  Q_OBJECT

 private slots:
  void theRoadReachesTheStatusPageAndItsReport();
  void frameCommandsReturnBeforeTheyOpen_data();
  void frameCommandsReturnBeforeTheyOpen();
};

// Source, operation and status page by actions alone: Browse, Next, a radio button whose
// range dialog opens after the toggle returned, the target's Browse, Next, Export Report.
void TestAccessibility::theRoadReachesTheStatusPageAndItsReport() {
  QTemporaryDir dir;
  const QString mail = dir.filePath("mail.nsf");
  QVERIFY(GenerateMailFile(mail, 40));
  const QString target = dir.filePath("out");
  QVERIFY(QDir().mkpath(target));
  ShellFixture shell;
  RunEndGuard guard(shell);
  vq::kit::CScriptedDialogs& dialogs = shell.Dialogs();

  dialogs.QueuePath(mail);
  QVERIFY(ActsThenOpens(shell, QAccessible::Button, "Browse...", kPress, DialogRequest::OpenFile));
  QVERIFY(QTest::qWaitFor([&] {
    // The frame's input comes back once the size is shown; a press before lands nowhere.
    return shell.Sheet().SourcePage()->IsSizeShown() && shell.Sheet().NextButton()->isEnabled();
  }));
  QAccessibleInterface* next = FindIn(shell.Frame(), QAccessible::Button, "Next>");
  QVERIFY(next != nullptr);
  next->actionInterface()->doAction(kPress);
  QVERIFY(shell.WaitForPage(1));

  CDlgOperationPage& operation = *shell.Sheet().OperationPage();
  dialogs.QueueModal(AddYears(2016, 2018));
  QVERIFY(ActsThenOpens(shell, QAccessible::RadioButton, "By Year", kToggle, DialogRequest::Modal));
  QCOMPARE(dialogs.Texts(DialogRequest::Modal).last(), QString("yearRangeDialog"));
  QCOMPARE(operation.Operation(), SPLIT_BY_YEAR);
  QCOMPARE(operation.YearRanges().size(), 1);
  QCOMPARE(operation.SummaryBox()->toPlainText(), QString("Year Range\n\n\"2016\" To \"2018\"\n"));

  dialogs.QueuePath(target);
  QVERIFY(
      ActsThenOpens(shell, QAccessible::Button, "Browse...", kPress, DialogRequest::ChooseFolder));
  QCOMPARE(operation.TargetEdit()->text(), target);
  next = FindIn(shell.Frame(), QAccessible::Button, "Next>");
  QVERIFY(next != nullptr);
  next->actionInterface()->doAction(kPress);
  QVERIFY(shell.WaitForPage(2));
  // A split this small may have ended while the page was awaited.
  QVERIFY(QTest::qWaitFor(
      [&] { return EndMessages(shell) == 1 && !shell.Sheet().IsSplitRunning(); }, 120000));
  QCOMPARE(NsfFilesIn(target).size(), 1);

  const QString report = dir.filePath("report.html");
  dialogs.QueuePath(report);
  dialogs.QueueQuestion(false);  // the report is not opened
  QVERIFY(ActsThenOpens(shell, QAccessible::Button, CDlgStatusPage::kExportText, kPress,
                        DialogRequest::SaveFile));
  QVERIFY(QTest::qWaitFor([&] { return QFile::exists(report); }));
}

// The tool bar's buttons run their command once the action has returned.
void TestAccessibility::frameCommandsReturnBeforeTheyOpen_data() {
  QTest::addColumn<QString>("button");
  QTest::addColumn<int>("kind");
  QTest::newRow("About") << "About Quendra" << int(DialogRequest::Modal);
  QTest::newRow("Help") << "Help" << int(DialogRequest::Message);
  QTest::newRow("Home Page") << "Home Page" << int(DialogRequest::OpenWithDesktop);
}

void TestAccessibility::frameCommandsReturnBeforeTheyOpen() {
  QFETCH(QString, button);
  QFETCH(int, kind);
  ShellFixture shell;
  shell.Frame().SetAppDirectory(shell.Folder());  // no manual there: Help says so
  QVERIFY(ActsThenOpens(shell, QAccessible::Button, button, kPress, DialogRequest::Kind(kind)));
}

QTEST_MAIN(TestAccessibility)
#include "tst_accessibility.moc"
