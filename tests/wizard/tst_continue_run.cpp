// A run stopped in the real window (Stop, Yes), then Back and Next with the same choices:
// the second run continues the first. The target folder ends as one whole run of
// quendra-split leaves it (the same files, documents and titles, none "(incomplete)", the
// two "Contracts" folders each in a file of its own), the files the first run wrote whole
// are kept with rows saying so, and the end message says the run was continued.
#include "manager/notes/messages.h"
#include "manager/wizard/operationpage.h"
#include "manager/wizard/sourcepage.h"
#include "tests/wizard/window_split_support.h"

#include <QJsonArray>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

#include <map>

using vq::kit::DialogRequest;

namespace {

// Per file of `folder`: its title and document count, as quendra-nsf reads them.
std::map<QString, QString> FilesIn(const QString& folder) {
  std::map<QString, QString> files;
  for (const QString& name : NsfFilesIn(folder)) {
    const ProgramRun info =
        RunProgram(QStringLiteral(QUENDRA_NSF),
                   {QStringLiteral("info"), folder + u'/' + name, QStringLiteral("--json")});
    const QJsonObject json = QJsonDocument::fromJson(info.out.toUtf8()).object();
    files[name] = json.value("title").toString() + QStringLiteral(" | ") +
                  QString::number(json.value("documents").toInteger(-1));
  }
  return files;
}

// The road to the status page as the user takes it: Browse and Next on the source page,
// Browse for the target folder and the operation's button on the operation page, Next.
void ChooseAndRun(ShellFixture& shell, const QString& source, const QString& target,
                  SplitOperation operation) {
  BrowseToOperationPage(shell, source, target);
  if (QTest::currentTestFailed()) return;
  CVSMainSheet& sheet = shell.Sheet();
  QTest::mouseClick(sheet.OperationPage()->ModeButton(operation), Qt::LeftButton);
  ShellFixture::Settle();
  NextToStatusPage(shell);
}

}  // namespace

class TestContinueRun : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  void stopThenRunAgainContinues_data();
  void stopThenRunAgainContinues();

 private:
  QTemporaryDir dir_;
  QString mail_;
};

void TestContinueRun::initTestCase() {
  QVERIFY(QFileInfo::exists(QCoreApplication::applicationDirPath() + "/VelmoraSample.nsf"));
  mail_ = dir_.filePath("customers.nsf");
  const ProgramRun generated =
      RunProgram(QStringLiteral(QUENDRA_NSF),
                 {"generate", mail_, "--docs", "3000", "--folders", "8", "--seed", "2"});
  QVERIFY2(generated.exitCode == 0, qPrintable(generated.err));
}

void TestContinueRun::stopThenRunAgainContinues_data() {
  QTest::addColumn<int>("operationCode");
  QTest::addColumn<QString>("by");
  QTest::addColumn<int>("filesBeforeStop");
  // Stopped while it writes its one file: that file is finished by the second run.
  QTest::newRow("selected folders") << int(SPLIT_FOLDERS_SINGLE) << "single" << 1;
  // Stopped after some folders' files: those are kept, the rest made.
  QTest::newRow("a file per folder") << int(SPLIT_FOLDERS_MULTIPLE) << "multiple" << 3;
}

void TestContinueRun::stopThenRunAgainContinues() {
  QFETCH(int, operationCode);
  QFETCH(QString, by);
  QFETCH(int, filesBeforeStop);
  const auto operation = static_cast<SplitOperation>(operationCode);
  const QString whole = dir_.filePath("whole-" + by);
  const ProgramRun reference =
      RunProgram(QStringLiteral(QUENDRA_SPLIT), {mail_, whole, "--by", by, "--quiet"});
  QVERIFY2(reference.exitCode == 0, qPrintable(reference.err));
  const std::map<QString, QString> want = FilesIn(whole);
  if (operation == SPLIT_FOLDERS_MULTIPLE) {
    for (const char* name : {"Customers-Elbrus Bank-Contracts_customers.nsf",
                             "Customers-Helix Labs-Contracts_customers.nsf"})
      QVERIFY2(want.count(QLatin1String(name)) == 1, name);
  }

  const QString target = dir_.filePath("out-" + by);
  QVERIFY(QDir().mkpath(target));
  ShellFixture shell;
  RunEndGuard guard(shell);
  CVSMainSheet& sheet = shell.Sheet();
  CDlgStatusPage& page = *sheet.StatusPage();
  ChooseAndRun(shell, mail_, target, operation);
  QVERIFY(!QTest::currentTestFailed());
  QVERIFY(sheet.IsSplitRunning());
  QVERIFY(QTest::qWaitFor(
      [&] {
        return NsfFilesIn(target).size() >= filesBeforeStop &&
               !page.GridRows().GetDisplayRows().isEmpty();
      },
      60000));
  shell.Dialogs().QueueQuestion(true);
  QTest::mouseClick(sheet.StopButton(), Qt::LeftButton);
  ShellFixture::Settle();
  QVERIFY(WaitForSplitEnd(shell));
  QCOMPARE(ShownTexts(shell).last().split(u'\n').first(), kStoppedMessage);
  // What the stopped run wrote whole, and the one file it was writing.
  QStringList whole1;
  int incomplete = 0;
  for (const auto& [name, held] : FilesIn(target)) {
    if (held.contains(QStringLiteral(" (incomplete) | "))) {
      ++incomplete;
    } else {
      whole1 << target + u'/' + name;
    }
  }
  // The stop lands inside a file or between two: at most the one being written is incomplete.
  QVERIFY(incomplete <= 1);
  if (operation == SPLIT_FOLDERS_SINGLE) QCOMPARE(incomplete, 1);
  if (operation == SPLIT_FOLDERS_MULTIPLE) QVERIFY(!whole1.isEmpty());

  // The same choices again: Back, then Next.
  QTest::mouseClick(sheet.BackButton(), Qt::LeftButton);
  QVERIFY(shell.WaitForPage(1));
  NextToStatusPage(shell);
  QVERIFY(sheet.IsSplitRunning());
  QVERIFY(WaitForSplitEnd(shell));
  const QStringList end = ShownTexts(shell).last().split(u'\n');
  QCOMPARE(end.first(), kCompletedMessage);
  QCOMPARE(end.last(),
           QString(kMsgRunContinued).replace(kMsgCountPlaceholder, QString::number(whole1.size())));
  QCOMPARE(FilesIn(target), want);

  // The kept files' rows say so; every other row is the run's own.
  QStringList keptFiles;
  for (const QStringList& row : GridRowsOf(page.GridRows())) {
    if (row.last() == QString(kStatusKept)) {
      if (!keptFiles.contains(row.first())) keptFiles << row.first();
    } else {
      QVERIFY2(row.last() == QStringLiteral("Completed") || row.last() == kStatusNoFileMade,
               qPrintable(row.join(" | ")));
    }
  }
  keptFiles.sort();
  whole1.sort();
  QCOMPARE(keptFiles, whole1);
}

QTEST_MAIN(TestContinueRun)
#include "tst_continue_run.moc"
