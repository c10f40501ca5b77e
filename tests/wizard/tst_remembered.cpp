// What the window keeps from one start to the next: the folders its file, search and folder
// dialogs start in (the last source, target and report folders), the operation page's last
// choices and the tool bar's buttons.
#include "manager/app/toolbarcustomize.h"
#include "manager/wizard/nsf_file_search.h"
#include "manager/wizard/operationpage.h"
#include "manager/wizard/remembered_paths.h"
#include "manager/wizard/sourcepage.h"
#include "tests/wizard/shell_fixture.h"
#include "tests/wizard/wizard_databases.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>

using vq::kit::DialogRequest;

namespace {

// The user's hive as `shell` left it: the next start's registry.
QByteArray HiveOf(ShellFixture& shell) {
  QFile hive(shell.Folder() + "/HKEY_CURRENT_USER.ini");
  return hive.open(QIODevice::ReadOnly) ? hive.readAll() : QByteArray();
}

// The start directories the dialogs of `kind` were opened with.
QStringList StartsOf(ShellFixture& shell, DialogRequest::Kind kind) {
  return shell.Dialogs().Texts(kind);
}

}  // namespace

class TestRemembered : public QObject {
  Q_OBJECT

 private slots:
  void dialogsStartInTheLastFolders();
  void toolBarButtonsStayAsCustomized();
};

void TestRemembered::dialogsStartInTheLastFolders() {
  QTemporaryDir data;
  QVERIFY(QDir(data.path()).mkpath("mail"));
  QVERIFY(QDir(data.path()).mkpath("out"));
  const QString source = data.filePath("mail/user.nsf");
  QVERIFY(MakeSourceFile(source));
  QByteArray hive;
  {
    ShellFixture shell;
    CVSMainSheet& sheet = shell.Sheet();
    shell.Dialogs().QueuePath(source);
    sheet.SourcePage()->OnBrowse();
    QVERIFY(QTest::qWaitFor([&] { return sheet.SourcePage()->IsSizeShown(); }));
    // First start: the documents folder.
    QCOMPARE(StartsOf(shell, DialogRequest::OpenFile), QStringList{DocumentsFolder()});
    ShellFixture::Settle();
    QTest::mouseClick(sheet.NextButton(), Qt::LeftButton);
    QVERIFY(shell.WaitForPage(1));
    shell.Dialogs().QueuePath(data.filePath("out"));
    QTest::mouseClick(sheet.OperationPage()->BrowseButton(), Qt::LeftButton);
    ShellFixture::Settle();
    // No target yet: the source's folder.
    QCOMPARE(StartsOf(shell, DialogRequest::ChooseFolder), QStringList{data.filePath("mail")});
    // Committed: the target folder, the operation, the size and its unit are kept.
    CDlgOperationPage& operation = *sheet.OperationPage();
    operation.ModeButton(SPLIT_BY_SIZE)->click();
    operation.SizeEdit()->setText("2");
    operation.UnitList()->setCurrentIndex(1);
    operation.ModeButton(SPLIT_FOLDERS_MULTIPLE)->click();
    shell.Dialogs().QueueQuestion(true);  // a small test disk: go on
    QCOMPARE(operation.OnCommitPage(), 0);
    ShellFixture::Settle();
    hive = HiveOf(shell);
  }
  ShellFixture shell(hive);
  CVSMainSheet& sheet = shell.Sheet();
  sheet.SourcePage()->OnBrowse();  // cancelled
  shell.Dialogs().QueueModal([&](QDialog& dialog) {
    static_cast<CDlgNSFFileSearch&>(dialog).OnSearch();  // its folder dialog, cancelled
    return int(QDialog::Rejected);
  });
  sheet.SourcePage()->OnSearch();
  QCOMPARE(StartsOf(shell, DialogRequest::OpenFile), QStringList{data.filePath("mail")});
  QCOMPARE(StartsOf(shell, DialogRequest::ChooseFolder), QStringList{data.filePath("mail")});
  shell.GoToPage(1);
  CDlgOperationPage& operation = *sheet.OperationPage();
  QCOMPARE(operation.TargetEdit()->text(), data.filePath("out"));
  QCOMPARE(operation.Operation(), SPLIT_FOLDERS_MULTIPLE);
  QVERIFY(operation.ModeButton(SPLIT_FOLDERS_MULTIPLE)->isChecked());
  QCOMPARE(operation.SizeEdit()->text(), QString("2"));
  QCOMPARE(operation.UnitList()->currentText(), QString("GB"));
  QVERIFY(shell.Dialogs().Texts(DialogRequest::Modal).filter("Range").isEmpty());
  operation.TargetEdit()->clear();  // the last target, not the text, is where Browse starts
  shell.Dialogs().ClearRequests();
  QTest::mouseClick(operation.BrowseButton(), Qt::LeftButton);
  ShellFixture::Settle();
  QCOMPARE(StartsOf(shell, DialogRequest::ChooseFolder), QStringList{data.filePath("out")});
}

void TestRemembered::toolBarButtonsStayAsCustomized() {
  QByteArray hive;
  {
    ShellFixture shell;
    shell.Dialogs().QueueModal([](QDialog& dialog) {
      auto& customize = static_cast<CDlgToolbarCustomize&>(dialog);
      customize.Box(CMainFrame::ID_HOME_PAGE)->setChecked(false);
      customize.Box(CMainFrame::ID_APP_EXIT)->setChecked(false);
      return int(QDialog::Rejected);
    });
    shell.Frame().Action(CMainFrame::ID_VIEW_CUSTOMIZE)->trigger();
    ShellFixture::Settle();
    QCOMPARE(shell.Frame().ToolBar()->actions().size(), 7);
    hive = HiveOf(shell);
  }
  QByteArray afterReset;
  {
    ShellFixture shell(hive);
    QCOMPARE(shell.Frame().HiddenToolBarButtons(),
             (QSet<int>{CMainFrame::ID_HOME_PAGE, CMainFrame::ID_APP_EXIT}));
    QCOMPARE(shell.Frame().ToolBar()->actions().size(), 7);
    shell.Dialogs().QueueModal([](QDialog& dialog) {
      QTest::mouseClick(dialog.findChild<QPushButton*>("reset"), Qt::LeftButton);
      ShellFixture::Settle();
      return int(QDialog::Rejected);
    });
    shell.Frame().Action(CMainFrame::ID_VIEW_CUSTOMIZE)->trigger();
    ShellFixture::Settle();
    afterReset = HiveOf(shell);
  }
  ShellFixture shell(afterReset);
  QVERIFY(shell.Frame().HiddenToolBarButtons().isEmpty());
  QCOMPARE(shell.Frame().ToolBar()->actions().size(), 10);
}

QTEST_MAIN(TestRemembered)
#include "tst_remembered.moc"
