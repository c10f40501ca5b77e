// quendra-split --tree run as a process on databases made by the test.
#include "manager/notes/notes_session.h"
#include "tests/notes/test_databases.h"
#include "tests/support/notes_fixture.h"
#include "tests/support/program_run.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <gtest/gtest.h>

namespace {

using SplitRun = ProgramRun;

SplitRun RunSplit(const QStringList& args) { return RunProgram(QStringLiteral(QUENDRA_SPLIT), args); }

// Each test gets a database with three folders and views, which the program shows as six tree
// items: the title as root, the inbox, an added "Folders" node, "Projects", "2020" and "Reports".
class TreeCommand : public NotesTest {
 protected:
  void SetUp() override {
    // The base set-up goes first because the next call needs its session and temporary folder.
    NotesTest::SetUp();
    MakeDatabase(Session(), Path("mail.nsf"), QString::fromUtf8("Mäil"),
                 {SystemFolder("($Inbox)"), UserFolder("Projects\\2020"), UserView("Reports")});
  }
};

// Compares the whole output, so indentation, order and spacing are all fixed. Each level adds two
// spaces, and the root line ends after its brackets because its path is empty.
TEST_F(TreeCommand, PrintsTheTreeAsText) {
  const SplitRun run = RunSplit({"--tree", Path("mail.nsf")});
  ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
  EXPECT_EQ(run.out.toStdString(),
            "Mäil  [image 0, data 50]\n"
            "  ($Inbox)  [image 3, data 0]  ($Inbox)\n"
            "  Folders  [image 13, data 12]  Folders\n"
            "    Projects  [image 13, data 12]  Folders<<NSFFOLDER>>Projects\n"
            "      2020  [image 13, data 0]  Folders<<NSFFOLDER>>Projects<<NSFFOLDER>>2020\n"
            "  Reports  [image 13, data 0]  Reports\n");
  EXPECT_TRUE(run.err.isEmpty());
}

TEST_F(TreeCommand, PrintsTheTreeAsJson) {
  const SplitRun run = RunSplit({"--tree", Path("mail.nsf"), "--json"});
  ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
  const QJsonArray items = QJsonDocument::fromJson(run.out.toUtf8()).array();
  ASSERT_EQ(items.size(), 6);
  // Items come parent first, then children: 0 is the root, 1 the inbox, 2 "Folders", 3 "Projects"
  // and 4 "2020", hence depth 3.
  const QJsonObject year = items[4].toObject();
  EXPECT_EQ(year["depth"].toInt(), 3);
  EXPECT_EQ(year["text"].toString(), "2020");
  EXPECT_EQ(year["image"].toInt(), 13);
  EXPECT_EQ(year["itemData"].toInt(), 0);
  EXPECT_EQ(year["path"].toString(), "Folders<<NSFFOLDER>>Projects<<NSFFOLDER>>2020");
}

TEST_F(TreeCommand, UnusableSourcesGiveTheManagersMessage) {
  // This one is a real database; its empty title alone sets it apart from the usable one and gets
  // it refused.
  MakeDatabase(Session(), Path("untitled.nsf"), "");
  QFile foreign(Path("foreign.nsf"));
  ASSERT_TRUE(foreign.open(QIODevice::WriteOnly));
  foreign.write("plain text");
  foreign.close();

  const struct {
    const char* file;
    QString message;
  } cases[] = {
      {"untitled.nsf", "\"" + Path("untitled.nsf") + "\" Incorrect File Format."},
      {"foreign.nsf", NotesErrorText(LNERR_NOT_A_DATABASE)},
      {"missing.nsf", NotesErrorText(LNERR_FILE_NOT_FOUND)},
  };
  for (const auto& c : cases) {
    const SplitRun run = RunSplit({"--tree", Path(c.file)});
    EXPECT_EQ(run.exitCode, 1) << c.file;
    EXPECT_EQ(run.err, c.message + "\n") << c.file;
    EXPECT_TRUE(run.out.isEmpty()) << c.file;
  }
}

// The named files are never created. A missing file gives exit code 1 in the test above, so code 2
// here shows that the words are judged before a source is opened.
TEST_F(TreeCommand, UsageErrors) {
  for (const QStringList& args : {QStringList{}, QStringList{"--tree"}, QStringList{"--tree", "a.nsf", "b.nsf"},
                                  QStringList{"--tree", "a.nsf", "--xml"}, QStringList{"--bogus"}}) {
    const SplitRun run = RunSplit(args);
    EXPECT_EQ(run.exitCode, 2) << args.join(' ').toStdString();
    EXPECT_FALSE(run.err.isEmpty());
    EXPECT_TRUE(run.out.isEmpty());
  }
}

}  // namespace
