// Export Report in the real window: where the save dialog starts and what it suggests, the
// question before a name the ".html" ending leads to replaces a file, and the report folder
// remembered for the next export.
#include "manager/notes/messages.h"
#include "manager/wizard/remembered_paths.h"
#include "manager/wizard/statuspage.h"
#include "tests/wizard/shell_fixture.h"

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using vq::kit::DialogRequest;

namespace {

QByteArray Contents(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
}

// The status page after a run of `source` into `target` (no split: the grid stays empty).
CDlgStatusPage& StatusPageOf(ShellFixture& shell, const QString& source, const QString& target) {
  shell.Sheet().Options()->sourcePath = source;
  shell.Sheet().Options()->targetFolder = target;
  shell.GoToPage(2);
  shell.Dialogs().ClearRequests();
  return *shell.Sheet().StatusPage();
}

}  // namespace

class TestReportExport : public QObject {
  Q_OBJECT

 private slots:
  void suggestsTheSourceNameInTheTargetThenTheLastReportFolder();
  void yesToOpenTheReportSaysWhenNothingOpensIt();
  void asksBeforeReplacingTheNameWritten_data();
  void asksBeforeReplacingTheNameWritten();
};

void TestReportExport::suggestsTheSourceNameInTheTargetThenTheLastReportFolder() {
  QTemporaryDir folder;
  QVERIFY(QDir(folder.path()).mkpath("reports"));
  ShellFixture shell;
  CDlgStatusPage& page = StatusPageOf(shell, "/data/mail.file.nsf", folder.path());
  shell.Dialogs().QueuePath(folder.filePath("reports/first"));
  QTest::mouseClick(page.ExportButton(), Qt::LeftButton);
  ShellFixture::Settle();
  QCOMPARE(shell.Dialogs().Requests().first().kind, DialogRequest::SaveFile);
  QCOMPARE(shell.Dialogs().Requests().first().text, folder.path() + "/mail.file-report.html");
  QVERIFY(QFile::exists(folder.filePath("reports/first.html")));

  // A new window (a restart) starts in the folder the last report went to.
  ShellFixture::Settle();
  const QString hive = Contents(shell.Folder() + "/HKEY_CURRENT_USER.ini");
  ShellFixture again(hive.toUtf8());
  CDlgStatusPage& next = StatusPageOf(again, "/data/other.nsf", folder.path());
  QTest::mouseClick(next.ExportButton(), Qt::LeftButton);  // cancelled
  ShellFixture::Settle();
  QCOMPARE(again.Dialogs().Requests().first().text, folder.path() + "/reports/other-report.html");
}

void TestReportExport::asksBeforeReplacingTheNameWritten_data() {
  QTest::addColumn<QString>("typed");
  QTest::addColumn<bool>("asked");
  QTest::addColumn<bool>("yes");
  QTest::addColumn<bool>("replaced");
  QTest::newRow("no extension, No keeps the file") << "size-report" << true << false << false;
  QTest::newRow("no extension, Yes replaces it") << "size-report" << true << true << true;
  // The dialog itself asked about the very name: nothing more is asked.
  QTest::newRow("name as written") << "size-report.html" << false << false << true;
}

void TestReportExport::asksBeforeReplacingTheNameWritten() {
  QFETCH(QString, typed);
  QFETCH(bool, asked);
  QFETCH(bool, yes);
  QFETCH(bool, replaced);
  QTemporaryDir folder;
  const QString existing = folder.filePath("size-report.html");
  {
    QFile file(existing);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("kept");
  }
  ShellFixture shell;
  CDlgStatusPage& page = StatusPageOf(shell, "/data/mail.nsf", folder.path());
  shell.Dialogs().QueuePath(folder.filePath(typed));
  if (asked) shell.Dialogs().QueueQuestion(yes);
  shell.Dialogs().QueueQuestion(false);  // do not open the report
  shell.Dialogs().ClearRequests();
  QTest::mouseClick(page.ExportButton(), Qt::LeftButton);
  ShellFixture::Settle();

  const QStringList questions = shell.Dialogs().Texts(DialogRequest::Question);
  QCOMPARE(
      !questions.isEmpty() && questions.first() == QString(kMsgReplaceExistingFile).arg(existing),
      asked);
  QCOMPARE(Contents(existing) != "kept", replaced);
  QCOMPARE(questions.contains(QString(kMsgReportSavedOpen)), replaced);
  QCOMPARE(QDir(folder.path()).entryList(QDir::Files), QStringList{"size-report.html"});
}

// "Open the report?" answered Yes: the desktop gets the file, or a message says nothing took it.
void TestReportExport::yesToOpenTheReportSaysWhenNothingOpensIt() {
  QTemporaryDir folder;
  for (const bool opened : {true, false}) {
    ShellFixture shell;
    CDlgStatusPage& page = StatusPageOf(shell, "/data/mail.nsf", folder.path());
    const QString report = folder.filePath(opened ? "opened.html" : "not-opened.html");
    shell.Dialogs().QueuePath(report);
    shell.Dialogs().QueueQuestion(true);
    shell.Dialogs().SetOpenWithDesktopResult(opened);
    shell.Dialogs().ClearRequests();
    QTest::mouseClick(page.ExportButton(), Qt::LeftButton);
    ShellFixture::Settle();
    QCOMPARE(shell.Dialogs().Texts(DialogRequest::OpenWithDesktop), QStringList{report});
    const QStringList said = shell.Dialogs().Texts(DialogRequest::Message);
    QCOMPARE(said, opened ? QStringList() : QStringList{QString(kMsgNoDesktopHandler).arg(report)});
  }
}

QTEST_MAIN(TestReportExport)
#include "tst_reportexport.moc"
