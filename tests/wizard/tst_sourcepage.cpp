// The source page in the real main window: choosing a file (file dialog, "Add New NSF",
// the search dialog), the size with the frame locked until the size worker's end event,
// the commit's refusals, and the new session and source object on every Next.
#include "manager/app/panes.h"
#include "manager/wizard/nsf_file_search.h"
#include "manager/wizard/operationpage.h"
#include "manager/wizard/sourcepage.h"
#include "platform/kit/report_grid.h"
#include "tests/support/real_nsf.h"
#include "tests/wizard/shell_fixture.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <QToolBar>

using vq::kit::DialogRequest;

namespace {

QString WriteFile(const QString& path, int bytes) {
  QFile file(path);
  if (file.open(QIODevice::WriteOnly)) file.write(QByteArray(bytes, 'x'));
  return path;
}

// Enabled states of the menu bar, the tool bar, the left pane and the main pane.
QList<bool> FrameParts(CMainFrame& frame) {
  return {frame.menuBar()->isEnabled(), frame.ToolBar()->isEnabled(),
          frame.LeftView()->isEnabled(), frame.MainView()->isEnabled()};
}

// Looks at the frame when the size worker's end event arrives, before the page handles it.
class SizeEndWatch : public QObject {
 public:
  SizeEndWatch(CDlgSourcePage* page, CMainFrame& frame) : frame_(frame) {
    page->installEventFilter(this);
  }
  QList<QList<bool>> partsAtEnd;
  QStringList textAtEnd;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == CDlgSourcePage::kSizeShownMessage) {
      partsAtEnd << FrameParts(frame_);
      textAtEnd << static_cast<CDlgSourcePage*>(watched)->SizeText()->text();
    }
    return false;
  }

 private:
  CMainFrame& frame_;
};

const QList<bool> kAllEnabled{true, true, true, true};
const QList<bool> kAllDisabled{false, false, false, false};

bool WaitForSizeShown(ShellFixture& shell) {
  return QTest::qWaitFor([&] {
    return shell.Sheet().SourcePage()->IsSizeShown() && FrameParts(shell.Frame()) == kAllEnabled;
  });
}

}  // namespace

class TestSourcePage : public QObject {
  Q_OBJECT

 private slots:
  void controlsAndTexts();
  void commitRefusesWithoutAFileOrItsSize();
  void browseShowsTheSizeWithTheFrameLocked();
  void addNewNsfOpensTheFileDialogAtOnce();
  void nextTwiceReplacesSessionAndSource();
  void searchHandsItsFileToThePage();
  void nextRefusesADatabaseInNotesOwnFormat();
};

void TestSourcePage::controlsAndTexts() {
  ShellFixture shell;
  CDlgSourcePage* page = shell.Sheet().SourcePage();
  QVERIFY(page->isVisible());
  QVERIFY(page->PathEdit()->isReadOnly());
  QCOMPARE(page->PathEdit()->accessibleName(), QString("Select NSF File"));
  QCOMPARE(page->BrowseButton()->text(), QString("Browse..."));
  QCOMPARE(page->SearchButton()->text(), QString("Search"));
  QCOMPARE(page->SizeText()->text(), QString("0"));
  QCOMPARE(page->SizeText()->accessibleName(), QString("NSF File Size:"));
  // The row follows the page's width: Search 21 pixels in, Browse and the edit 14 apart.
  const int w = page->width();
  QCOMPARE(page->SearchButton()->geometry().right() + 1, w - 21);
  QCOMPARE(page->BrowseButton()->geometry().right() + 1, page->SearchButton()->x() - 14);
  QCOMPARE(page->PathEdit()->geometry().right() + 1, page->BrowseButton()->x() - 14);
  for (QWidget* child : page->findChildren<QWidget*>()) {
    auto* label = qobject_cast<QLabel*>(child);
    if (!child->isVisible() || (label != nullptr && label->text().isEmpty())) continue;
    QVERIFY2(!child->accessibleName().isEmpty(), child->metaObject()->className());
  }
}

void TestSourcePage::commitRefusesWithoutAFileOrItsSize() {
  ShellFixture shell;
  CVSMainSheet& sheet = shell.Sheet();
  QTest::mouseClick(sheet.NextButton(), Qt::LeftButton);
  ShellFixture::Settle();
  QCOMPARE(sheet.ShownPage(), 0);
  QCOMPARE(shell.Dialogs().Texts(DialogRequest::Message),
           QStringList{"Please select NSF File using browse button."});

  // A path that never went through the size reading.
  sheet.SourcePage()->PathEdit()->setText(QStringLiteral("/data/mail.nsf"));
  QTest::mouseClick(sheet.NextButton(), Qt::LeftButton);
  ShellFixture::Settle();
  QCOMPARE(sheet.ShownPage(), 0);
  QCOMPARE(shell.Dialogs().Texts(DialogRequest::Message).last(),
           QString("Please select new NSF File using browse button."));
  QVERIFY(sheet.Options()->sourcePath.isEmpty());
  QVERIFY(sheet.Source() == nullptr);
}

void TestSourcePage::browseShowsTheSizeWithTheFrameLocked() {
  ShellFixture shell;
  CDlgSourcePage* page = shell.Sheet().SourcePage();
  SizeEndWatch watch(page, shell.Frame());
  const QString first = WriteFile(shell.Folder() + "/first.NSF", 1000);
  shell.Dialogs().QueuePath(first);
  QTest::mouseClick(page->BrowseButton(), Qt::LeftButton);
  const DialogRequest request = shell.Dialogs().Requests().last();
  QCOMPARE(request.kind, DialogRequest::OpenFile);
  QCOMPARE(request.filter, QString("*.NSF (*.[Nn][Ss][Ff])"));
  QCOMPARE(page->PathEdit()->text(), first);
  QVERIFY(WaitForSizeShown(shell));
  QCOMPARE(watch.partsAtEnd, QList<QList<bool>>{kAllDisabled});
  QCOMPARE(watch.textAtEnd, QStringList{"1,000 Bytes"});
  QCOMPARE(page->Size(), std::int64_t(1000));

  // Another file, then a cancelled dialog: the second file and its size stay.
  const QString second = WriteFile(shell.Folder() + "/second.nsf", 999);
  shell.Dialogs().QueuePath(second);
  page->OnBrowse();
  QVERIFY(WaitForSizeShown(shell));
  QCOMPARE(page->SizeText()->text(), QString("999 Bytes"));
  page->OnBrowse();
  ShellFixture::Settle();
  QCOMPARE(page->Path(), second);
  QCOMPARE(page->PathEdit()->text(), second);
  QCOMPARE(page->Size(), std::int64_t(999));
  QCOMPARE(page->SizeText()->text(), QString("999 Bytes"));
  QCOMPARE(FrameParts(shell.Frame()), kAllEnabled);

  // A file gone before its size could be read is still taken, with -1.
  shell.Dialogs().QueuePath(shell.Folder() + "/gone.nsf");
  page->OnBrowse();
  QVERIFY(WaitForSizeShown(shell));
  QCOMPARE(page->SizeText()->text(), QString("-1 Bytes"));
  QCOMPARE(watch.partsAtEnd.size(), 3);
  QCOMPARE(watch.partsAtEnd.last(), kAllDisabled);
}

void TestSourcePage::addNewNsfOpensTheFileDialogAtOnce() {
  ShellFixture shell;
  shell.GoToPage(1);
  const QString file = WriteFile(shell.Folder() + "/added.nsf", 5);
  shell.Dialogs().QueuePath(file);
  shell.Frame().Action(CMainFrame::ID_ADD_NEW_NSF)->trigger();
  QVERIFY(shell.WaitForPage(0));
  QCOMPARE(shell.Dialogs().Requests().last().kind, DialogRequest::OpenFile);
  QCOMPARE(shell.Sheet().SourcePage()->PathEdit()->text(), file);
  QVERIFY(WaitForSizeShown(shell));

  // Shown by Back, the page opens nothing.
  shell.GoToPage(1);
  shell.Dialogs().ClearRequests();
  QTest::mouseClick(shell.Sheet().BackButton(), Qt::LeftButton);
  QVERIFY(shell.WaitForPage(0));
  QVERIFY(shell.Dialogs().Requests().isEmpty());
}

void TestSourcePage::nextTwiceReplacesSessionAndSource() {
  ShellFixture shell;
  CVSMainSheet& sheet = shell.Sheet();
  CDlgSourcePage* page = sheet.SourcePage();
  const QString file = WriteFile(shell.Folder() + "/mail.nsf", 10);
  shell.Dialogs().QueuePath(file);
  page->OnBrowse();
  QVERIFY(WaitForSizeShown(shell));

  QTest::mouseClick(sheet.NextButton(), Qt::LeftButton);
  QVERIFY(shell.WaitForPage(1));
  QCOMPARE(sheet.Options()->sourcePath, file);
  QVERIFY(sheet.SessionContext().m_bInitialized);
  QVERIFY(sheet.Source() != nullptr);
  QCOMPARE(sheet.Source()->m_pSession, &sheet.SessionContext().m_session);
  sheet.Source()->m_listAdded << QStringLiteral("from the first source");

  // Back on the source page as Finish brings it there: the operation page still holds its
  // tree, which a new source object makes stale.
  sheet.OperationPage()->SetFilled(true);
  shell.GoToPage(0);
  QCOMPARE(page->PathEdit()->text(), file);
  QTest::mouseClick(sheet.NextButton(), Qt::LeftButton);
  QVERIFY(shell.WaitForPage(1));
  QVERIFY(sheet.Source() != nullptr);
  QVERIFY(sheet.Source()->m_listAdded.isEmpty());  // a new object, not the first one
  QVERIFY(sheet.SessionContext().m_bInitialized);
  QVERIFY(!sheet.OperationPage()->IsFilled());
  QCOMPARE(shell.Dialogs().Texts(DialogRequest::Modal).count("folderFillDialog"), 2);
}

// A copy of a real Notes database: Next names it and its format, stays, opens nothing and
// leaves the folder as it was.
void TestSourcePage::nextRefusesADatabaseInNotesOwnFormat() {
  ShellFixture shell;
  CVSMainSheet& sheet = shell.Sheet();
  QVERIFY(CopyRealNsfFiles(shell.Folder()));
  const auto before = FolderSnapshot(shell.Folder());
  const QString file = shell.Folder() + "/sample.nsf";
  shell.Dialogs().QueuePath(file);
  sheet.SourcePage()->OnBrowse();
  QVERIFY(WaitForSizeShown(shell));
  QCOMPARE(sheet.SourcePage()->Size(), std::int64_t(1290240));

  QTest::mouseClick(sheet.NextButton(), Qt::LeftButton);
  ShellFixture::Settle();
  QCOMPARE(sheet.ShownPage(), 0);
  QCOMPARE(shell.Dialogs().Texts(DialogRequest::Message),
           QStringList{"\"" + file +
                       "\" is a Notes database in Notes' own format (ODS 52, \"BVT Test DB\"); "
                       "Velmora Quendra splits databases stored in its own format."});
  QVERIFY(sheet.Options()->sourcePath.isEmpty());
  QVERIFY(sheet.Source() == nullptr);
  QCOMPARE(FolderSnapshot(shell.Folder()), before);
}

void TestSourcePage::searchHandsItsFileToThePage() {
  ShellFixture shell;
  CDlgSourcePage* page = shell.Sheet().SourcePage();
  const QString file = WriteFile(shell.Folder() + "/found.Nsf", 1234567);
  shell.Dialogs().QueueModal([&](QDialog& dialog) {
    auto& search = static_cast<CDlgNSFFileSearch&>(dialog);
    shell.Dialogs().QueuePath(shell.Folder());
    search.OnSearch();
    if (!QTest::qWaitFor([&] { return !search.IsSearching(); })) return int(QDialog::Rejected);
    const QModelIndexList rows = search.Grid()->model()->match(
        search.Grid()->model()->index(0, 0), Qt::DisplayRole, file, -1, Qt::MatchExactly);
    if (rows.size() != 1) return int(QDialog::Rejected);
    search.Grid()->selectionModel()->select(rows.first(), QItemSelectionModel::Select |
                                                              QItemSelectionModel::Rows);
    search.OnOK();
    return search.result();
  });
  QTest::mouseClick(page->SearchButton(), Qt::LeftButton);
  QCOMPARE(shell.Dialogs().Texts(DialogRequest::Modal).last(), QString("nsfFileSearch"));
  QCOMPARE(page->PathEdit()->text(), file);
  QVERIFY(WaitForSizeShown(shell));
  QCOMPARE(page->SizeText()->text(), QString("1,234,567 Bytes"));

  // A search closed without a file changes nothing.
  QTest::mouseClick(page->SearchButton(), Qt::LeftButton);
  QCOMPARE(page->PathEdit()->text(), file);
}

QTEST_MAIN(TestSourcePage)
#include "tst_sourcepage.moc"
