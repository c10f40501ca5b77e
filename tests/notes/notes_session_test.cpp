#include "manager/notes/folder_fill_work.h"
#include "manager/notes/message_pump.h"
#include "manager/notes/notes_guard.h"
#include "manager/notes/notes_session.h"
#include "manager/notes/nsf_file_manager.h"
#include "tests/notes/test_databases.h"
#include "tests/notes/tree_dump.h"
#include "tests/support/notes_fixture.h"

#include <QCoreApplication>
#include <QObject>
#include <QThread>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <thread>

using ::testing::ElementsAre;

namespace {

TEST(NotesSession, InitAndEndTwiceInARow) {
  CNotesSessionContext context;
  for (int round = 0; round < 2; ++round) {
    QString errorText;
    ASSERT_TRUE(InitNotesSession(context, errorText)) << round << errorText.toStdString();
    EXPECT_TRUE(errorText.isEmpty());
    EXPECT_TRUE(context.m_bInitialized);
    EXPECT_TRUE(LNGetThrowAllErrorsGlobal());

    // Already initialised: no Notes call, the switch stays as it is.
    LNSetThrowAllErrorsGlobal(false);
    EXPECT_TRUE(InitNotesSession(context, errorText));
    EXPECT_FALSE(LNGetThrowAllErrorsGlobal());
    LNSetThrowAllErrorsGlobal(true);

    EndNotesSession(context);
    EXPECT_FALSE(context.m_bInitialized);
    EXPECT_FALSE(LNGetThrowAllErrorsGlobal());
    EndNotesSession(context);  // not initialised: nothing happens
    EXPECT_FALSE(context.m_bInitialized);
  }
}

TEST(NotesGuard, CapturesStatusCodesAndTextsAndTheLastOneWins) {
  QString errorText;
  EXPECT_TRUE(NotesGuard(errorText, [] {}));
  EXPECT_TRUE(errorText.isEmpty());

  EXPECT_FALSE(NotesGuard(errorText, [] { throw LNSTATUS{LNERR_FILE_NOT_FOUND}; }));
  EXPECT_EQ(errorText, NotesErrorText(LNERR_FILE_NOT_FOUND));
  EXPECT_FALSE(errorText.isEmpty());

  EXPECT_FALSE(NotesGuard(errorText, [] { throw "Datei fehlt: Grüße"; }));
  EXPECT_EQ(errorText, QString::fromUtf8("Datei fehlt: Grüße"));

  EXPECT_FALSE(NotesGuard(errorText, [] { throw static_cast<const char*>(nullptr); }));
  EXPECT_TRUE(errorText.isEmpty());

  // A returned status counts as well: the switch may be off.
  EXPECT_TRUE(NotesGuard(errorText, [] { return LNNOERROR; }));
  EXPECT_TRUE(errorText.isEmpty());
  EXPECT_FALSE(NotesGuard(errorText, [] { return LNSTATUS{LNERR_NOT_A_DATABASE}; }));
  EXPECT_EQ(errorText, NotesErrorText(LNERR_NOT_A_DATABASE));

  errorText = "kept";
  EXPECT_THROW(NotesGuard(errorText, [] { throw std::runtime_error("not a Notes failure"); }), std::runtime_error);
  EXPECT_EQ(errorText, "kept");
}

TEST(NotesText, RoundTripsTextOutsideTheBasicPlane) {
  const QString text = QString::fromUtf8("Ordner \\ Grüße 📁 ($Inbox)");
  const LNString notes = TextToLNString(text);
  EXPECT_EQ(notes.str(), text.toStdString());
  EXPECT_EQ(LNStringToText(notes), text);
  EXPECT_EQ(LNStringToText(LNString()), QString());
}

TEST(PumpWaitingMessages, DeliversEventsWaitingForTheCallingThread) {
  PumpWaitingMessages();  // no application object, no event dispatcher: nothing to do, no harm

  int argc = 1;
  char name[] = "notes_tests";
  char* argv[] = {name, nullptr};
  QCoreApplication app(argc, argv);
  bool delivered = false;
  bool beforePump = true;
  std::unique_ptr<QThread> thread(QThread::create([&] {
    QObject receiver;
    QMetaObject::invokeMethod(&receiver, [&] { delivered = true; }, Qt::QueuedConnection);
    beforePump = delivered;
    PumpWaitingMessages();
  }));
  thread->start();
  ASSERT_TRUE(thread->wait(10000));
  EXPECT_FALSE(beforePump);
  EXPECT_TRUE(delivered);
}

class ThreadAttach : public NotesTest {};

// The fill worker's work on a thread of its own, on objects made by the
// initialising thread.
TEST_F(ThreadAttach, FillWorkerAttachesOpensFillsAndDetaches) {
  const QString path = Path("mail.nsf");
  MakeDatabase(Session(), path, "Mail", {SystemFolder("($Inbox)"), UserView("Overview")});
  CVelmoraNSFFileManager manager(&Session());
  QString errorText;
  ASSERT_TRUE(manager.OpenDatabase(Path("mail.nsf"), errorText));  // reopened by the worker
  CHookedFolderTree tree;
  bool throwingWhileFilling = false;
  tree.onInsert = [&](int, const QString&) { throwingWhileFilling = LNGetThrowAllErrorsGlobal(); };
  int exitCode = -1;
  std::thread worker([&] { exitCode = FolderFillWork(manager, path, tree); });
  worker.join();

  EXPECT_EQ(exitCode, 0);
  EXPECT_TRUE(throwingWhileFilling);
  EXPECT_TRUE(LNGetThrowAllErrorsGlobal());  // the worker's end switched off its own only
  EXPECT_THAT(DumpTree(tree), ElementsAre("0|Mail|0|50", "1|($Inbox)|3|0", "1|Overview|13|0"));
  EXPECT_TRUE(manager.m_database.IsOpen());

  // An unusable source: an empty tree and no message.
  CMemoryFolderTree empty;
  worker = std::thread([&] { exitCode = FolderFillWork(manager, Path("missing.nsf"), empty); });
  worker.join();
  EXPECT_EQ(exitCode, 0);
  EXPECT_EQ(empty.GetCount(), 0);
}

// A worker's end must not silence this thread: a failed call that returns
// no status is still reported here, with its text.
TEST_F(ThreadAttach, AFailureOnTheInitialisingThreadIsReportedAfterAWorkerEnded) {
  for (const bool afterWorker : {false, true}) {
    if (afterWorker) {
      std::thread worker([] { CNotesThreadAttach attach; });
      worker.join();
    }
    const LNViewFolder folder;
    LNINT count = -1;
    QString errorText;
    EXPECT_FALSE(NotesGuard(errorText, [&] { count = folder.GetEntryCount(); })) << afterWorker;
    EXPECT_EQ(errorText, NotesErrorText(LNERR_NULL_OBJECT)) << afterWorker;
    EXPECT_FALSE(errorText.isEmpty()) << afterWorker;
  }
}

}  // namespace
