// The operation page in the real main window: arrival and the tick marks, propagation, the
// modes and their range summaries, the target folder, and the commit with its refusals.
#include "manager/notes/notes_session.h"
#include "manager/notes/nsf_file_manager.h"
#include "manager/wizard/daterangedialog.h"
#include "manager/wizard/format_thousands.h"
#include "manager/wizard/operationpage.h"
#include "manager/wizard/sourcefoldertree.h"
#include "manager/wizard/sourcepage.h"
#include "manager/wizard/target_folder_check.h"
#include "manager/wizard/yearrangedialog.h"
#include "platform/kit/report_grid.h"
#include "tests/notes/tree_dump.h"
#include "tests/wizard/shell_fixture.h"
#include "tests/wizard/wizard_databases.h"

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <algorithm>

using vq::kit::DialogRequest;

namespace {

// Typed qint64 so that the products below are worked out in 64 bits: 101 * kGb is 108447924224,
// far beyond a 32-bit int.
constexpr qint64 kMb = 1024 * 1024;
constexpr qint64 kGb = 1024 * kMb;
const QString kSample = QStringLiteral(VQ_BIN_DIR "/VelmoraSample.nsf");

// The wizard on the operation page over a small source database.
class PageFixture {
 public:
  // The order matters. The session must be up before MakeDatabase uses it, and the source, its
  // path and the sample path must be set before GoToPage(1), because arriving on the page is what
  // fills the tree. A test that passes its own designs gets a tree of just those.
  explicit PageFixture(const std::vector<LNViewDesign>& designs = MailDesigns()) {
    QString error;
    // QVERIFY would only return from this constructor and let the test run on without a session,
    // so the whole program is stopped with the reason instead.
    if (!InitNotesSession(Sheet().SessionContext(), error)) qFatal("%s", qPrintable(error));
    source_ = shell_.Folder() + QStringLiteral("/mail.nsf");
    MakeDatabase(Sheet().SessionContext().m_session, source_, QStringLiteral("Mail"), designs);
    // The file manager is handed the address of the session held in the sheet's context, so both
    // work on the same session that made the database.
    Sheet().SetSource(std::make_unique<CVelmoraNSFFileManager>(&Sheet().SessionContext().m_session));
    Sheet().Options()->sourcePath = source_;
    Page().SetSamplePath(kSample);
    // Forgets the requests made while setting up, so that what a test finds recorded first comes
    // from the arrival on the page.
    Dialogs().ClearRequests();
    shell_.GoToPage(1);
  }

  ShellFixture& Shell() { return shell_; }
  CVSMainSheet& Sheet() { return shell_.Sheet(); }
  vq::kit::CScriptedDialogs& Dialogs() { return shell_.Dialogs(); }
  CDlgOperationPage& Page() { return *Sheet().OperationPage(); }
  CSourceFolderTree& Tree() { return *Page().FolderTree(); }
  const QString& Source() const { return source_; }

  // The item of `text` (first in tree order).
  TreeItem Find(const QString& text) {
    // Compares with the bare text, so "Projects" matches an item that is drawn as "Projects (1)".
    // Without a match the answer is TREEITEM_NULL, which the walk takes as the whole tree: a
    // misspelt name passed on to Marks would list everything.
    TreeItem found = TREEITEM_NULL;
    WalkFolderTree(Tree(), TREEITEM_NULL, [&](TreeItem item, int) {
      if (Tree().GetItemText(item) == text) found = item;
      return found == TREEITEM_NULL;
    });
    return found;
  }
  QStringList Marks(TreeItem item) {
    // One entry for each item below `item`, in tree order and without `item` itself: for
    // "Projects" with both years ticked the answer is "2020+", "2021+".
    QStringList marks;
    WalkFolderTree(Tree(), item, [&](TreeItem below, int) {
      marks << Tree().GetItemText(below) + (Tree().GetCheck(below) ? "+" : "-");
      return true;
    });
    return marks;
  }
  void Click(TreeItem item) {
    QTreeWidgetItem* widgetItem = Tree().WidgetItem(item);
    // The item must be scrolled into view first: visualItemRect gives viewport coordinates, and
    // the mouse event is sent to the viewport at that very point.
    Tree().scrollToItem(widgetItem);
    const QRect rect = Tree().visualItemRect(widgetItem);
    // On the text, right of the box and the picture.
    QTest::mouseClick(Tree().viewport(), Qt::LeftButton, {}, QPoint(rect.left() + 50, rect.center().y()));
    ShellFixture::Settle();
  }
  // A file of `bytes` (sparse) chosen on the source page, whose size the commit compares
  // with; the split's source stays the small database.
  void SourceOfSize(std::int64_t bytes) {
    const QString path = shell_.Folder() + QStringLiteral("/sized.nsf");
    QFile file(path);
    // A failing QVERIFY leaves just this helper. The test is marked as failed, but its caller
    // carries on with the next line.
    QVERIFY(file.open(QIODevice::WriteOnly));
    QVERIFY(file.resize(bytes));
    file.close();
    // The answer has to be queued before OnBrowse asks for a file, since the scripted dialogs have
    // no user to wait for.
    Dialogs().QueuePath(path);
    Sheet().SourcePage()->OnBrowse();
    // Polls while the event loop runs, because the commit compares with the size of the chosen
    // file and must not start before the page has it.
    QTRY_VERIFY(Sheet().SourcePage()->IsSizeShown());
    ShellFixture::Settle();
  }
  // Next on the page: its answer and the messages it showed.
  int Commit(QStringList* messages = nullptr) {
    // Clearing first makes `messages` hold what this one commit showed. Answers queued beforehand
    // stay in place, which is why tests call QueueQuestion and then Commit. Questions are recorded
    // under their own kind and do not appear in `messages`.
    Dialogs().ClearRequests();
    // Calls the page's own handler and not the sheet's OnNext, which the tests use when they want
    // to reach the status page. The tests expect 0 for accepted, and 1 or -1 for a refusal
    // depending on its reason.
    const int result = Page().OnCommitPage();
    if (messages != nullptr) *messages = Dialogs().Texts(DialogRequest::Message);
    return result;
  }
  // Used as the sign that a commit went through. It is still false after arrival has filled the
  // tree and after a refused commit, and turns true with an accepted one.
  bool TreeFilled() { return Sheet().State()->treeFilled; }
  // A click on the box of "Select Sub Folders" (its text may end before the widget does).
  void ClickSubFolders() {
    // QTest clicks the middle of a widget when it gets no point, so a point 6 pixels from the left
    // edge is given to hit the box itself.
    QCheckBox* box = Page().SubFoldersBox();
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
  }
  void ChooseTarget(const QString& folder) {
    // Queued before the click, as the folder dialog takes its answer from the queue when it opens.
    Dialogs().QueuePath(folder);
    QTest::mouseClick(Page().BrowseButton(), Qt::LeftButton);
    ShellFixture::Settle();
  }

 private:
  ShellFixture shell_;
  QString source_;
};

// A modal script for a range dialog: add ranges through its controls, then OK.
vq::kit::CScriptedDialogs::ModalScript AddYears(QList<QPair<int, int>> ranges) {
  // The ranges are captured by value because the script runs later, when the dialog opens, and the
  // caller's list is usually a temporary. The cast is unchecked, so queue this script only where
  // the next modal dialog is the year range one.
  return [ranges](QDialog& dialog) {
    auto& years = static_cast<CDlgYearRange&>(dialog);
    for (const auto& [from, to] : ranges) {
      years.FromList()->setCurrentText(QString::number(from));
      years.ToList()->setCurrentText(QString::number(to));
      years.OnAdd();
    }
    years.accept();
    // The result is read back from the dialog after accept(), so the page sees what the dialog
    // itself decided.
    return years.result();
  };
}

vq::kit::CScriptedDialogs::ModalScript AddDates(QList<QPair<QDate, QDate>> ranges) {
  // Works as AddYears does, through the two date pickers, and must meet the date range dialog for
  // the same reason.
  return [ranges](QDialog& dialog) {
    auto& dates = static_cast<CDlgDateRange&>(dialog);
    for (const auto& [from, to] : ranges) {
      dates.FromPicker()->setDate(from);
      dates.ToPicker()->setDate(to);
      dates.OnAdd();
    }
    dates.accept();
    return dates.result();
  };
}

}  // namespace

// Qt Test runs the private slots in the order of their declaration and feeds a slot from the one
// with the same name and "_data", once for each row. The class has no fields: a test that needs
// the page builds its own wizard and database, so no test depends on an earlier one.
class TestOperationPage : public QObject {
  Q_OBJECT

 private slots:
  void arrivalFillsAndTicksEverything();
  void eachViewAndFolderShowsItsDocumentCount();
  void clickAndSpacePropagateWithSubFolders();
  void withoutSubFoldersATickStaysAlone();
  void backRefillsStatusKeepsTheMarks();
  void backFromTheStatusPageKeepsTheRanges();
  void commitRefusals_data();
  void commitRefusals();
  void sampleMissingOrNotOpening();
  void aFailedFillSaysWhyOnNext();
  void fillNotesComeInOneMessage_data();
  void fillNotesComeInOneMessage();
  void commitFillsTheOptions();
  void commitRefusesATargetFolderNoFileCanBeMadeIn_data();
  void commitRefusesATargetFolderNoFileCanBeMadeIn();
  void commitWarnsOfTooLittleRoomAndMayGoOn();
  void summariesByteForByte();
  void switchingModesKeepsTheListsAndReopensTheDialog();
  void everyControlHasItsText();
  void aModeCheckedWithoutAClickIsApplied();
  void tabFollowsThePage();
  void copyBoxesFillTheOptions_data();
  void copyBoxesFillTheOptions();
  void previewRefusesAsNextDoes();
};

void TestOperationPage::arrivalFillsAndTicksEverything() {
  PageFixture page;
  QCOMPARE(page.Page().SourcePathLabel()->text(), page.Source());
  // The fill runs behind one modal dialog. The fixture cleared the record just before arrival, so
  // a second fill would show up here as a second entry.
  QCOMPARE(page.Dialogs().Texts(DialogRequest::Modal), QStringList{"folderFillDialog"});
  QCOMPARE(page.Dialogs().Texts(DialogRequest::Message), QStringList());  // no notes
  const TreeItem root = page.Tree().GetRoot();
  QCOMPARE(page.Tree().GetItemText(root), QString("Mail"));
  QVERIFY(page.Tree().GetCheck(root));
  // Looks for the "-" of an unticked item in all marks at once, so this holds only as long as no
  // folder name in the mail designs contains a hyphen.
  QVERIFY(!page.Marks(root).join(' ').contains('-'));
  QVERIFY(page.Marks(root).contains("2021+"));
  // The count leaves the root out: the root is ticked too, yet the number equals that of the items
  // below it.
  QCOMPARE(page.Tree().CountCheckedBelow(TREEITEM_NULL), page.Marks(root).size());
}

void TestOperationPage::eachViewAndFolderShowsItsDocumentCount() {
  // Built by hand and not with PageFixture, because this test needs a database with documents
  // filed in its folders. The steps keep the fixture's order: session, source, path, sample, then
  // the page.
  ShellFixture shell;
  CVSMainSheet& sheet = shell.Sheet();
  const QString source = shell.Folder() + QStringLiteral("/filed.nsf");
  QVERIFY(MakeFiledSourceFile(source));
  QString error;
  QVERIFY2(InitNotesSession(sheet.SessionContext(), error), qPrintable(error));
  sheet.SetSource(std::make_unique<CVelmoraNSFFileManager>(&sheet.SessionContext().m_session));
  sheet.Options()->sourcePath = source;
  sheet.OperationPage()->SetSamplePath(kSample);
  shell.GoToPage(1);
  CSourceFolderTree& tree = *sheet.OperationPage()->FolderTree();

  // Shown (drawn and spoken) with the count; the text paths and the split read stays bare.
  QStringList shown, texts;
  WalkFolderTree(tree, TREEITEM_NULL, [&](TreeItem item, int) {
    shown << tree.ShownText(item);
    texts << tree.GetItemText(item);
    return true;
  });
  // A view of every form lists every document; the database node and the path nodes count
  // nothing.
  QCOMPARE(shown, QStringList({"Filed Mail", "($All) (4)", "($Inbox) (2)", "($Meetings) (0)",
                               "($Trash) (4)", "Folders", "Archive", "Old (0)", "Projects (1)",
                               "2020 (1)", "2021 (0)", "Reports\\Weekly (4)"}));
  // "Archive" is there just to hold "Old" and so has no count, while "Old" is a real folder and
  // shows (0) when empty. "Reports\Weekly" is one item with the backslash in its name, not two
  // levels.
  QCOMPARE(texts,
           QStringList({"Filed Mail", "($All)", "($Inbox)", "($Meetings)", "($Trash)", "Folders",
                        "Archive", "Old", "Projects", "2020", "2021", "Reports\\Weekly"}));
  // Reads the names a screen reader would get. One name with a count and one without are enough to
  // show that speech follows ShownText and not the bare text.
  QStringList spoken;
  QAccessibleInterface* view = QAccessible::queryAccessibleInterface(&tree);
  for (int i = 0; i < view->childCount(); ++i) spoken << view->child(i)->text(QAccessible::Name);
  QVERIFY2(spoken.contains("($Inbox) (2)") && spoken.contains("Filed Mail"),
           qPrintable(spoken.join(", ")));
}

void TestOperationPage::clickAndSpacePropagateWithSubFolders() {
  PageFixture page;
  QVERIFY(page.Page().SubFoldersBox()->isChecked());
  const TreeItem projects = page.Find("Projects");
  const TreeItem y2020 = page.Find("2020");
  // A mark changed under an item is overwritten by a click on the item's text.
  page.Tree().SetCheck(y2020, false);
  // The click on the text leaves the mark of "Projects" as it is, ticked, and hands it down:
  // "2020", just unticked, is ticked again and "2021" stays so.
  page.Click(projects);
  QCOMPARE(page.Marks(projects), (QStringList{"2020+", "2021+"}));

  // Space toggles the selected item and then gives its new mark to everything below.
  page.Tree().setCurrentItem(page.Tree().WidgetItem(projects));
  page.Tree().setFocus();
  QTest::keyClick(&page.Tree(), Qt::Key_Space);
  ShellFixture::Settle();
  // "Projects" was ticked, so Space unticks it first and the years then take the new mark. Handing
  // down before toggling would leave both years at "+".
  QVERIFY(!page.Tree().GetCheck(projects));
  QCOMPARE(page.Marks(projects), (QStringList{"2020-", "2021-"}));

  // A click on the root's box unticks the whole tree.
  const TreeItem root = page.Tree().GetRoot();
  QTreeWidgetItem* rootItem = page.Tree().WidgetItem(root);
  const QRect rect = page.Tree().visualItemRect(rootItem);
  // The place of the check box depends on the style, so the style is asked for it.
  // HasCheckIndicator must be set and the rectangle must be the item's own, or the answer would
  // not be the box that is drawn. A click on its centre toggles the root, unlike Click, which aims
  // at the text.
  QStyleOptionViewItem option;
  option.initFrom(&page.Tree());
  option.rect = rect;
  option.features = QStyleOptionViewItem::HasCheckIndicator;
  const QRect box = page.Tree().style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, &page.Tree());
  QTest::mouseClick(page.Tree().viewport(), Qt::LeftButton, {}, box.center());
  ShellFixture::Settle();
  QVERIFY(!page.Tree().GetCheck(root));
  // The root went from ticked to unticked and the whole tree followed, so nothing is left to
  // count.
  QCOMPARE(page.Tree().CountCheckedBelow(TREEITEM_NULL), 0);
}

void TestOperationPage::withoutSubFoldersATickStaysAlone() {
  PageFixture page;
  page.ClickSubFolders();
  QVERIFY(!page.Page().SubFoldersBox()->isChecked());
  // The tree's flag is the inverse of the box: box off means suppressed, and the end of the test
  // checks the way back.
  QVERIFY(page.Tree().m_bSuppress);
  const TreeItem projects = page.Find("Projects");
  page.Tree().SetCheck(page.Find("2020"), false);
  page.Click(projects);
  page.Tree().setCurrentItem(page.Tree().WidgetItem(projects));
  QTest::keyClick(&page.Tree(), Qt::Key_Space);
  ShellFixture::Settle();
  QVERIFY(!page.Tree().GetCheck(projects));
  // The click on the text handed nothing down, so "2020" kept its "-", and Space changed
  // "Projects" alone, so "2021" kept its "+". Any propagation would have made the two years equal.
  QCOMPARE(page.Marks(projects), (QStringList{"2020-", "2021+"}));

  page.ClickSubFolders();
  QVERIFY(page.Page().SubFoldersBox()->isChecked());
  QVERIFY(!page.Tree().m_bSuppress);
}

void TestOperationPage::backRefillsStatusKeepsTheMarks() {
  PageFixture page;
  // Without a target folder the commit refuses and Next would not leave the page.
  page.ChooseTarget(page.Shell().Folder());
  // A folder mode opens no range dialog and needs no split size, which the small source database
  // could hardly exceed.
  page.Page().ModeButton(SPLIT_FOLDERS_SINGLE)->click();
  page.Tree().SetCheck(page.Find("2020"), false);
  // On to the status page and back: no new fill, the marks stay.
  page.Sheet().OnNext();
  QVERIFY(page.Shell().WaitForPage(2));
  // Back is offered once the run has ended.
  QVERIFY(QTest::qWaitFor([&] { return !page.Sheet().IsSplitRunning(); }, 60000));
  page.Shell().GoToPage(1);
  // Still the one entry from the first arrival: coming back from the status page did not fill the
  // tree again.
  QCOMPARE(page.Dialogs().Texts(DialogRequest::Modal), QStringList{"folderFillDialog"});
  QVERIFY(!page.Tree().GetCheck(page.Find("2020")));
  QCOMPARE(page.Page().TargetEdit()->text(), page.Shell().Folder());

  // Back to the source page and forward again: filled anew, all ticked.
  page.Sheet().OnBack();
  QVERIFY(page.Shell().WaitForPage(0));
  page.Shell().GoToPage(1);
  QCOMPARE(page.Dialogs().Texts(DialogRequest::Modal).size(), 2);
  QVERIFY(page.Tree().GetCheck(page.Find("2020")));
  // The refill renews the tree and its ticks but not the chosen mode, which is still the one set
  // before the run.
  QVERIFY(page.Page().ModeButton(SPLIT_FOLDERS_SINGLE)->isChecked());
}

// The ranges live on the page and go into the options by value on each Next: back from the
// status page and on again, the same ranges are shown and split with.
void TestOperationPage::backFromTheStatusPageKeepsTheRanges() {
  PageFixture page;
  page.ChooseTarget(page.Shell().Folder());
  // The script must be in the queue before the mode is clicked, because choosing By Year opens the
  // range dialog.
  page.Dialogs().QueueModal(AddYears({{2019, 2020}, {2022, 2023}}));
  page.Page().ModeButton(SPLIT_BY_YEAR)->click();
  ShellFixture::Settle();
  const SplitYearRangeList ranges{{2019, 2020}, {2022, 2023}};
  // Written with plain "\n", since toPlainText gives line ends that way even though RangeSummary
  // builds its text with "\r\n".
  const QString summary("Year Range\n\n\"2019\" To \"2020\"\n\"2022\" To \"2023\"\n");
  // The second round is the real check: ranges that were moved into the options, or added to them
  // again, would be right once and then come out empty or doubled.
  for (int round = 0; round < 2; ++round) {
    page.Sheet().OnNext();
    QVERIFY(page.Shell().WaitForPage(2));
    QVERIFY(QTest::qWaitFor([&] { return !page.Sheet().IsSplitRunning(); }, 60000));
    QCOMPARE(page.Sheet().Options()->operation, SPLIT_BY_YEAR);
    QVERIFY(page.Sheet().Options()->yearRanges == ranges);
    page.Sheet().OnBack();
    QVERIFY(page.Shell().WaitForPage(1));
    QVERIFY(page.Page().YearRanges() == ranges);
    QCOMPARE(page.Page().SummaryBox()->toPlainText(), summary);
    QVERIFY(page.Page().ModeButton(SPLIT_BY_YEAR)->isChecked());
  }
  // Only the first arrival filled the tree.
  QCOMPARE(page.Dialogs().Texts(DialogRequest::Modal).count("folderFillDialog"), 1);
}

// Size edit, unit, source size in bytes (-1: the real source), message (empty: accepted).
void TestOperationPage::commitRefusals_data() {
  QTest::addColumn<QString>("size");
  QTest::addColumn<int>("unit");
  QTest::addColumn<qint64>("sourceBytes");
  QTest::addColumn<QString>("message");
  QTest::addColumn<QString>("editAfter");
  const QString notBelow = "Split size must be less than selected NSF size.";
  const QString mbRange = "NSF File's size should be between \"100 MB\" to \"102400 MB\".";
  const QString gbRange = "NSF File's size should be between \"1 GB\" to \"100 GB\".";
  const QString noSize = "Please enter NSF File size.";
  // Size 0 has a message of its own, ahead of the range message: an empty edit, a blank one and a
  // typed "0" in GB all get it, and the first two are rewritten to "0".
  QTest::newRow("empty edit becomes 0") << "" << 0 << qint64(-1) << noSize << "0";
  QTest::newRow("blank edit becomes 0") << "  " << 0 << qint64(-1) << noSize << "0";
  // Equal is not below, so a 100 MB limit needs a file larger than 100 MB. The next row passes
  // with 200 MB.
  QTest::newRow("100 MB of a 100 MB file") << "100" << 0 << 100 * kMb << notBelow << "100";
  QTest::newRow("100 MB") << "100" << 0 << 200 * kMb << "" << "100";
  // 102400 MB is 100 GB, the top of the range, so the file must be 101 GB for the limit to be
  // below it. One MB more, two rows down, is out of range.
  QTest::newRow("102400 MB") << "102400" << 0 << 101 * kGb << "" << "102400";
  QTest::newRow("99 MB") << "99" << 0 << 200 * kMb << mbRange << "99";
  QTest::newRow("102401 MB") << "102401" << 0 << 101 * kGb << mbRange << "102401";
  // 99 MB is below the range and also above the 10 MB file. The comparison with the file comes
  // first, and just one message is shown.
  QTest::newRow("out of range and not below shows only the size") << "99" << 0 << 10 * kMb << notBelow << "99";
  QTest::newRow("1 GB") << "1" << 1 << 2 * kGb << "" << "1";
  QTest::newRow("100 GB") << "100" << 1 << 101 * kGb << "" << "100";
  QTest::newRow("0 GB") << "0" << 1 << 2 * kGb << noSize << "0";
  QTest::newRow("101 GB") << "101" << 1 << 102 * kGb << gbRange << "101";
  // A decimal part is refused, with the whole MB it comes to, and left as typed.
  const QString notWhole =
      "\"%1\" is not a whole number: the size is given in whole MB or GB (%2 MB for %1 %3).";
  // The whole MB named in the message are rounded: 0.3 * 1024 = 307.2 gives 307, 1,5 GB is exactly
  // 1536, and 150.5 MB goes up to 151. Point and comma both count as the decimal sign.
  QTest::newRow("0.3 GB") << "0.3" << 1 << 2 * kGb << notWhole.arg("0.3", "307", "GB") << "0.3";
  QTest::newRow("1,5 GB") << "1,5" << 1 << 2 * kGb << notWhole.arg("1,5", "1536", "GB") << "1,5";
  QTest::newRow("150.5 MB") << "150.5" << 0 << 2 * kGb << notWhole.arg("150.5", "151", "MB")
                            << "150.5";
}

void TestOperationPage::commitRefusals() {
  QFETCH(QString, size);
  QFETCH(int, unit);
  QFETCH(qint64, sourceBytes);
  QFETCH(QString, message);
  QFETCH(QString, editAfter);
  PageFixture page;
  // The target is chosen first so that the refusal under test is the one about the size and not
  // the one about a missing folder.
  page.ChooseTarget(page.Shell().Folder());
  if (sourceBytes >= 0) page.SourceOfSize(sourceBytes);
  page.Page().SizeEdit()->setText(size);
  if (size.contains('.') || size.contains(',')) {  // typed, the point stays where it was put
    // setText skips the checks an edit makes on keystrokes. Typing the value again key by key
    // proves that the point or comma is not dropped on the way, which would turn "1,5" into "15".
    page.Page().SizeEdit()->clear();
    QTest::keyClicks(page.Page().SizeEdit(), size);
    QCOMPARE(page.Page().SizeEdit()->text(), size);
  }
  page.Page().UnitList()->setCurrentIndex(unit);
  page.Dialogs().QueueQuestion(true);  // a test disk smaller than the source: go on anyway
  QStringList messages;
  const int result = page.Commit(&messages);
  QCOMPARE(messages, message.isEmpty() ? QStringList() : QStringList{message});
  QCOMPARE(result, message.isEmpty() ? 0LL : 1LL);
  QCOMPARE(page.Page().SizeEdit()->text(), editAfter);
  // An accepted commit and an empty message go together. After any refusal the state must look as
  // if Next had not been pressed.
  QCOMPARE(page.TreeFilled(), message.isEmpty());
  if (message.isEmpty())
    QCOMPARE(page.Sheet().Options()->sizeLimit, size.toLongLong() * (unit == 0 ? kMb : kGb));
  else if (message.startsWith("NSF File's size"))
    QCOMPARE(page.Page().SizeLimit(), 0);  // a value out of range keeps no limit
}

void TestOperationPage::sampleMissingOrNotOpening() {
  PageFixture page;
  QStringList messages;
  // Nothing chosen, then nothing ticked: each refused with its own text and result.
  QCOMPARE(page.Commit(&messages), 1);
  QCOMPARE(messages, QStringList{"Please select the folder path."});
  page.ChooseTarget(page.Shell().Folder());
  page.Tree().SetCheckBelow(page.Tree().GetRoot(), false);
  // -1 and not 1: the refusal for having nothing ticked differs from the others in this test by
  // its result as well as its text.
  QCOMPARE(page.Commit(&messages), -1);
  QCOMPARE(messages, QStringList{"Please select at least one folder from folder list."});
  // A single ticked folder is enough to get past that refusal, so the commits below reach the
  // sample file.
  page.Tree().SetCheck(page.Find("2021"), true);

  page.Page().ModeButton(SPLIT_FOLDERS_MULTIPLE)->click();
  // The folder "gone" does not exist either, so this is the case of a missing file. The next one
  // is a file that is there but cannot be opened as a database.
  page.Page().SetSamplePath(page.Shell().Folder() + "/gone/VelmoraSample.nsf");
  QCOMPARE(page.Commit(&messages), 1);
  QCOMPARE(messages, QStringList{"Sample File dosen't exist please reinstall the software."});

  const QString broken = page.Shell().Folder() + "/VelmoraSample.nsf";
  QFile file(broken);
  QVERIFY(file.open(QIODevice::WriteOnly));
  file.write("not a database");
  file.close();
  page.Page().SetSamplePath(broken);
  QCOMPARE(page.Commit(&messages), 1);
  // The wording comes from the failed opening, so it is not pinned. It must be there, and it must
  // not be the text for a missing sample.
  QCOMPARE(messages.size(), 1);
  QVERIFY(!messages.first().isEmpty());
  QVERIFY(!messages.first().startsWith("Sample File"));
  QVERIFY(!page.TreeFilled());
  // The target was chosen on the page long before, yet a refused commit has not copied it into the
  // options.
  QCOMPARE(page.Sheet().Options()->targetFolder, QString());
}

void TestOperationPage::aFailedFillSaysWhyOnNext() {
  PageFixture page;
  const QString broken = page.Shell().Folder() + "/broken.nsf";
  QFile file(broken);
  QVERIFY(file.open(QIODevice::WriteOnly));
  file.write("not a database");
  file.close();
  // The path is changed behind the page's back. Going to the source page and forward again makes
  // the page fill anew, this time from a file that is no database.
  page.Sheet().Options()->sourcePath = broken;
  page.Shell().GoToPage(0);
  page.Shell().GoToPage(1);
  // A failed fill leaves the tree without a root, and arrival itself is not blocked: the reason
  // waits for Next.
  QCOMPARE(page.Tree().GetRoot(), TREEITEM_NULL);
  page.ChooseTarget(page.Shell().Folder());
  QStringList messages;
  QCOMPARE(page.Commit(&messages), -1);
  const QString prefix = "Cannot read the folders of \"" + broken + "\": ";
  QCOMPARE(messages.size(), 1);
  // Longer than the prefix means that a reason follows the file name.
  QVERIFY2(messages.first().startsWith(prefix) && messages.first().size() > prefix.size(),
           qPrintable(messages.first()));
}

// Folders whose names are cut at the tree's level limit: one message lists what was cut.
void TestOperationPage::fillNotesComeInOneMessage_data() {
  // The message lists at most ten cut folders and sums up the rest in a last line: twelve give ten
  // lines and "... and 2 more.", eleven lines in all, while exactly ten need no last line.
  QTest::addColumn<int>("cutFolders");
  QTest::addColumn<int>("linesListed");
  QTest::addColumn<QString>("lastLine");
  QTest::newRow("one") << 1 << 1 << "";
  QTest::newRow("ten") << 10 << 10 << "";
  QTest::newRow("twelve") << 12 << 10 << "... and 2 more.";
}

void TestOperationPage::fillNotesComeInOneMessage() {
  QFETCH(int, cutFolders);
  QFETCH(int, linesListed);
  QFETCH(QString, lastLine);
  std::vector<LNViewDesign> designs{UserFolder("Projects")};
  for (int folder = 0; folder < cutFolders; ++folder) {
    QStringList levels;
    // 130 levels are two more than the 128 the tree takes. The folder number in each level name
    // keeps the paths apart from the first level on: "f0l0\f0l1\..." and "f1l0\f1l1\..." share no
    // parent, so each is cut and noted separately.
    for (int level = 0; level < 130; ++level) levels << QString("f%1l%2").arg(folder).arg(level);
    designs.push_back(UserFolder(levels.join('\\').toStdString()));
  }
  PageFixture page(designs);
  const QStringList messages = page.Dialogs().Texts(DialogRequest::Message);
  QCOMPARE(messages.size(), 1);
  const QStringList lines = messages.first().split('\n');
  QCOMPARE(lines.size(), linesListed + (lastLine.isEmpty() ? 0 : 1));
  QVERIFY2(lines.first().startsWith("Folder \"f0l0\\f0l1\\"), qPrintable(lines.first()));
  QVERIFY(lines.first().contains("has more than 128 levels"));
  if (!lastLine.isEmpty()) QCOMPARE(lines.last(), lastLine);
  // The message comes after the fill: the tree is there and ticked.
  QVERIFY(page.Tree().GetCheck(page.Find("Projects")));
}

void TestOperationPage::commitFillsTheOptions() {
  PageFixture page;
  // Forgets the fill dialog of the arrival, so that the first request recorded below is the folder
  // dialog.
  page.Dialogs().ClearRequests();
  page.ChooseTarget(page.Shell().Folder());
  QCOMPARE(page.Dialogs().Requests().first().kind, DialogRequest::ChooseFolder);
  QCOMPARE(page.Dialogs().Requests().first().caption, QString("Select The Target Folder"));
  page.Dialogs().QueueModal(AddYears({{2019, 2020}}));
  page.Page().ModeButton(SPLIT_BY_YEAR)->click();
  ShellFixture::Settle();
  QCOMPARE(page.Commit(), 0);
  const ST_SPLIT_OPTIONS& options = *page.Sheet().Options();
  QCOMPARE(options.operation, SPLIT_BY_YEAR);
  QCOMPARE(options.targetFolder, page.Shell().Folder());
  // The name without its folder, while sourcePath holds the full path.
  QCOMPARE(options.sourceFileName, QString("mail.nsf"));
  QVERIFY(options.yearRanges == page.Page().YearRanges());
  // Both lists are handed over whatever the mode is. Here the date list is empty, and the options
  // must match that too.
  QVERIFY(options.dateRanges == page.Page().DateRanges());
  QCOMPARE(options.yearRanges.size(), 1);
  QCOMPARE(options.yearRanges.first().from, 2019);
  QVERIFY(page.TreeFilled());
}

void TestOperationPage::commitRefusesATargetFolderNoFileCanBeMadeIn_data() {
  QTest::addColumn<QString>("target");  // "FILE" stands for a plain file in the test folder
  // A folder cannot be made below a plain file, a plain file cannot serve as the folder, and in
  // /proc, which the Linux kernel provides, no folders can be created.
  QTest::newRow("below a plain file") << "FILE/out";
  QTest::newRow("a plain file") << "FILE";
  QTest::newRow("a system folder") << "/proc/vq-target";
}

void TestOperationPage::commitRefusesATargetFolderNoFileCanBeMadeIn() {
  QFETCH(QString, target);
  PageFixture page;
  const QString file = page.Shell().Folder() + "/plain-file";
  QFile plain(file);
  QVERIFY(plain.open(QIODevice::WriteOnly));
  plain.close();
  // Changes the fetched copy in place. The search is case-sensitive, so the /proc row passes
  // through unchanged.
  target.replace("FILE", file);
  page.ChooseTarget(target);
  page.Page().ModeButton(SPLIT_FOLDERS_SINGLE)->click();
  QStringList messages;
  QCOMPARE(page.Commit(&messages), 1);
  QCOMPARE(messages.size(), 1);
  QVERIFY2(messages.first().startsWith("Cannot write \"" + target + "\": "),
           qPrintable(messages.first()));
  QVERIFY(!page.TreeFilled());
  QVERIFY(page.Sheet().Options()->targetFolder.isEmpty());
}

void TestOperationPage::commitWarnsOfTooLittleRoomAndMayGoOn() {
  PageFixture page;
  const QString target = page.Shell().Folder() + "/new/out";  // made by the run
  // Asked for a folder that does not exist yet, so the answer has to come from the disk it would
  // be made on.
  const qint64 free = FreeBytesFor(target);
  QVERIFY(free > 0);
  // One GB more than is free, so that other programs freeing some space between this look and the
  // commit do not make the source fit after all. The file is sparse, which is how it can be larger
  // than the disk's free room.
  const qint64 needed = free + 1024 * kMb;
  page.SourceOfSize(needed);
  page.ChooseTarget(target);
  page.Page().ModeButton(SPLIT_FOLDERS_SINGLE)->click();
  // "No" must come first: once a commit is accepted the state stays filled, and the check after a
  // later "no" could not hold.
  for (const bool goOn : {false, true}) {
    page.Dialogs().QueueQuestion(goOn);
    QCOMPARE(page.Commit(), goOn ? 0 : 1);
    const QStringList questions = page.Dialogs().Texts(DialogRequest::Question);
    QCOMPARE(questions.size(), 1);
    QVERIFY2(questions.first().startsWith("The disk of \"" + target + "\" has "),
             qPrintable(questions.first()));
    QVERIFY(questions.first().contains(FormatThousands(needed) + " bytes"));
    QCOMPARE(page.TreeFilled(), goOn);
  }
  QVERIFY(!QFileInfo::exists(target));  // the look made nothing
}

void TestOperationPage::summariesByteForByte() {
  // The times of day, 13:45 and 9:00, must not show in the text. The second range lies earlier
  // than the first, which shows that the list is printed in its own order and not sorted.
  const ST_SPLIT_DATE_RANGE first{COleDateTime(2020, 1, 15, 13, 45, 0),
                                  COleDateTime(2020, 3, 31, 9, 0, 0)};
  const ST_SPLIT_DATE_RANGE second{COleDateTime(1999, 12, 1, 0, 0, 0),
                                   COleDateTime(2001, 2, 3, 23, 59, 59)};
  QCOMPARE(CDlgOperationPage::RangeSummary(SplitDateRangeList{first, second}),
           QString("Date Range\r\n\r\n\"01/15/2020\" To \"03/31/2020\"\r\n\"12/01/1999\" To \"02/03/2001\"\r\n"));
  // An empty list still gets the heading and the blank line.
  QCOMPARE(CDlgOperationPage::RangeSummary(SplitDateRangeList{}), QString("Date Range\r\n\r\n"));
  const ST_SPLIT_YEAR_RANGE years{1980, 2024};
  // A range of one year is written with both ends, as "2020" To "2020".
  const ST_SPLIT_YEAR_RANGE one{2020, 2020};
  QCOMPARE(CDlgOperationPage::RangeSummary(SplitYearRangeList{years, one}),
           QString("Year Range\r\n\r\n\"1980\" To \"2024\"\r\n\"2020\" To \"2020\"\r\n"));
}

void TestOperationPage::switchingModesKeepsTheListsAndReopensTheDialog() {
  PageFixture page;
  CDlgOperationPage& op = page.Page();
  page.Dialogs().ClearRequests();
  page.Dialogs().QueueModal(AddDates({{QDate(2020, 1, 15), QDate(2020, 3, 31)}}));
  op.ModeButton(SPLIT_BY_DATE)->click();
  ShellFixture::Settle();
  QVERIFY(op.SummaryBox()->isVisible());
  QCOMPARE(op.SummaryBox()->toPlainText(), QString("Date Range\n\n\"01/15/2020\" To \"03/31/2020\"\n"));
  QVERIFY(op.DateRangeButton()->isEnabled());
  QVERIFY(!op.SizeEdit()->isEnabled());

  op.ModeButton(SPLIT_BY_SIZE)->click();
  ShellFixture::Settle();
  QVERIFY(!op.SummaryBox()->isVisible());
  QVERIFY(op.SizeEdit()->isEnabled() && op.UnitList()->isEnabled());
  QVERIFY(!op.DateRangeButton()->isEnabled() && !op.YearRangeButton()->isEnabled());
  // The mode has changed and the summary is hidden, but the ranges stay on the page, ready for the
  // way back.
  QCOMPARE(op.DateRanges().size(), 1);

  // Back to By Date: its dialog opens again with the list; OK with it unchanged keeps it.
  int rowsShown = -1;
  page.Dialogs().QueueModal([&](QDialog& dialog) {
    rowsShown = static_cast<CDlgDateRange&>(dialog).Grid()->Model().GetRowCount();
    dialog.accept();
    return dialog.result();
  });
  op.ModeButton(SPLIT_BY_DATE)->click();
  ShellFixture::Settle();
  QCOMPARE(rowsShown, 1);
  QCOMPARE(op.SummaryBox()->toPlainText(), QString("Date Range\n\n\"01/15/2020\" To \"03/31/2020\"\n"));
  // A click on the selected By Date opens it once more; "..." as well, without changing the mode.
  op.ModeButton(SPLIT_BY_DATE)->click();
  ShellFixture::Settle();
  QTest::mouseClick(op.DateRangeButton(), Qt::LeftButton);
  ShellFixture::Settle();
  // Four openings: the first choice, the return from By Size, the click on the checked button and
  // the "..." button. The last two had no script queued, and the list still has its one range
  // afterwards.
  QCOMPARE(page.Dialogs().Texts(DialogRequest::Modal),
           (QStringList{"dateRangeDialog", "dateRangeDialog", "dateRangeDialog", "dateRangeDialog"}));
  QCOMPARE(op.DateRanges().size(), 1);
  QVERIFY(op.DateRangeButton()->isEnabled());

  page.Dialogs().QueueModal(AddYears({{2018, 2019}, {2021, 2021}}));
  op.ModeButton(SPLIT_BY_YEAR)->click();
  ShellFixture::Settle();
  QCOMPARE(op.SummaryBox()->toPlainText(), QString("Year Range\n\n\"2018\" To \"2019\"\n\"2021\" To \"2021\"\n"));
  // Adding year ranges leaves the date list alone: the page keeps the two side by side.
  QCOMPARE(op.DateRanges().size(), 1);
  QVERIFY(op.YearRangeButton()->isEnabled() && !op.DateRangeButton()->isEnabled());
}

void TestOperationPage::everyControlHasItsText() {
  PageFixture page;
  CDlgOperationPage& op = page.Page();
  QStringList modes;
  // ModeButton takes the mode's number, so this pins both the captions and their order, with By
  // Size as 0.
  for (int mode = 0; mode < 5; ++mode) modes << op.ModeButton(mode)->text();
  QCOMPARE(modes, (QStringList{"By Size", "By Date", "By Year", "Selected Folder in Single NSF",
                               "Selected Folder in Multiple NSF"}));
  QVERIFY(op.ModeButton(0)->isChecked());
  QCOMPARE(op.UnitList()->count(), 2);
  QCOMPARE(op.UnitList()->itemText(0), QString("MB"));
  QCOMPARE(op.UnitList()->itemText(1), QString("GB"));
  QCOMPARE(op.UnitList()->currentIndex(), 0);
  QVERIFY(!op.TargetEdit()->isReadOnly());  // a folder may be typed or pasted
  QCOMPARE(op.BrowseButton()->text(), QString("Browse..."));
  QStringList unnamed;
  // findChildren goes down through all levels, so the parent is checked to leave out the inner
  // parts of combo boxes and the like. Labels are exempt. The class names are gathered so that a
  // failure says which kind of control has no name.
  for (QWidget* child : op.findChildren<QWidget*>()) {
    if (child->accessibleName().isEmpty() && !qobject_cast<QLabel*>(child) &&
        child->parentWidget() == &op)
      unnamed << child->metaObject()->className();
  }
  QCOMPARE(unnamed, QStringList());
}

// Assistive technology checks a radio button with its Toggle action (no click): the page
// follows, its range dialog opens once the action has returned, and a click still runs a
// range dialog once.
void TestOperationPage::aModeCheckedWithoutAClickIsApplied() {
  PageFixture page;
  CDlgOperationPage& operation = page.Page();
  page.Dialogs().ClearRequests();
  const auto modals = [&] { return page.Dialogs().Texts(DialogRequest::Modal); };
  page.Dialogs().QueueModal(AddYears({{2019, 2020}}));
  QAccessibleInterface* year =
      QAccessible::queryAccessibleInterface(operation.ModeButton(SPLIT_BY_YEAR));
  QVERIFY(year != nullptr && year->actionInterface() != nullptr);
  year->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
  // The action has returned and no dialog has been recorded yet. It opens once the event loop
  // runs, in the Settle that follows. Opened inside the action, a modal dialog would hold up the
  // caller until it was closed.
  QCOMPARE(modals(), QStringList());
  ShellFixture::Settle();
  QVERIFY(operation.ModeButton(SPLIT_BY_YEAR)->isChecked());
  QCOMPARE(operation.Operation(), SPLIT_BY_YEAR);
  QCOMPARE(modals(), QStringList{"yearRangeDialog"});
  QVERIFY(operation.YearRangeButton()->isEnabled());
  QVERIFY(!operation.SizeEdit()->isEnabled());
  QCOMPARE(operation.YearRanges().size(), 1);

  // setChecked sends no clicked signal either. The mode and the enabled fields must follow at
  // once, without Settle in between.
  operation.ModeButton(SPLIT_FOLDERS_MULTIPLE)->setChecked(true);
  QCOMPARE(operation.Operation(), SPLIT_FOLDERS_MULTIPLE);
  QVERIFY(!operation.YearRangeButton()->isEnabled());

  // Clicks: a new mode and the checked one each run the dialog once.
  page.Dialogs().ClearRequests();
  QTest::mouseClick(operation.ModeButton(SPLIT_BY_DATE), Qt::LeftButton);
  ShellFixture::Settle();
  // A click both checks the button and counts as a click, so a page that reacted to each of the
  // two would record the dialog twice here.
  QCOMPARE(modals(), QStringList{"dateRangeDialog"});
  ShellFixture::Settle();
  QTest::mouseClick(operation.ModeButton(SPLIT_BY_DATE), Qt::LeftButton);
  ShellFixture::Settle();
  QCOMPARE(modals(), (QStringList{"dateRangeDialog", "dateRangeDialog"}));
  QCOMPARE(operation.Operation(), SPLIT_BY_DATE);
}

// Tab walks the page as it reads: the tree's side, each mode with its own fields, the target
// folder's row, then the wizard's buttons; Shift+Tab walks it back.
void TestOperationPage::tabFollowsThePage() {
  PageFixture page;
  CDlgOperationPage& op = page.Page();
  page.Dialogs().QueueModal(AddYears({{2019, 2020}}));
  op.ModeButton(SPLIT_BY_YEAR)->click();  // its button and the summary take part too
  ShellFixture::Settle();
  page.Shell().Frame().activateWindow();
  // Tab moves the focus that QApplication reports only in an active window. Without this wait
  // focusWidget() could be null and the walk would end at "(no focus)".
  QVERIFY(QTest::qWaitForWindowActive(&page.Shell().Frame()));
  // Sends each Tab to the widget that has the focus at that moment and notes the name of the one
  // that gets it next. The starting widget is therefore not in the list.
  const auto walk = [&](Qt::KeyboardModifiers modifiers, int steps) {
    QStringList names;
    for (int i = 0; i < steps; ++i) {
      QWidget* focused = QApplication::focusWidget();
      if (focused == nullptr) return names << QStringLiteral("(no focus)");
      QTest::keyClick(focused, Qt::Key_Tab, modifiers);
      names << (QApplication::focusWidget() != nullptr ? QApplication::focusWidget()->objectName()
                                                       : QStringLiteral("(no focus)"));
    }
    return names;
  };
  op.SubFoldersBox()->setFocus(Qt::TabFocusReason);
  const QStringList forward = walk(Qt::NoModifier, 12);
  // Of the mode buttons just "mode2", the checked By Year, appears: Tab enters a group of radio
  // buttons at the checked one, and the arrow keys move within it.
  QCOMPARE(forward, (QStringList{"folderTree", "mode2", "yearRanges", "filePerRange",
                                 "copyPerFolder", "rangeSummary", "targetFolder", "browse",
                                 "preview", "back", "next", "stop"}));
  QStringList back = walk(Qt::ShiftModifier, 12);
  std::reverse(back.begin(), back.end());
  // The way back starts on "stop", so that name is missing and "subFolders", where the way out
  // began, is reached last. Reversed, it is "subFolders" and then the first 11 of the 12 forward
  // names.
  QCOMPARE(back, QStringList{"subFolders"} + forward.mid(0, 11));
}

// Mode, the boxes clicked in order ("per folder", "per range"), a mode chosen after them
// (-1: none), then what the options and the range box say.
void TestOperationPage::copyBoxesFillTheOptions_data() {
  QTest::addColumn<int>("mode");
  QTest::addColumn<QStringList>("clicks");
  QTest::addColumn<int>("modeAfter");
  QTest::addColumn<bool>("copyPerFolder");
  QTest::addColumn<bool>("filePerRange");
  QTest::addColumn<bool>("rangeBoxEnabled");
  const int none = -1;
  QTest::newRow("single, defaults") << int(SPLIT_FOLDERS_SINGLE) << QStringList{} << none << false << false << false;
  QTest::newRow("single, per folder") << int(SPLIT_FOLDERS_SINGLE) << QStringList{"per folder"} << none << true << false << false;
  QTest::newRow("multiple, per folder") << int(SPLIT_FOLDERS_MULTIPLE) << QStringList{"per folder"} << none << true << false << false;
  QTest::newRow("per folder twice is off") << int(SPLIT_FOLDERS_SINGLE) << QStringList{"per folder", "per folder"} << none << false << false << false;
  QTest::newRow("year, defaults") << int(SPLIT_BY_YEAR) << QStringList{} << none << false << false << true;
  QTest::newRow("year, per range") << int(SPLIT_BY_YEAR) << QStringList{"per range"} << none << false << true << true;
  QTest::newRow("date, per range") << int(SPLIT_BY_DATE) << QStringList{"per range"} << none << false << true << true;
  // "Per folder" wins over "per range": ticking it disables the range box and the options get
  // false for it. A click on the disabled box does nothing, as the next row shows. Two rows down,
  // unticking "per folder" brings the earlier "per range" tick back.
  QTest::newRow("year, per range then per folder") << int(SPLIT_BY_YEAR) << QStringList{"per range", "per folder"} << none << true << false << false;
  QTest::newRow("year, per folder: range box stays off") << int(SPLIT_BY_YEAR) << QStringList{"per folder", "per range"} << none << true << false << false;
  QTest::newRow("per range, per folder off again") << int(SPLIT_BY_DATE) << QStringList{"per range", "per folder", "per folder"} << none << false << true << true;
  // "Per range" was ticked under By Year, but a folder mode has no ranges, so the box is disabled
  // and the tick must not reach the options.
  QTest::newRow("per range left behind by single") << int(SPLIT_BY_YEAR) << QStringList{"per range"} << int(SPLIT_FOLDERS_SINGLE) << false << false << false;
}

void TestOperationPage::copyBoxesFillTheOptions() {
  QFETCH(int, mode);
  QFETCH(QStringList, clicks);
  QFETCH(int, modeAfter);
  QFETCH(bool, copyPerFolder);
  QFETCH(bool, filePerRange);
  QFETCH(bool, rangeBoxEnabled);
  PageFixture page;
  CDlgOperationPage& op = page.Page();
  page.ChooseTarget(page.Shell().Folder());
  QVERIFY(!op.FilePerRangeBox()->isEnabled());  // By Size is the first mode
  // By Year and By Date open their dialog on the click, so the matching script is queued first.
  // The folder modes open none, and a script queued for them would stay behind for a later dialog.
  const auto choose = [&](int chosen) {
    if (chosen == int(SPLIT_BY_YEAR)) page.Dialogs().QueueModal(AddYears({{2019, 2020}, {2021, 2021}}));
    if (chosen == int(SPLIT_BY_DATE)) page.Dialogs().QueueModal(AddDates({{QDate(2020, 1, 1), QDate(2020, 6, 30)}}));
    QTest::mouseClick(op.ModeButton(chosen), Qt::LeftButton);
    ShellFixture::Settle();
  };
  choose(mode);
  for (const QString& click : clicks) {
    QCheckBox* box = click == "per folder" ? op.CopyPerFolderBox() : op.FilePerRangeBox();
    // Aims at the box near the left edge for the same reason as ClickSubFolders.
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
  }
  if (modeAfter >= 0) choose(modeAfter);
  QCOMPARE(op.FilePerRangeBox()->isEnabled(), rangeBoxEnabled);
  QCOMPARE(page.Commit(), 0);
  const ST_SPLIT_OPTIONS& options = *page.Sheet().Options();
  QCOMPARE(options.copyPerFolder, copyPerFolder);
  QCOMPARE(options.filePerRange, filePerRange);
  // Holds for every row: neither box, in any mode tried here, sets oneCopy.
  QVERIFY(!options.oneCopy);
}

// Preview checks the input as Next does, shows the refusal alone and commits nothing.
void TestOperationPage::previewRefusesAsNextDoes() {
  PageFixture page;
  CDlgOperationPage& op = page.Page();
  const QStringList expected{"Please select the folder path."};
  page.Dialogs().ClearRequests();
  // The preview is tried before the commit on the same untouched page, so both meet the same
  // missing target folder and must show the same single text.
  QTest::mouseClick(op.PreviewButton(), Qt::LeftButton);
  ShellFixture::Settle();
  QCOMPARE(page.Dialogs().Texts(DialogRequest::Message), expected);
  QCOMPARE(page.Dialogs().Texts(DialogRequest::Information), QStringList());
  QStringList messages;
  QCOMPARE(page.Commit(&messages), 1);
  QCOMPARE(messages, expected);

  // A source that cannot be read any more: planning says why.
  page.ChooseTarget(page.Shell().Folder());
  page.Page().ModeButton(SPLIT_FOLDERS_SINGLE)->click();
  // The tree was filled earlier and keeps its ticks, so the input still passes. It is the
  // planning, which needs the open database, that fails.
  page.Sheet().Source()->CloseDatabase();
  page.Dialogs().ClearRequests();
  QTest::mouseClick(op.PreviewButton(), Qt::LeftButton);
  ShellFixture::Settle();
  const QStringList failed = page.Dialogs().Texts(DialogRequest::Message);
  QCOMPARE(failed.size(), 1);
  QVERIFY(!failed.first().isEmpty());
  // No preview result may appear next to the error. The two checks after this one show that the
  // options and the state were left alone.
  QCOMPARE(page.Dialogs().Texts(DialogRequest::Information), QStringList());
  QVERIFY(!page.TreeFilled());
  QVERIFY(page.Sheet().Options()->targetFolder.isEmpty());
}

// Makes the main function with a QApplication, which the widgets need. The .moc include after it
// is required because a class with Q_OBJECT is defined in this .cpp and not in a header.
QTEST_MAIN(TestOperationPage)
#include "tst_operationpage.moc"
