/*
 * Checks which files OpenDatabase accepts, what error text it leaves and when the manager closes
 * what it holds. The tests create their databases under the fixture's paths, then drive a manager
 * made on the fixture's session. A refused file must not stay open, whether it could not be opened
 * at all or turned out to have a blank title. The close tests also cover the current folder, which
 * goes before the database.
 */
#include "manager/notes/notes_session.h"
#include "manager/notes/nsf_file_manager.h"
#include "tests/notes/test_databases.h"
#include "tests/support/notes_fixture.h"

#include <QFile>

#include <thread>

namespace {

// Expected for a file that is a database but has a blank title; the path stands in it as it was
// passed.
QString FormatMessage(const QString& path) {
  return "\"" + path + "\" Incorrect File Format.";
}

class OpenDatabase : public NotesTest {};

TEST_F(OpenDatabase, AcceptsATitledDatabaseAndKeepsItOpen) {
  MakeDatabase(Session(), Path("mail.nsf"), "  Mail  ");
  CVelmoraNSFFileManager manager(&Session());
  QString errorText;
  EXPECT_TRUE(manager.OpenDatabase(Path("mail.nsf"), errorText));
  EXPECT_TRUE(errorText.isEmpty());
  EXPECT_TRUE(manager.m_database.IsOpen());
}

TEST_F(OpenDatabase, RejectsUnusableFiles) {
  MakeDatabase(Session(), Path("untitled.nsf"), "");
  MakeDatabase(Session(), Path("blank.nsf"), " \t ");
  QFile foreign(Path("foreign.nsf"));
  ASSERT_TRUE(foreign.open(QIODevice::WriteOnly));
  foreign.write("This is a text file, not a database.\n");
  foreign.close();

  const struct {
    const char* file;
    QString expected;
  } cases[] = {
      {"missing.nsf", NotesErrorText(LNERR_FILE_NOT_FOUND)},
      {"foreign.nsf", NotesErrorText(LNERR_NOT_A_DATABASE)},
      {"untitled.nsf", FormatMessage(Path("untitled.nsf"))},
      {"blank.nsf", FormatMessage(Path("blank.nsf"))},
  };
  // Once as the session starts, once after a worker has attached and
  // detached: its end switches throwing off for its own thread only, and the
  // layer's own message must still reach the text.
  for (const bool afterWorker : {false, true}) {
    if (afterWorker) {
      std::thread worker([] { CNotesThreadAttach attach; });
      worker.join();
      ASSERT_TRUE(LNGetThrowAllErrorsGlobal());
    }
    for (const auto& c : cases) {
      // A new manager and an empty text for each case: a text left from the case before would take
      // the place of the format message.
      CVelmoraNSFFileManager manager(&Session());
      QString errorText;
      EXPECT_FALSE(manager.OpenDatabase(Path(c.file), errorText)) << c.file << " " << afterWorker;
      EXPECT_EQ(errorText, c.expected) << c.file << " " << afterWorker;
      EXPECT_FALSE(errorText.isEmpty()) << c.file;
      EXPECT_FALSE(manager.m_database.IsOpen()) << c.file;
    }
  }
  // Opening never writes: the foreign file is as it was.
  ASSERT_TRUE(foreign.open(QIODevice::ReadOnly));
  EXPECT_EQ(foreign.readAll(), "This is a text file, not a database.\n");
}

TEST_F(OpenDatabase, AnEarlierTextTakesThePlaceOfTheFormatMessage) {
  MakeDatabase(Session(), Path("untitled.nsf"), "");
  CVelmoraNSFFileManager manager(&Session());
  QString errorText = "earlier failure";
  EXPECT_FALSE(manager.OpenDatabase(Path("untitled.nsf"), errorText));
  // The caller's earlier text survives, so the first failure is the one reported; the return value
  // still tells of the refusal.
  EXPECT_EQ(errorText, "earlier failure");
}

TEST_F(OpenDatabase, EmptyPathChangesNothingAndASecondPathClosesTheFirst) {
  MakeDatabase(Session(), Path("one.nsf"), "One");
  MakeDatabase(Session(), Path("two.nsf"), "Two");
  CVelmoraNSFFileManager manager(&Session());
  QString errorText;
  ASSERT_TRUE(manager.OpenDatabase(Path("one.nsf"), errorText));
  const LNDatabase first = manager.m_database;  // shares the handle

  errorText = "unchanged";
  // The empty path is turned away with the open database and the caller's text both left as they
  // were.
  EXPECT_FALSE(manager.OpenDatabase(QString(), errorText));
  EXPECT_EQ(errorText, "unchanged");
  EXPECT_TRUE(first.IsOpen());

  errorText.clear();
  ASSERT_TRUE(manager.OpenDatabase(Path("two.nsf"), errorText));
  // The copy sees the close made through the manager, which is how the test can tell that one.nsf
  // did not stay open behind two.nsf.
  EXPECT_FALSE(first.IsOpen());
  EXPECT_EQ(LNStringToText(manager.m_database.GetTitle()), "Two");
}

TEST_F(OpenDatabase, CloseIsHarmlessOnAFreshObjectAndTwiceInARow) {
  MakeDatabase(Session(), Path("mail.nsf"), "Mail");
  CVelmoraNSFFileManager fresh(&Session());
  fresh.CloseDatabase();
  fresh.CloseDatabase();
  EXPECT_TRUE(fresh.m_database.IsNull());

  CVelmoraNSFFileManager manager(&Session());
  QString errorText;
  ASSERT_TRUE(manager.OpenDatabase(Path("mail.nsf"), errorText));
  manager.CloseDatabase();
  // Closing leaves a null object, not merely a closed one, and a second call keeps it so.
  EXPECT_TRUE(manager.m_database.IsNull());
  manager.CloseDatabase();
  EXPECT_TRUE(manager.m_database.IsNull());
}

TEST_F(OpenDatabase, CurrentFolderIsSavedAndClosed) {
  MakeDatabase(Session(), Path("target.nsf"), "Target");
  CVelmoraNSFFileManager manager(&Session());
  QString errorText;
  ASSERT_TRUE(manager.OpenDatabase(Path("target.nsf"), errorText));
  manager.m_database.CreateFolder("New\\Folder", &manager.m_currentFolder);
  // Saving has to come before the close, which resets m_currentFolder. The lookup after reopening
  // shows that the folder is in the file under its full name, backslash included.
  manager.SaveCurrentFolder();
  manager.CloseDatabase();  // closes the folder first
  EXPECT_TRUE(manager.m_currentFolder.IsNull());

  ASSERT_TRUE(manager.OpenDatabase(Path("target.nsf"), errorText));
  LNViewFolder saved;
  manager.m_database.GetViewFolder("New\\Folder", &saved);
  EXPECT_FALSE(saved.IsNull());
}

}  // namespace
