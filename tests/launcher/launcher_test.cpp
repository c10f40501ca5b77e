// Runs copies of the real launcher beside a stand-in manager, against temporary hives, from
// a current directory of its own, and checks what the launcher showed and started.
#include "launcher/notesdirectory.h"
#include "launcher/velmoraquendraapp.h"
#include "tests/launcher/standinrecord.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace {

// The raw strings keep \n and \r as backslash and letter, not as control characters, so the whole
// message box stays on one line and can be compared with a single line of the launcher's output.
const QString kNotesMissingLine = QString::fromUtf8(
    R"(vq-message-box icon=warning buttons=ok caption="VelmoraQuendra" text="Lotus Notes is not )"
    R"(installed in your system or maybe not configured properly. \n\r\n\rPlease Installed Lotus )"
    R"(Note and configure it properly, and then install the software")");
const QString kManagerMissingLine = QString::fromUtf8(
    R"(vq-message-box icon=warning buttons=ok caption="VelmoraQuendra" text="Can not find )"
    R"(\"VelmoraQuendraManager\". Please reinstall the software")");

struct LauncherRun {
  QStringList messages;                  // the message boxes shown, one line each
  std::optional<StandInRecord> manager;  // how the manager was started, if it was
  int exitCode = -1;
  QString errorText;  // stderr without the message-box lines
};

class LauncherTest : public ::testing::Test {
 protected:
  // Each test gets its own copies of both programs in one folder, so a test can move or rename
  // them without touching the built ones.
  void SetUp() override {
    ASSERT_TRUE(root_.isValid());
    QDir root(root_.path());
    for (const char* dir : {"app", "registry", "elsewhere", "notesA", "notesB", "notesC"}) {
      ASSERT_TRUE(root.mkdir(dir));
    }
    ASSERT_TRUE(QFile::copy(VQ_LAUNCHER, path("app/VelmoraQuendra")));
    ASSERT_TRUE(QFile::copy(VQ_STANDIN_MANAGER, path("app/VelmoraQuendraManager")));
  }

  QString path(const QString& relative) const {
    return QDir(root_.path()).canonicalPath() + u'/' + relative;
  }

  // Writes the machine hive: values of "Path" by index into the Notes keys,
  // spelt out here so that a misspelt key in the launcher shows.
  void registerNotes(const std::map<int, QString>& paths) {
    static const char* const kKeys[] = {R"(SOFTWARE\Lotus\Notes)", R"(SOFTWARE\Wow6432Node\Lotus\Notes)",
                                        R"(SOFTWARE\Wow3264Node\Lotus\Notes)"};
    QByteArray text;
    for (const auto& [key, value] : paths) {
      text += QByteArray("[") + kKeys[key] + "]\nPath=" + value.toUtf8() + '\n';
    }
    QFile hive(path("registry/HKEY_LOCAL_MACHINE.ini"));
    // Opening with WriteOnly truncates the file, so keys from the previous case are gone; an empty
    // map leaves an empty hive.
    ASSERT_TRUE(hive.open(QIODevice::WriteOnly));
    hive.write(text);
  }

  LauncherRun runLauncher(const QStringList& arguments = {}) {
    QProcess launcher;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("VQ_AUTOTEST_MESSAGES", "1");
    env.insert("VQ_REGISTRY_DIR", path("registry"));
    env.insert("VQ_STANDIN_RECORD", path("record"));
    launcher.setProcessEnvironment(env);
    launcher.setWorkingDirectory(path("elsewhere"));
    launcher.start(path("app/VelmoraQuendra"), arguments);
    LauncherRun run;
    if (!launcher.waitForFinished(60000)) {
      launcher.kill();
      launcher.waitForFinished();
      ADD_FAILURE() << "the launcher did not end";
      return run;
    }
    EXPECT_EQ(launcher.exitStatus(), QProcess::NormalExit);
    run.exitCode = launcher.exitCode();
    const QStringList lines = QString::fromUtf8(launcher.readAllStandardError()).split(u'\n');
    for (const QString& line : lines) {
      if (line.startsWith("vq-message-box ")) run.messages << line;
      else if (!line.startsWith("QStandardPaths:"))
        run.errorText += line + u'\n';
    }
    // The launcher has ended, so a manager it started is already running: give it a moment
    // to record itself when no message says it was never started.
    run.manager = waitForStandInRecord(path("record"), run.messages.isEmpty() ? 10000 : 500);
    return run;
  }

  QTemporaryDir root_;
};

TEST_F(LauncherTest, LooksUpTheNotesDirectoryKeyByKey) {
  const QString longDir = path(QString());
  const QString dir129 = longDir + QString(129 - longDir.size(), u'n');  // 129 code units
  ASSERT_TRUE(QDir().mkdir(dir129));
  struct Case {
    const char* name;
    std::map<int, QString> paths;
    QString startedIn;  // empty: the not-installed message instead
  };
  const std::vector<Case> cases = {
      {"spaces trimmed, trailing slash kept", {{0, "  " + path("notesA/") + "  "}}, path("notesA")},
      {"first key wins", {{0, path("notesA")}, {1, path("notesB")}}, path("notesA")},
      {"relative name falls through", {{0, "notes"}, {1, path("notesB")}}, path("notesB")},
      {"relative path falls through", {{0, "notes/x"}, {2, path("notesC")}}, path("notesC")},
      {"root and blanks fall through", {{0, "/"}, {1, "   "}, {2, path("notesC")}}, path("notesC")},
      {"nothing accepted", {{0, "notes/x"}, {1, "/"}, {2, "    "}}, QString()},
      {"no Notes key", {}, QString()},
      {"129 code units fit the buffer", {{0, dir129}}, dir129},
      {"130 code units count as absent", {{0, dir129 + "/"}, {1, path("notesB")}}, path("notesB")},
      {"130 code units alone", {{0, dir129 + "/"}}, QString()},
      {"a directory that cannot be entered", {{0, "/nonexistent/notes"}}, path("elsewhere")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QFile::remove(path("record"));
    registerNotes(c.paths);
    const LauncherRun run = runLauncher();
    if (c.startedIn.isEmpty()) {
      EXPECT_EQ(run.messages, QStringList{kNotesMissingLine});
      EXPECT_FALSE(run.manager) << "no manager is started";
      // Where the value is read and how to set it, and a failed exit.
      EXPECT_EQ(run.exitCode, 1);
      const QString hive = path("registry/HKEY_LOCAL_MACHINE.ini");
      EXPECT_TRUE(run.errorText.contains(
          QStringLiteral("\"Path\" of [SOFTWARE\\Lotus\\Notes] in the machine hive ") + hive))
          << run.errorText.toStdString();
      EXPECT_TRUE(run.errorText.contains(
          QStringLiteral("vq-reg add HKLM \"SOFTWARE\\Lotus\\Notes\" Path ")))
          << run.errorText.toStdString();
    } else {
      EXPECT_EQ(run.messages, QStringList{});
      EXPECT_EQ(run.exitCode, 0);
      ASSERT_TRUE(run.manager);
      EXPECT_EQ(run.manager->workingDirectory, c.startedIn);
      EXPECT_EQ(run.manager->argumentCount, 0);
    }
  }
}

// The manager speaks the language the launcher was asked for; without one it gets no argument.
TEST_F(LauncherTest, LanguageAskedOfTheLauncherIsAskedOfTheManager) {
  registerNotes({{0, path("notesA")}});
  const std::pair<QStringList, QStringList> cases[] = {
      {{"--lang", "de"}, {"--lang", "de"}}, {{"--lang=en"}, {"--lang", "en"}}, {{}, {}}};
  for (const auto& [given, passed] : cases) {
    SCOPED_TRACE(given.join(u' ').toStdString());
    QFile::remove(path("record"));
    const LauncherRun run = runLauncher(given);
    EXPECT_EQ(run.exitCode, 0);
    ASSERT_TRUE(run.manager);
    EXPECT_EQ(run.manager->arguments, passed);
    EXPECT_EQ(run.manager->workingDirectory, path("notesA"));
  }
}

// Only the message: with the registry empty, a lookup would have shown a second one.
TEST_F(LauncherTest, ManagerIsLookedForBesideTheLauncherNotInTheCurrentDirectory) {
  ASSERT_TRUE(QFile::rename(path("app/VelmoraQuendraManager"), path("elsewhere/VelmoraQuendraManager")));
  const LauncherRun run = runLauncher();
  EXPECT_EQ(run.messages, QStringList{kManagerMissingLine});
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_FALSE(run.manager);
}

// In the root folder the directory part is already "/", so joining it with another slash would
// give "//VelmoraQuendraManager".
TEST(LauncherPaths, ManagerLiesBesideTheLauncherEvenInTheRootFolder) {
  EXPECT_EQ(CVelmoraQuendraApp::ManagerPath("/opt/vq/VelmoraQuendra"), "/opt/vq/VelmoraQuendraManager");
  EXPECT_EQ(CVelmoraQuendraApp::ManagerPath("/VelmoraQuendra"), "/VelmoraQuendraManager");
}

// An empty result means refused. Trimming comes before the root check, so "  /  " is refused like
// "/", while "//" passes because only a single slash counts as the root. Blanks inside a path are
// kept.
TEST(LauncherPaths, NotesPathIsTrimmedAndMustBeAbsoluteButNotTheRoot) {
  const std::pair<const char*, const char*> cases[] = {
      {"  /opt/notes/  ", "/opt/notes/"},
      {"\t/opt/Lotus Notes\r\n", "/opt/Lotus Notes"},
      {"//", "//"},
      {"/", ""},
      {"  /  ", ""},
      {"notes", ""},
      {"notes/x", ""},
      {"   ", ""},
      {"", ""},
  };
  for (const auto& [value, accepted] : cases) {
    EXPECT_EQ(AcceptNotesPath(value), accepted) << '"' << value << '"';
  }
}

}  // namespace
