// The folder tree control filled through the fill dialog's worker, the stop question, the tree's
// pictures and its counts.
#include "manager/notes/folder_images.h"
#include "manager/notes/notes_session.h"
#include "manager/notes/nsf_file_manager.h"
#include "manager/wizard/folderfilldialog.h"
#include "manager/wizard/sourcefoldertree.h"
#include "tests/notes/tree_dump.h"
#include "tests/wizard/wizard_databases.h"

#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <atomic>

namespace {

QStringList Lines(const IFolderTree& tree) {
  QStringList lines;
  for (const std::string& line : DumpTree(tree)) lines << QString::fromStdString(line);
  return lines;
}

// The worker's tree, running a call on the user-interface thread after its n-th insertion, as
// a user pressing Stop at that moment would: with the worker waiting for it, or (not blocking)
// queued before the worker's next call to the tree.
class CPausingTree : public CMemoryFolderTree {
 public:
  TreeItem InsertItem(const QString& text, int image, TreeItem parent, TreeInsert where) override {
    const TreeItem item = CMemoryFolderTree::InsertItem(text, image, parent, where);
    if (++inserted == pauseAt && onPause)
      QMetaObject::invokeMethod(QCoreApplication::instance(), onPause,
                                blocking ? Qt::BlockingQueuedConnection : Qt::QueuedConnection);
    return item;
  }
  std::atomic<int> inserted{0};
  int pauseAt = -1;
  bool blocking = true;
  std::function<void()> onPause;
};

// A fill dialog over its own source object, pausing tree and answering seam.
struct FillRun {
  FillRun(LNNotesSession& session, const QString& path) : manager(&session), fill(dialogs) {
    fill.m_pTree = &tree;
    fill.m_pFillTree = &pausing;
    fill.m_pManager = &manager;
    fill.m_strPath = path;
  }
  CVelmoraNSFFileManager manager;
  CSourceFolderTree tree;
  CPausingTree pausing;
  CAskingDialogs dialogs;
  CDlgFolderFill fill;
};

}  // namespace

class TestFolderFill : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  void cleanupTestCase();
  void fillsTheSameTreeAsInMemoryWithItsPictures();
  void stopQuestion_data();
  void stopQuestion();
  void escapeAsksAsStopDoes();
  void countOnAnEmptyTreeIsZero();

 private:
  QString MakeSource(const QString& name);
  QTemporaryDir dir_;
  CNotesSessionContext context_;
};

void TestFolderFill::initTestCase() {
  QString error;
  QVERIFY2(InitNotesSession(context_, error), qPrintable(error));
}

void TestFolderFill::cleanupTestCase() { EndNotesSession(context_); }

QString TestFolderFill::MakeSource(const QString& name) {
  const QString path = dir_.filePath(name);
  MakeDatabase(context_.m_session, path, QStringLiteral("Mail"), MailDesigns());
  return path;
}

void TestFolderFill::fillsTheSameTreeAsInMemoryWithItsPictures() {
  const QString path = MakeSource(QStringLiteral("same.nsf"));
  CVelmoraNSFFileManager manager(&context_.m_session);
  CMemoryFolderTree expected;
  QString error;
  QVERIFY(manager.OpenDatabase(path, error));
  manager.FillFolderTree(error, expected);
  manager.CloseDatabase();

  CSourceFolderTree tree;
  vq::kit::CScriptedDialogs dialogs;
  CDlgFolderFill fill(dialogs);
  fill.m_pTree = &tree;
  fill.m_pManager = &manager;
  fill.m_strPath = path;
  dialogs.RunModal(fill);
  fill.WaitForFill();

  QVERIFY(fill.IsFillDone());
  QCOMPARE(fill.windowTitle(), QString("Please wait..."));
  QCOMPARE(fill.TextLabel()->text(), QString("Please wait while the process is running."));
  QCOMPARE(Lines(tree), Lines(expected));
  QVERIFY(Lines(tree).size() > 8);
  // Every index of the list shows its own picture; 50 shows none.
  QStringList wrongPictures;
  WalkFolderTree(tree, TREEITEM_NULL, [&](TreeItem item, int) {
    const bool none = tree.GetImage(item) == IMAGE_NONE;
    if (tree.WidgetItem(item)->icon(0).isNull() != none) wrongPictures << tree.GetItemText(item);
    return true;
  });
  QCOMPARE(wrongPictures, QStringList());
  QVERIFY(Lines(tree).contains("1|($Trash)|50|0"));  // from the view pass: listed, no picture
  for (int image = 0; image < 21; ++image) QVERIFY(!CSourceFolderTree::ImageIcon(image).isNull());
  QVERIFY(CSourceFolderTree::ImageIcon(IMAGE_NONE).isNull());
}

// When Stop is pressed (after the n-th item), the answer, and whether the question stays open
// until the fill has ended.
void TestFolderFill::stopQuestion_data() {
  QTest::addColumn<bool>("yes");
  QTest::addColumn<bool>("answerAfterEnd");
  QTest::addColumn<bool>("complete");
  QTest::addColumn<int>("stopState");
  QTest::addColumn<bool>("stopEnabled");
  QTest::newRow("Yes at once stops after the current item") << true << false << false << 0 << false;
  QTest::newRow("No while the fill runs on with state 2") << false << true << true << 0 << true;
  QTest::newRow("Yes after the fill ended leaves state 1") << true << true << true << 1 << false;
}

void TestFolderFill::stopQuestion() {
  QFETCH(bool, yes);
  QFETCH(bool, answerAfterEnd);
  QFETCH(bool, complete);
  QFETCH(int, stopState);
  QFETCH(bool, stopEnabled);
  // A file of its own per row: making one over an existing file fails.
  static int row = 0;
  const QString path = MakeSource(QStringLiteral("stop%1.nsf").arg(row++));
  FillRun run(context_.m_session, path);
  CVelmoraNSFFileManager& manager = run.manager;
  CSourceFolderTree& tree = run.tree;
  CPausingTree& pausing = run.pausing;
  CAskingDialogs& dialogs = run.dialogs;
  CDlgFolderFill& fill = run.fill;
  int stateWhileAsked = -1;
  bool stopEnabledWhileAsked = true;
  dialogs.onQuestion = [&] {
    stateWhileAsked = manager.FillStopState();
    stopEnabledWhileAsked = fill.StopButton()->isEnabled();
    if (answerAfterEnd) {
      if (!QTest::qWaitFor([&] { return fill.IsFillDone(); }, 10000)) qWarning("the fill did not end");
      if (!fill.isVisible()) qWarning("closed while the question was open");
    }
    return yes;
  };
  pausing.pauseAt = 2;  // after the database node and one more item
  pausing.blocking = !answerAfterEnd;  // a question left open must not hold the worker
  pausing.onPause = [&] { QTest::mouseClick(fill.StopButton(), Qt::LeftButton); };

  fill.show();
  QTRY_VERIFY_WITH_TIMEOUT(fill.IsFillDone() && !fill.isVisible(), 10000);

  QCOMPARE(fill.result(), int(QDialog::Accepted));
  QCOMPARE(dialogs.Texts(vq::kit::DialogRequest::Question), QStringList{"Do you want to stop the process?"});
  QCOMPARE(dialogs.Requests().last().caption, QString("Confirmation"));
  QCOMPARE(stateWhileAsked, 2);
  QVERIFY(!stopEnabledWhileAsked);
  QCOMPARE(int(manager.FillStopState()), stopState);
  QCOMPARE(fill.StopButton()->isEnabled(), stopEnabled);
  const QStringList lines = Lines(tree);
  if (complete) {
    QVERIFY(lines.contains("1|Reports\\Weekly|13|0"));  // the view pass ran
  } else {
    // The element being inserted is finished; no later element, no later pass.
    QCOMPARE(lines.first(), QString("0|Mail|0|50"));
    QVERIFY(lines.size() <= 3);
    QVERIFY(!lines.contains("1|($Trash)|50|0"));
  }
}

void TestFolderFill::escapeAsksAsStopDoes() {
  const QString path = MakeSource(QStringLiteral("esc.nsf"));
  FillRun run(context_.m_session, path);
  CSourceFolderTree& tree = run.tree;
  CAskingDialogs& dialogs = run.dialogs;
  CDlgFolderFill& fill = run.fill;
  dialogs.QueueQuestion(false);
  dialogs.QueueQuestion(false);
  run.pausing.pauseAt = 1;
  run.pausing.onPause = [&] {
    QTest::keyClick(&fill, Qt::Key_Escape);
    fill.close();
  };
  fill.show();
  QTRY_VERIFY_WITH_TIMEOUT(fill.IsFillDone() && !fill.isVisible(), 10000);
  QCOMPARE(dialogs.Texts(vq::kit::DialogRequest::Question).size(), 2);
  QVERIFY(Lines(tree).contains("1|Reports\\Weekly|13|0"));
}

void TestFolderFill::countOnAnEmptyTreeIsZero() {
  CSourceFolderTree tree;
  QCOMPARE(tree.CountCheckedBelow(TREEITEM_NULL), 0);
  QVERIFY(!tree.AnyCheckedBelow(tree.GetRoot()));
}

QTEST_MAIN(TestFolderFill)
#include "tst_folderfill.moc"
