// The source page in the real main window: choosing a file (file dialog, "Add New NSF",
// the search dialog), the size with the frame locked until the size worker's end event,
// the commit's refusals, the new session and source object on every Next, and the chosen
// file's title and document count read beside its size.
#include "manager/app/panes.h"
#include "manager/notes/folder_tree_walk.h"
#include "manager/notes/memory_folder_tree.h"
#include "manager/notes/nsf_file_manager.h"
#include "manager/wizard/nsf_file_search.h"
#include "manager/wizard/operationpage.h"
#include "manager/wizard/sourcefoldertree.h"
#include "manager/wizard/sourcepage.h"
#include "manager/wizard/yearrangedialog.h"
#include "platform/kit/report_grid.h"
#include "tests/support/real_nsf.h"
#include "tests/wizard/plan_preview_seen.h"
#include "tests/wizard/shell_fixture.h"
#include "tests/wizard/wizard_databases.h"

#include <QComboBox>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTest>
#include <QToolBar>
#include <QUrl>
#include <QtEndian>

using vq::kit::DialogRequest;

namespace {

// Fills the file with 'x' bytes, so it has a name and a size but is no database: enough for tests
// that stop at the size, while a Next that must pass needs MakeSourceFile. An existing file is
// truncated first. The path is returned even when the open fails.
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
  // The watch keeps a reference to the frame and filters the page's events, so it is declared
  // after the ShellFixture and goes before it. Qt drops the filter when the watch is destroyed.
  SizeEndWatch(CDlgSourcePage* page, CMainFrame& frame) : frame_(frame) {
    page->installEventFilter(this);
  }
  QList<QList<bool>> partsAtEnd;
  QStringList textAtEnd;

 protected:
  // Qt calls an event filter ahead of the receiver's own handler, so what is recorded here is the
  // state before the page unlocks the frame. Each end event adds one entry to both lists, which
  // lets a test count the size readings.
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == CDlgSourcePage::kSizeShownMessage) {
      partsAtEnd << FrameParts(frame_);
      textAtEnd << static_cast<CDlgSourcePage*>(watched)->SizeText()->text();
    }
    // False passes the event on. With true the page would never get its end event, and
    // WaitForSizeShown would run into its timeout.
    return false;
  }

 private:
  CMainFrame& frame_;
};

// Four values in the order FrameParts returns them: menu bar, tool bar, left pane, main pane. A
// frame that is only partly locked equals neither list.
const QList<bool> kAllEnabled{true, true, true, true};
const QList<bool> kAllDisabled{false, false, false, false};

// Runs the event loop while it waits, which the worker's end event needs in order to arrive. Both
// conditions must hold: a size shown while some part of the frame is still disabled does not
// count, so the clicks that follow meet enabled controls.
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
  void nextRefusesAnUnusableSourceNamingIt_data();
  void nextRefusesAnUnusableSourceNamingIt();
  void searchHandsItsFileToThePage();
  void aDatabaseInNotesOwnFormatIsPreviewedButNotSplit();
  void nextRefusesARealDatabaseItCannotRead();
  void typedPathIsTakenAsChosen();
  void droppedNsfBecomesTheSource();
  void aChosenFileShowsItsTitleAndDocumentCount();
  void aFileChosenWhileAnotherIsReadIsTheOneShown();
};

void TestSourcePage::controlsAndTexts() {
  ShellFixture shell;
  CDlgSourcePage* page = shell.Sheet().SourcePage();
  QVERIFY(page->isVisible());
  QVERIFY(!page->PathEdit()->isReadOnly());  // a path may be typed or pasted
  QCOMPARE(page->PathEdit()->accessibleName(), QString("Select NSF File"));
  QCOMPARE(page->BrowseButton()->text(), QString("Browse..."));
  QCOMPARE(page->SearchButton()->text(), QString("Search"));
  QCOMPARE(page->SizeText()->text(), QString("0"));
  QCOMPARE(page->SizeText()->accessibleName(), QString("0"));  // the value, described by its label
  QCOMPARE(page->SizeText()->accessibleDescription(), QString("NSF File Size:"));
  // The row follows the page's width: Search 21 pixels in, Browse and the edit 14 apart.
  const int w = page->width();
  // QRect::right() is x + width - 1, hence the + 1 for the first pixel past the button. A button
  // at x 400 and 80 wide has right() 479; 480 is the expected edge on a page 501 wide.
  QCOMPARE(page->SearchButton()->geometry().right() + 1, w - 21);
  QCOMPARE(page->BrowseButton()->geometry().right() + 1, page->SearchButton()->x() - 14);
  QCOMPARE(page->PathEdit()->geometry().right() + 1, page->BrowseButton()->x() - 14);
  for (QWidget* child : page->findChildren<QWidget*>()) {
    auto* label = qobject_cast<QLabel*>(child);
    // Hidden children and labels without text have nothing to announce. The cast gives null for a
    // child that is no label, and such a child is checked whenever it is visible.
    if (!child->isVisible() || (label != nullptr && label->text().isEmpty())) continue;
    QVERIFY2(!child->accessibleName().isEmpty(), child->metaObject()->className());
  }
}

// Two refusals with different messages: no path at all, then a path whose size was never read.
// Both leave the wizard on page 0.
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
  // setText emits neither textEdited nor editingFinished, so to the page this path was not typed.
  // typedPathIsTakenAsChosen uses key clicks instead, and there Next takes the path.
  QTest::mouseClick(sheet.NextButton(), Qt::LeftButton);
  ShellFixture::Settle();
  QCOMPARE(sheet.ShownPage(), 0);
  QCOMPARE(shell.Dialogs().Texts(DialogRequest::Message).last(),
           QString("Please select new NSF File using browse button."));
  // A refused commit leaves nothing half done: no path in the options and no source object.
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
  ShellFixture::Settle();
  const DialogRequest request = shell.Dialogs().Requests().last();
  QCOMPARE(request.kind, DialogRequest::OpenFile);
  QCOMPARE(request.filter, QString("*.NSF (*.[Nn][Ss][Ff])"));
  QCOMPARE(page->PathEdit()->text(), first);
  QVERIFY(WaitForSizeShown(shell));
  QCOMPARE(watch.partsAtEnd, QList<QList<bool>>{kAllDisabled});
  QCOMPARE(watch.textAtEnd, QStringList{"1,000 Bytes"});
  QCOMPARE(page->Size(), std::int64_t(1000));
  QCOMPARE(page->SizeText()->accessibleName(), QString("1,000 Bytes"));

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
  // Starts away from the source page, so the action has to bring the wizard back there as well as
  // open the dialog.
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
  // Drops the request from the first half, so that any dialog seen after Back was opened by
  // showing the page.
  shell.Dialogs().ClearRequests();
  QTest::mouseClick(shell.Sheet().BackButton(), Qt::LeftButton);
  QVERIFY(shell.WaitForPage(0));
  QVERIFY(shell.Dialogs().Requests().isEmpty());
}

void TestSourcePage::nextTwiceReplacesSessionAndSource() {
  ShellFixture shell;
  CVSMainSheet& sheet = shell.Sheet();
  CDlgSourcePage* page = sheet.SourcePage();
  const QString file = shell.Folder() + "/mail.nsf";
  // A usable database this time, since Next goes on to open the source.
  QVERIFY(MakeSourceFile(file));
  shell.Dialogs().QueuePath(file);
  page->OnBrowse();
  QVERIFY(WaitForSizeShown(shell));

  QTest::mouseClick(sheet.NextButton(), Qt::LeftButton);
  QVERIFY(shell.WaitForPage(1));
  QCOMPARE(sheet.Options()->sourcePath, file);
  QVERIFY(sheet.SessionContext().m_bInitialized);
  QVERIFY(sheet.Source() != nullptr);
  QCOMPARE(sheet.Source()->m_pSession, &sheet.SessionContext().m_session);
  // The first source object keeps a name from a fill of its own.
  const QString marker = shell.Folder() + "/marker.nsf";
  // The marker lives inside the first source object. Comparing addresses would prove nothing,
  // because a new object may be given the memory the old one freed.
  MakeDatabase(sheet.SessionContext().m_session, marker, QStringLiteral("Marker"),
               {UserFolder("from the first source")});
  CMemoryFolderTree markerTree;
  QString error;
  QVERIFY(sheet.Source()->OpenDatabase(marker, error));
  sheet.Source()->FillFolderTree(error, markerTree);
  // Goes back to the chosen file, and the next check shows that the added name outlasts a change
  // of database. Without that, its absence after the second Next would not prove a new object.
  QVERIFY(sheet.Source()->OpenDatabase(file, error));
  QVERIFY(sheet.Source()->FillAddedNames().contains("from the first source"));

  // Back on the source page as Finish brings it there: the operation page still holds its
  // tree, which a new source object makes stale.
  sheet.State()->treeFilled = true;
  shell.GoToPage(0);
  QCOMPARE(page->PathEdit()->text(), file);
  QTest::mouseClick(sheet.NextButton(), Qt::LeftButton);
  QVERIFY(shell.WaitForPage(1));
  QVERIFY(sheet.Source() != nullptr);
  QVERIFY(!sheet.Source()->FillAddedNames().contains("from the first source"));  // a new object
  QVERIFY(sheet.SessionContext().m_bInitialized);
  QVERIFY(!sheet.State()->treeFilled);
  // One fill per Next: the tree is read again although the file is the same.
  QCOMPARE(shell.Dialogs().Texts(DialogRequest::Modal).count("folderFillDialog"), 2);
}

// A copy of a real Notes database: Next reads it and goes on; the tree holds its views and
// folders, Preview plans from its summaries, and Next refuses, naming what is not read
// yet. Nothing is written, beside it or in the target.
void TestSourcePage::aDatabaseInNotesOwnFormatIsPreviewedButNotSplit() {
  ShellFixture shell;
  CVSMainSheet& sheet = shell.Sheet();
  QVERIFY(CopyRealNsfFiles(shell.Folder()));
  const QString target = shell.Folder() + "/parts";
  QVERIFY(QDir().mkpath(target));
  const auto before = FolderSnapshot(shell.Folder());
  const QString file = shell.Folder() + "/sample.nsf";
  shell.Dialogs().QueuePath(file);
  sheet.SourcePage()->OnBrowse();
  QVERIFY(WaitForSizeShown(shell));
  QCOMPARE(sheet.SourcePage()->Size(), std::int64_t(1290240));

  QTest::mouseClick(sheet.NextButton(), Qt::LeftButton);
  QVERIFY(shell.WaitForPage(1));
  QCOMPARE(shell.Dialogs().Texts(DialogRequest::Message), QStringList());
  CDlgOperationPage& op = *sheet.OperationPage();
  CSourceFolderTree& folders = *op.FolderTree();
  QStringList tree;
  bool allTicked = true;
  TreeItem china = TREEITEM_NULL;
  WalkFolderTree(folders, TREEITEM_NULL, [&](TreeItem item, int depth) {
    tree << QString(depth, u' ') + folders.GetItemText(item);
    allTicked = allTicked && folders.GetCheck(item);
    if (folders.GetItemText(item) == "Teacher") tree.last() += " = " + folders.GetItemName(item);
    if (folders.GetItemText(item) == "China") china = item;
    return true;
  });
  QCOMPARE(tree, (QStringList{"BVT Test DB", " Advanced", " All", " Backup Role for Student",
                              " By Country", "  China", "  USA", " By Role", "  Student",
                              "  Teacher = By Role\\Teacher", " Others", " navigator"}));
  QVERIFY(allTicked);
  // Its one folder shows the documents its table lists; the views have no count read.
  QStringList counted;
  WalkFolderTree(folders, TREEITEM_NULL, [&](TreeItem item, int) {
    if (folders.GetItemCount(item) >= 0) counted << folders.ShownText(item);
    return true;
  });
  QCOMPARE(counted, QStringList{"Backup Role for Student (1)"});

  shell.Dialogs().QueuePath(target);
  QTest::mouseClick(op.BrowseButton(), Qt::LeftButton);
  ShellFixture::Settle();
  shell.Dialogs().QueueModal([](QDialog& dialog) {
    auto& years = static_cast<CDlgYearRange&>(dialog);
    years.FromList()->setCurrentText(QStringLiteral("2019"));
    years.ToList()->setCurrentText(QStringLiteral("2022"));
    years.OnAdd();
    years.accept();
    return years.result();
  });
  QTest::mouseClick(op.ModeButton(SPLIT_BY_YEAR), Qt::LeftButton);
  ShellFixture::Settle();
  shell.Dialogs().ClearRequests();
  PlanPreviewSeen preview;
  shell.Dialogs().QueueModal(preview.Reader());
  QTest::mouseClick(op.PreviewButton(), Qt::LeftButton);
  ShellFixture::Settle();
  QCOMPARE(shell.Dialogs().Texts(DialogRequest::Message), QStringList());
  QVERIFY(preview.shown);
  QCOMPARE(preview.rows.size(), 1);
  QCOMPARE(preview.rows.first().value(0), QString("sample.nsf"));
  QCOMPARE(preview.rows.first().value(2), QString("18"));
  QVERIFY2(preview.toolTips.first().startsWith(target + "/sample.nsf\n"),
           qPrintable(preview.toolTips.first()));
  QVERIFY2(preview.toolTips.first().endsWith("\n(All documents)"),
           qPrintable(preview.toolTips.first()));
  QCOMPARE(preview.totals, QString("1 files, 18 documents"));

  const QString notRead = "\"" + file +
                          "\" is a Notes database in Notes' own format; writing its parts needs "
                          "what is not read yet (folder membership, attachments, bodies), so "
                          "nothing was made. --tree and --plan show what a split would do.";
  const QString needsFolders = "\"" + file +
                               "\" is a Notes database in Notes' own format; a split by folders "
                               "or of chosen folders needs folder membership, which is not read "
                               "yet, so nothing was made.";
  shell.Dialogs().ClearRequests();
  QTest::mouseClick(sheet.NextButton(), Qt::LeftButton);
  ShellFixture::Settle();
  QCOMPARE(sheet.ShownPage(), 1);
  QCOMPARE(shell.Dialogs().Texts(DialogRequest::Message), QStringList{notRead});

  // A split of some folders only, or by folders: the preview and Next both refuse.
  folders.SetCheck(china, false);
  for (bool byFolders : {false, true}) {
    if (byFolders) {
      folders.SetCheck(china, true);
      QTest::mouseClick(op.ModeButton(SPLIT_FOLDERS_SINGLE), Qt::LeftButton);
      ShellFixture::Settle();
    }
    shell.Dialogs().ClearRequests();
    QTest::mouseClick(op.PreviewButton(), Qt::LeftButton);
    ShellFixture::Settle();
    QTest::mouseClick(sheet.NextButton(), Qt::LeftButton);
    ShellFixture::Settle();
    QCOMPARE(sheet.ShownPage(), 1);
    QCOMPARE(shell.Dialogs().Texts(DialogRequest::Message),
             (QStringList{needsFolders, needsFolders}));
    QCOMPARE(shell.Dialogs().Texts(DialogRequest::Information), QStringList());
  }
  QVERIFY(sheet.Source() == nullptr);
  QCOMPARE(QDir(target).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
  // The window keeps the folders it chose from in the registry hive beside the files.
  auto after = FolderSnapshot(shell.Folder());
  after.remove(QStringLiteral("HKEY_CURRENT_USER.ini"));
  QCOMPARE(after, before);
}

// A copy of a real database the reader does not understand: Next names it and the reason,
// and stays.
void TestSourcePage::nextRefusesARealDatabaseItCannotRead() {
  ShellFixture shell;
  CVSMainSheet& sheet = shell.Sheet();
  QVERIFY(CopyRealNsfFiles(shell.Folder()));
  const QString file = shell.Folder() + "/sample.nsf";
  QByteArray bytes;
  {
    QFile source(file);
    QVERIFY(source.open(QIODevice::ReadOnly));
    bytes = source.readAll();
  }
  // Both stored copies of the superblock broken.
  for (qsizetype at : {560, 568}) {
    const qsizetype copy = 256 * qsizetype(qFromLittleEndian<quint32>(bytes.constData() + at));
    bytes[copy + 200] = static_cast<char>(bytes[copy + 200] ^ 0x55);
  }
  const QString damaged = shell.Folder() + "/damaged.nsf";
  {
    QFile out(damaged);
    QVERIFY(out.open(QIODevice::WriteOnly));
    out.write(bytes);
  }
  const auto before = FolderSnapshot(shell.Folder());
  shell.Dialogs().QueuePath(damaged);
  sheet.SourcePage()->OnBrowse();
  QVERIFY(WaitForSizeShown(shell));
  QTest::mouseClick(sheet.NextButton(), Qt::LeftButton);
  ShellFixture::Settle();
  QCOMPARE(sheet.ShownPage(), 0);
  const QStringList shown = shell.Dialogs().Texts(DialogRequest::Message);
  QCOMPARE(shown.size(), 1);
  QVERIFY2(
      shown.first().startsWith("The notes of \"" + damaged + "\" cannot be read: the superblock: "),
      qPrintable(shown.first()));
  QVERIFY(sheet.Options()->sourcePath.isEmpty());
  auto after = FolderSnapshot(shell.Folder());
  after.remove(QStringLiteral("HKEY_CURRENT_USER.ini"));
  QCOMPARE(after, before);
}

// The contents count only in the readable rows. The last row ignores them: the test makes a real
// database and takes away the right to read it.
void TestSourcePage::nextRefusesAnUnusableSourceNamingIt_data() {
  QTest::addColumn<QByteArray>("contents");
  QTest::addColumn<bool>("readable");
  QTest::newRow("text renamed .nsf") << QByteArray("Dear all,\nthe minutes follow.\n") << true;
  QTest::newRow("script") << QByteArray("#!/bin/sh\necho hello\n") << true;
  QTest::newRow("empty") << QByteArray() << true;
  QTest::newRow("unreadable database") << QByteArray() << false;
}

void TestSourcePage::nextRefusesAnUnusableSourceNamingIt() {
  QFETCH(QByteArray, contents);
  QFETCH(bool, readable);
  ShellFixture shell;
  CVSMainSheet& sheet = shell.Sheet();
  const QString file = shell.Folder() + "/mail.nsf";
  if (readable) {
    QFile text(file);
    QVERIFY(text.open(QIODevice::WriteOnly));
    text.write(contents);
  } else {
    QVERIFY(MakeSourceFile(file));
    // Replaces all permissions with owner write alone. Some users, such as root, read the file
    // regardless; the case cannot be set up for them, so the row is skipped.
    QVERIFY(QFile::setPermissions(file, QFileDevice::WriteOwner));
    if (QFile(file).open(QIODevice::ReadOnly)) QSKIP("this user reads every file");
  }
  shell.Dialogs().QueuePath(file);
  sheet.SourcePage()->OnBrowse();
  QVERIFY(WaitForSizeShown(shell));
  // From here the log holds only what Next asks or says, so one message means one refusal.
  shell.Dialogs().ClearRequests();
  QTest::mouseClick(sheet.NextButton(), Qt::LeftButton);
  ShellFixture::Settle();
  QCOMPARE(sheet.ShownPage(), 0);
  const QStringList messages = shell.Dialogs().Texts(DialogRequest::Message);
  QCOMPARE(messages.size(), 1);
  // The reason differs from row to row, so only the quoted path is compared.
  QVERIFY2(messages.first().contains(u'"' + file + u'"'), qPrintable(messages.first()));
  QVERIFY(sheet.Options()->sourcePath.isEmpty());
  QVERIFY(shell.Dialogs().Texts(DialogRequest::Modal).isEmpty());  // no fill was started

  // Mended, the same file passes.
  QFile::remove(file);
  // The old file is deleted first, so the database gets fresh permissions and not the write-only
  // ones of the last row. Passing now shows that a refusal does not stick to the path.
  QVERIFY(MakeSourceFile(file));
  shell.Dialogs().QueuePath(file);
  sheet.SourcePage()->OnBrowse();
  QVERIFY(WaitForSizeShown(shell));
  QTest::mouseClick(sheet.NextButton(), Qt::LeftButton);
  QVERIFY(shell.WaitForPage(1));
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
  ShellFixture::Settle();
  QCOMPARE(shell.Dialogs().Texts(DialogRequest::Modal).last(), QString("nsfFileSearch"));
  QCOMPARE(page->PathEdit()->text(), file);
  QVERIFY(WaitForSizeShown(shell));
  QCOMPARE(page->SizeText()->text(), QString("1,234,567 Bytes"));

  // A search closed without a file changes nothing.
  QTest::mouseClick(page->SearchButton(), Qt::LeftButton);
  ShellFixture::Settle();
  QCOMPARE(page->PathEdit()->text(), file);
}

// Two ways to enter a path by hand: ended with Enter, and left unfinished when Next is triggered.
void TestSourcePage::typedPathIsTakenAsChosen() {
  ShellFixture shell;
  CVSMainSheet& sheet = shell.Sheet();
  CDlgSourcePage* page = sheet.SourcePage();
  // Twelve 'x' bytes: the size reading accepts them, and only Next finds that the file is no
  // database.
  const QString text = WriteFile(shell.Folder() + "/notes.nsf", 12);
  const QString mail = shell.Folder() + "/mail.nsf";
  QVERIFY(MakeSourceFile(mail));

  // Typed and left with Enter: its size is read as for a chosen file, and Next checks it.
  page->PathEdit()->setFocus();
  QTest::keyClicks(page->PathEdit(), text);
  QTest::keyClick(page->PathEdit(), Qt::Key_Return);
  QVERIFY(WaitForSizeShown(shell));
  QCOMPARE(page->SizeText()->text(), QString("12 Bytes"));
  // Triggering the action moves no focus, unlike a click on a button that takes it.
  shell.Frame().Action(CMainFrame::ID_WIZARD_NEXT)->trigger();
  ShellFixture::Settle();
  QCOMPARE(sheet.ShownPage(), 0);
  QVERIFY(shell.Dialogs().Texts(DialogRequest::Message).last().contains(u'"' + text + u'"'));

  // Pasted, then Next from the tool bar at once (the field never lost the focus).
  page->PathEdit()->clear();
  QTest::keyClicks(page->PathEdit(), mail);
  // No Enter and no wait for the size: Next itself has to take over the text in the field before
  // it can go on.
  shell.Frame().Action(CMainFrame::ID_WIZARD_NEXT)->trigger();
  QVERIFY(shell.WaitForPage(1));
  QCOMPARE(sheet.Options()->sourcePath, mail);
  QCOMPARE(page->Path(), mail);
  QCOMPARE(FrameParts(shell.Frame()), kAllEnabled);
}

void TestSourcePage::droppedNsfBecomesTheSource() {
  ShellFixture shell;
  CMainFrame& frame = shell.Frame();
  const QString mail = WriteFile(shell.Folder() + "/Dropped.NSF", 77);
  const QString other = WriteFile(shell.Folder() + "/notes.txt", 5);
  shell.GoToPage(1);
  // Sends what a real drag sends: the enter event first, and the drop only if the enter was
  // accepted. True means that both were accepted.
  const auto drop = [&](const QString& path) {
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(path)});
    const QPoint at = frame.rect().center();
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&frame, &enter);
    if (!enter.isAccepted()) return false;
    QDropEvent dropped(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&frame, &dropped);
    return dropped.isAccepted();
  };
  // The text file is refused and the wizard stays on page 1, so a stray drop does not disturb the
  // page in use.
  QVERIFY(!drop(other));
  QCOMPARE(shell.Sheet().ShownPage(), 1);
  // A drop is judged by less than Next demands: these 77 bytes are no database, yet the file
  // becomes the page's choice and its size is read.
  QVERIFY(drop(mail));
  QVERIFY(shell.WaitForPage(0));
  QCOMPARE(shell.Sheet().SourcePage()->PathEdit()->text(), mail);
  QVERIFY(WaitForSizeShown(shell));
  QCOMPARE(shell.Sheet().SourcePage()->SizeText()->text(), QString("77 Bytes"));
  QVERIFY(shell.Dialogs().Texts(DialogRequest::OpenFile).isEmpty());  // no file dialog
}

namespace {

bool WaitForDescription(CDlgSourcePage* page) {
  return QTest::qWaitFor([page] { return page->IsDescriptionRead(); });
}

// What the description rows show: "title|count", empty while they are hidden.
QString Described(CDlgSourcePage* page) {
  const bool shown = page->TitleText()->isVisible();
  if (shown != page->DocumentsText()->isVisible()) return QStringLiteral("half shown");
  return shown ? page->TitleText()->text() + u'|' + page->DocumentsText()->text() : QString();
}

}  // namespace

void TestSourcePage::aChosenFileShowsItsTitleAndDocumentCount() {
  ShellFixture shell;
  CDlgSourcePage* page = shell.Sheet().SourcePage();
  QCOMPARE(Described(page), QString());  // nothing chosen yet: the size alone
  const QString data = shell.Folder() + "/data";
  QVERIFY(QDir().mkpath(data));
  QVERIFY(CopyRealNsfFiles(data));
  QVERIFY(MakeFiledSourceFile(data + "/filed.nsf"));
  WriteFile(data + "/foreign.nsf", 1000);
  const auto before = FolderSnapshot(data);

  const struct {
    const char* file;
    const char* shown;  // empty: neither row
  } cases[] = {
      {"filed.nsf", "Filed Mail|4"},
      {"foreign.nsf", ""},               // not a database: nothing beyond the size, Next refuses it
      {"sample.nsf", "BVT Test DB|18"},  // in Notes' own format: read by its reader
      {"missing.nsf", ""},
      {"knowndt.nsf", "Known Date/Time|2"},
  };
  for (const auto& c : cases) {
    shell.Dialogs().QueuePath(data + '/' + c.file);
    QTest::mouseClick(page->BrowseButton(), Qt::LeftButton);
    ShellFixture::Settle();  // the file dialog opens after the click
    QVERIFY2(WaitForDescription(page), c.file);
    QVERIFY(WaitForSizeShown(shell));
    QCOMPARE(Described(page), QString(c.shown));
  }
  // Each value speaks itself, described by its label.
  QCOMPARE(page->TitleText()->accessibleName(), QString("Known Date/Time"));
  QCOMPARE(page->TitleText()->accessibleDescription(), QString("Title:"));
  QCOMPARE(page->DocumentsText()->accessibleName(), QString("2"));
  QCOMPARE(page->DocumentsText()->accessibleDescription(), QString("Documents:"));

  // Next goes on from a file whose description was read; the sources stay as they were.
  QTest::mouseClick(shell.Sheet().NextButton(), Qt::LeftButton);
  QVERIFY(shell.WaitForPage(1));
  QCOMPARE(FolderSnapshot(data), before);
}

void TestSourcePage::aFileChosenWhileAnotherIsReadIsTheOneShown() {
  ShellFixture shell;
  CDlgSourcePage* page = shell.Sheet().SourcePage();
  const QString data = shell.Folder() + "/data";
  QVERIFY(QDir().mkpath(data));
  QVERIFY(CopyRealNsfFiles(data));
  QVERIFY(MakeFiledSourceFile(data + "/filed.nsf"));
  // Typed, then chosen at once: the first may still be read when the second is chosen.
  page->PathEdit()->setText(data + "/apiug.nsf");
  page->SetChosenFile(page->PathEdit()->text());
  page->SetChosenFile(data + "/filed.nsf");
  QVERIFY(WaitForDescription(page));
  QVERIFY(WaitForSizeShown(shell));
  QCOMPARE(Described(page), QString("Filed Mail|4"));
  // Nothing of the first comes later.
  QTest::qWait(100);
  QCOMPARE(Described(page), QString("Filed Mail|4"));

  // Next while the description is still being read waits for it, then goes on.
  page->SetChosenFile(data + "/apiug.nsf");
  QVERIFY(WaitForSizeShown(shell));
  QTest::mouseClick(shell.Sheet().NextButton(), Qt::LeftButton);
  QVERIFY(shell.WaitForPage(1));
  QCOMPARE(shell.Sheet().Options()->sourcePath, data + "/apiug.nsf");
}

// Supplies main() with a QApplication, which the widgets need. The moc include after it is
// required because the Q_OBJECT class is defined in a .cpp.
QTEST_MAIN(TestSourcePage)
#include "tst_sourcepage.moc"
