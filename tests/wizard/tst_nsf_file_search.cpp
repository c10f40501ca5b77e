// The NSF file search: the walk over real temporary trees (names, case variants, links,
// unreadable folders, stop), and the dialog's list, buttons and keys around a search.
#include "manager/wizard/format_thousands.h"
#include "manager/wizard/nsf_file_search.h"
#include "manager/wizard/nsf_search_walk.h"
#include "manager/wizard/search_animation.h"
#include "platform/kit/report_grid.h"
#include "platform/kit/scripteddialogs.h"
#include "tests/wizard/shell_fixture.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <unistd.h>

using vq::kit::DialogRequest;

namespace {

// A failed open marks the running test as failed, but QVERIFY2 returns only from this helper, so
// the caller goes on to its next line. The parent folders are made first, which lets a test name a
// deep path in one call.
void WriteFile(const QString& path, int bytes = 0) {
  QDir().mkpath(QFileInfo(path).path());
  QFile file(path);
  QVERIFY2(file.open(QIODevice::WriteOnly), qPrintable(path));
  file.write(QByteArray(bytes, 'x'));
}

// Records the walk's reports; can raise the stop flag after a number of files.
class RecordingSink : public INsfSearchSink {
 public:
  // The default of -1 can't equal a list size, so a sink built without a limit leaves the flag
  // alone. The flag is held by reference and must outlive the sink.
  explicit RecordingSink(std::atomic<bool>& stop, int stopAfter = -1)
      : stop_(stop), stopAfter_(stopAfter) {}
  void SetStatusText(const QString& folder) override { folders << folder; }
  void AddFile(const QString& path, std::int64_t size) override {
    files << path;
    sizes << size;
    // The count is compared after the append, so with a limit of 3 the flag goes up while the
    // third file is still being reported. The walk has to look at the flag before its next report
    // for the count to stay at 3.
    if (files.size() == stopAfter_) stop_ = true;
  }
  QStringList folders;
  QStringList files;
  QList<std::int64_t> sizes;

 private:
  std::atomic<bool>& stop_;
  int stopAfter_;
};

QStringList Walk(const QString& folder) {
  std::atomic<bool> stop{false};
  RecordingSink sink(stop);
  SearchFolder(folder, true, stop, sink);
  // A directory gives its entries in no fixed order, so the paths are sorted here and callers sort
  // their expected lists the same way.
  sink.files.sort();
  return sink.files;
}

// The list's paths in the order they were found.
QStringList GridPaths(const CDlgNSFFileSearch& dialog) {
  QStringList paths;
  const CReportGridModel& model = dialog.Grid()->Model();
  for (const GridRowId row : model.GetRows()) paths << model.GetCellValue(row, 0).toString();
  return paths;
}

// The size text of the row of `path`; empty when it is not listed.
QString SizeOf(const CDlgNSFFileSearch& dialog, const QString& path) {
  const CReportGridModel& model = dialog.Grid()->Model();
  for (const GridRowId row : model.GetRows()) {
    if (model.GetCellValue(row, 0).toString() == path) return model.GetCellValue(row, 1).toString();
  }
  return {};
}

// The wait keeps the event loop running while it polls, so the dialog's own events are still
// handled. It gives up after 10 seconds and returns false, which is why the callers wrap it in
// QVERIFY.
bool WaitForSearchEnd(const CDlgNSFFileSearch& dialog) {
  return QTest::qWaitFor([&] { return !dialog.IsSearching(); }, 10000);
}

}  // namespace

// Qt Test runs each private slot as a test and takes the rows for formatThousands from the slot
// with the _data suffix. The tests that need files build their own temporary tree, so none depends
// on what another left behind.
class TestNsfFileSearch : public QObject {
  Q_OBJECT

 private slots:
  void formatThousands_data();
  void formatThousands();
  void findsNsfInAnyCaseAndNothingElse();
  void linksToFoldersAreNotFollowedAndUnreadableFoldersSkipped();
  void stopEndsTheWalkAtEveryLevel();
  void dialogListsEachFileOnceAcrossSearches();
  void stopAndKeysDuringASearch();
  void okTakesTheLowerSelectedRowOrRefuses();
};

void TestNsfFileSearch::formatThousands_data() {
  QTest::addColumn<qint64>("value");
  QTest::addColumn<QString>("text");
  QTest::newRow("zero") << qint64(0) << "0";
  QTest::newRow("999") << qint64(999) << "999";
  QTest::newRow("1000") << qint64(1000) << "1,000";
  QTest::newRow("1234567") << qint64(1234567) << "1,234,567";
  QTest::newRow("-1") << qint64(-1) << "-1";
  // With its sign the text is four characters long. A grouping that counted the sign as a digit
  // would give "-,100".
  QTest::newRow("-100 keeps its sign apart") << qint64(-100) << "-100";
  QTest::newRow("-123456") << qint64(-123456) << "-123,456";
  QTest::newRow("max") << std::numeric_limits<qint64>::max() << "9,223,372,036,854,775,807";
  // The magnitude of this value is one more than the 64-bit maximum, so simply negating it to drop
  // the sign would overflow.
  QTest::newRow("min") << std::numeric_limits<qint64>::min() << "-9,223,372,036,854,775,808";
}

void TestNsfFileSearch::formatThousands() {
  QFETCH(qint64, value);
  QFETCH(QString, text);
  QCOMPARE(FormatThousands(value), text);
}

void TestNsfFileSearch::findsNsfInAnyCaseAndNothingElse() {
  QTemporaryDir dir;
  const QString root = dir.path();
  // Seven of these twelve names must be found. The other five are near misses: two without a dot,
  // an extension one letter too long, one a letter too short, and one where .nsf isn't the last
  // extension. The three spellings of mail.nsf need a file system that tells case apart, or they
  // would fall together into one file.
  for (const char* name : {"a.NSF", "b.nsf", "sub/c.Nsf", "sub/deeper/d. nsf", "NSF", "subNSF",
                           "x.nsfx", "y.ns", "sub/notes.nsf.bak", "case/mail.nsf", "case/Mail.nsf",
                           "case/MAIL.NSF"}) {
    WriteFile(root + "/" + name);
  }
  QDir().mkpath(root + "/folder.nsf");  // a folder is walked, never listed
  WriteFile(root + "/folder.nsf/e.nsf");
  QStringList expected;
  for (const char* name : {"a.NSF", "b.nsf", "sub/c.Nsf", "sub/deeper/d. nsf", "case/mail.nsf",
                           "case/Mail.nsf", "case/MAIL.NSF", "folder.nsf/e.nsf"}) {
    expected << root + "/" + name;
  }
  expected.sort();
  QCOMPARE(Walk(root), expected);

  // The rule looks at the text it is given, not at the file name inside it: the bare name fails,
  // while the same name behind a folder passes because its dot is no longer the first character.
  // In the third check the dot belongs to a folder, so it starts no extension.
  QVERIFY(!IsNsfFile(".nsf"));  // the only dot is the first character
  QVERIFY(IsNsfFile("/a/.nsf"));
  QVERIFY(!IsNsfFile("/a.nsf/b"));
}

void TestNsfFileSearch::linksToFoldersAreNotFollowedAndUnreadableFoldersSkipped() {
  QTemporaryDir dir;
  const QString root = dir.path();
  WriteFile(root + "/top.nsf", 1234);
  WriteFile(root + "/sub/inner.nsf");
  // Following this link would reach top.nsf again as sub/loop/top.nsf, then once more one round
  // deeper, and so on. The exact list compared below would show even one extra round.
  QVERIFY(QFile::link(root, root + "/sub/loop"));            // back up: a loop
  QVERIFY(QFile::link(root + "/top.nsf", root + "/link.nsf"));  // a link to a file counts
  QVERIFY(QFile::link(root + "/gone.nsf", root + "/dangling.nsf"));
  WriteFile(root + "/locked/hidden.nsf");
  WriteFile(root + "/open/seen.nsf");
  // An empty permission set takes away reading and entering for the owner too, so the folder can
  // be seen in its parent but not opened.
  QVERIFY(QFile::setPermissions(root + "/locked", QFileDevice::Permissions()));
  const bool canDeny = geteuid() != 0;  // root reads every folder

  std::atomic<bool> stop{false};
  RecordingSink sink(stop);
  SearchFolder(root, true, stop, sink);
  // The rights come back before the first comparison, because a failing QCOMPARE leaves the test
  // at once and the temporary folder could then not be removed with its content.
  QFile::setPermissions(root + "/locked", QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                              QFileDevice::ExeOwner);
  QStringList files = sink.files;
  files.sort();
  QStringList expected{root + "/link.nsf", root + "/open/seen.nsf", root + "/sub/inner.nsf",
                       root + "/top.nsf"};
  if (!canDeny) expected << root + "/locked/hidden.nsf";
  expected.sort();
  QCOMPARE(files, expected);
  QVERIFY(sink.folders.contains(root + "/locked"));  // entered, then skipped
  // Sizes run parallel to the sink's own file list, in the order of the reports. The index must
  // come from that list, as the sorted copy has lost the pairing.
  QCOMPARE(sink.sizes.at(sink.files.indexOf(root + "/top.nsf")), std::int64_t(1234));
}

void TestNsfFileSearch::stopEndsTheWalkAtEveryLevel() {
  QTemporaryDir dir;
  QString folder = dir.path();
  for (int level = 0; level < 20; ++level) {
    folder += "/level";
    WriteFile(folder + QString("/f%1.nsf").arg(level));
    WriteFile(folder + "/other.txt");
  }
  std::atomic<bool> stop{false};
  RecordingSink sink(stop, 3);
  SearchFolder(dir.path(), true, stop, sink);
  QCOMPARE(sink.files.size(), 3);  // nothing after the stop, at any level
  const int foldersAtStop = static_cast<int>(sink.folders.size());
  // The tree has 21 folders, the root and 20 levels. A lower count shows that the walk also quit
  // going down and naming folders, and didn't merely hold back the files.
  QVERIFY(foldersAtStop < 21);
  for (const QString& file : sink.files) QVERIFY(QFile::exists(file));
}

void TestNsfFileSearch::dialogListsEachFileOnceAcrossSearches() {
  QTemporaryDir dir;
  WriteFile(dir.path() + "/one.nsf", 1000);
  WriteFile(dir.path() + "/sub/two.NSF", 999);
  vq::kit::CScriptedDialogs dialogs;
  CDlgNSFFileSearch dialog(dialogs);
  dialog.show();
  QCOMPARE(dialog.windowTitle(), QString("NSF File Search"));
  QCOMPARE(dialog.Grid()->Model().GetColumnTitle(0), QString("File Name"));
  QCOMPARE(dialog.Grid()->Model().GetColumnTitle(1), QString("File Size (Bytes)"));
  QVERIFY(!dialog.StopButton()->isEnabled());

  dialogs.QueuePath(dir.path());
  QTest::mouseClick(dialog.SearchButton(), Qt::LeftButton);
  ShellFixture::Settle();
  QCOMPARE(dialogs.Requests().last().kind, DialogRequest::ChooseFolder);
  QCOMPARE(dialogs.Requests().last().caption, QString("Select The Target Folder"));
  QVERIFY(WaitForSearchEnd(dialog));
  QStringList paths = GridPaths(dialog);
  paths.sort();
  QCOMPARE(paths, (QStringList{dir.path() + "/one.nsf", dir.path() + "/sub/two.NSF"}));
  QCOMPARE(SizeOf(dialog, dir.path() + "/one.nsf"), QString("1,000"));
  QCOMPARE(SizeOf(dialog, dir.path() + "/sub/two.NSF"), QString("999"));

  // A cancelled folder choice searches the same folder again; a new file is added, none twice.
  WriteFile(dir.path() + "/sub/One.nsf");
  QTest::mouseClick(dialog.SearchButton(), Qt::LeftButton);
  ShellFixture::Settle();
  QVERIFY(WaitForSearchEnd(dialog));
  paths = GridPaths(dialog);
  paths.sort();
  QCOMPARE(paths, (QStringList{dir.path() + "/one.nsf", dir.path() + "/sub/One.nsf",
                               dir.path() + "/sub/two.NSF"}));
  QVERIFY(dialog.StatusText()->text().isEmpty());
  QVERIFY(dialog.SearchButton()->isEnabled());

  // With no folder ever chosen nothing is searched.
  CDlgNSFFileSearch fresh(dialogs);
  fresh.OnSearch();
  QVERIFY(!fresh.IsSearching());
  QCOMPARE(fresh.Grid()->Model().GetRowCount(), 0);
}

void TestNsfFileSearch::stopAndKeysDuringASearch() {
  QTemporaryDir dir;
  QString folder = dir.path();
  for (int level = 0; level < 30; ++level) {
    folder += "/deep";
    WriteFile(folder + QString("/f%1.nsf").arg(level));
  }
  vq::kit::CScriptedDialogs dialogs;
  CDlgNSFFileSearch dialog(dialogs);
  dialog.show();

  // At the first rows: check the running state, try to leave, and stop.
  QStringList listedAtStop;
  connect(dialog.Grid()->model(), &QAbstractItemModel::rowsInserted, &dialog, [&] {
    if (!listedAtStop.isEmpty()) return;
    listedAtStop = GridPaths(dialog);
    QVERIFY(dialog.IsSearching());
    QVERIFY(!dialog.SearchButton()->isEnabled());
    QVERIFY(!dialog.OkButton()->isEnabled());
    QVERIFY(!dialog.CancelButton()->isEnabled());
    QVERIFY(dialog.StopButton()->isEnabled());
    QVERIFY(dialog.Animation()->isVisible());
    QVERIFY(dialog.Animation()->IsPlaying());
    QVERIFY(!dialog.StatusText()->text().isEmpty());
    QTest::keyClick(&dialog, Qt::Key_Escape);
    QTest::keyClick(&dialog, Qt::Key_Return);
    dialog.close();
    QVERIFY(dialog.isVisible());
    QTest::mouseClick(dialog.StopButton(), Qt::LeftButton);
    ShellFixture::Settle();
    QVERIFY(!dialog.StopButton()->isEnabled());
  });
  dialogs.QueuePath(dir.path());
  QTest::mouseClick(dialog.SearchButton(), Qt::LeftButton);
  ShellFixture::Settle();
  QVERIFY(WaitForSearchEnd(dialog));
  QVERIFY(!listedAtStop.isEmpty());
  const QStringList listed = GridPaths(dialog);  // what was found stays listed
  QCOMPARE(listed.mid(0, listedAtStop.size()), listedAtStop);
  QVERIFY(listed.size() <= 30);
  QVERIFY(dialog.isVisible());
  QVERIFY(dialogs.Texts(DialogRequest::Message).isEmpty());
  QVERIFY(!dialog.Animation()->isVisible());
  QVERIFY(!dialog.Animation()->IsPlaying());
  QVERIFY(!dialog.StopButton()->isEnabled());
  QVERIFY(dialog.OkButton()->isEnabled());

  // Idle again: Esc closes without a result.
  QTest::keyClick(&dialog, Qt::Key_Escape);
  QVERIFY(!dialog.isVisible());
  QCOMPARE(dialog.result(), int(QDialog::Rejected));
  QVERIFY(dialog.Result().isEmpty());
}

void TestNsfFileSearch::okTakesTheLowerSelectedRowOrRefuses() {
  QTemporaryDir dir;
  for (const char* name : {"a.nsf", "b.nsf", "c.nsf"}) WriteFile(dir.path() + "/" + name);
  vq::kit::CScriptedDialogs dialogs;
  CDlgNSFFileSearch dialog(dialogs);
  dialog.show();
  dialogs.QueuePath(dir.path());
  dialog.OnSearch();
  QVERIFY(WaitForSearchEnd(dialog));
  QCOMPARE(dialog.Grid()->Model().GetRowCount(), 3);

  QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
  ShellFixture::Settle();
  QCOMPARE(dialogs.Texts(DialogRequest::Message), QStringList{"Please select a NSF File"});
  QVERIFY(dialog.isVisible());

  CReportGrid& grid = *dialog.Grid();
  for (const int row : {2, 0}) {
    grid.selectionModel()->select(grid.model()->index(row, 0),
                                  QItemSelectionModel::Select | QItemSelectionModel::Rows);
  }
  QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
  ShellFixture::Settle();
  QVERIFY(!dialog.isVisible());
  QCOMPARE(dialog.result(), int(QDialog::Accepted));
  QCOMPARE(dialog.Result(), grid.model()->index(2, 0).data().toString());
}

QTEST_MAIN(TestNsfFileSearch)
#include "tst_nsf_file_search.moc"
