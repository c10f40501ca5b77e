// What quendra-split writes for its user: the --json and --report files,
// checked before anything is made (the two paths against each other, a
// folder, a missing folder, links to folders the run will make), written also
// when a stop signal comes at any moment; and names printed as text, without
// the control characters a source may hold.
#include "tests/cli/split_test_support.h"

#include <QFileInfo>
#include <QProcess>
#include <QThread>

#include <signal.h>

#include <algorithm>

namespace {

const QByteArray kMail = R"json({"title": "Mail", "views": [ {"name": "Inbox", "folder": true} ],
  "documents": [ {"id": "d1", "folders": ["Inbox"]}, {"id": "d2", "folders": ["Inbox"]} ] })json";

// A link to the target folder, which the run makes only after its checks: followed where
// it leads (found by an attack: the JSON took the place of the run's target, exit 0).
TEST_F(SplitProgramTest, AnOutputPathThroughALinkToAFolderNotMadeYetIsRefused) {
  const QString source = Build(QStringLiteral("mail.nsf"), kMail);
  const QString target = Path(QStringLiteral("real"));
  const QString link = Path(QStringLiteral("outlink"));
  ASSERT_TRUE(QFile::link(target, link));
  const QString targetName = QStringLiteral(
      "\"%1\" lies in the target folder under a name a target file may take: choose another file.");
  const QString journal = QStringLiteral("\"%1\" is a database's journal: choose another file.");
  const struct {
    const char* option;
    QString path;
    QString message;
  } cases[] = {
      {"--json", link + QStringLiteral("/mail.nsf"), targetName},
      {"--report", link + QStringLiteral("/mail.nsf-journal"), journal},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.option);
    const ProgramRun run =
        RunSplitProgram({source, target, QStringLiteral("--by"), QStringLiteral("single"),
                         QStringLiteral("--quiet"), QLatin1String(c.option), c.path});
    EXPECT_EQ(run.exitCode, 1) << run.err.toStdString();
    EXPECT_EQ(run.err, c.message.arg(c.path) + u'\n');
    EXPECT_FALSE(QFileInfo::exists(target)) << "something was made";
  }
}

TEST_F(SplitProgramTest, BothOutputPathsAreCheckedBeforeAnythingIsMade) {
  const QString source = Build(QStringLiteral("mail.nsf"), kMail);
  const QString target = Path(QStringLiteral("out"));
  const QString same = Path(QStringLiteral("run.out"));
  ASSERT_TRUE(QFile::link(same, Path(QStringLiteral("alias.out"))));
  const struct {
    QStringList outputs;
    QString message;
  } cases[] = {
      {{"--json", same, "--report", same},
       QStringLiteral("\"%1\" is given for both --json and --report: choose another file.")
           .arg(same)},
      {{"--json", same, "--report", Path(QStringLiteral("alias.out"))},
       QStringLiteral("\"%1\" is given for both --json and --report: choose another file.")
           .arg(Path(QStringLiteral("alias.out")))},
      {{"--json", target},
       QStringLiteral("\"%1\" is the target folder: choose another file.").arg(target)},
      {{"--report", target + QStringLiteral("/")},
       QStringLiteral("\"%1\" is the target folder: choose another file.").arg(target + u'/')},
      {{"--json", Path(QStringLiteral("missing/run.json"))},
       QStringLiteral("The folder of \"%1\" does not exist: choose another file.")
           .arg(Path(QStringLiteral("missing/run.json")))},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.outputs.join(u' ').toStdString());
    const ProgramRun run = RunSplitProgram(
        QStringList{source, target, QStringLiteral("--by"), QStringLiteral("single")} + c.outputs);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err, c.message + u'\n');
    EXPECT_FALSE(QFileInfo::exists(target)) << "something was made";
    EXPECT_FALSE(QFileInfo::exists(same));
  }
  // Into the target folder the run makes: allowed.
  const ProgramRun run = RunSplitProgram(
      {source, target, QStringLiteral("--by"), QStringLiteral("single"), QStringLiteral("--quiet"),
       QStringLiteral("--json"), target + QStringLiteral("/run.json")});
  EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
  EXPECT_EQ(ReadSplitRows(target + QStringLiteral("/run.json")).size(), 1);
}

bool HasControlCharacter(const QString& text) {
  return std::any_of(text.begin(), text.end(),
                     [](QChar c) { return c != u'\n' && c.category() == QChar::Other_Control; });
}

// A title or folder name holding escape sequences reaches the terminal without them; the
// JSON keeps every name as the file has it.
TEST_F(SplitProgramTest, NamesPrintedAsTextHaveNoControlCharacters) {
  const QString source =
      Build(QStringLiteral("mail.nsf"), R"json({"title": "Mail\u001b]0;owned\u0007",
    "views": [ {"name": "In\u001b[2Jbox\u009b", "folder": true} ],
    "documents": [ {"id": "d1", "folders": ["In\u001b[2Jbox\u009b"]} ] })json");
  const ProgramRun tree = RunSplitProgram({QStringLiteral("--tree"), source});
  ASSERT_EQ(tree.exitCode, 0) << tree.err.toStdString();
  EXPECT_FALSE(HasControlCharacter(tree.out)) << tree.out.toStdString();
  EXPECT_TRUE(tree.out.contains(QStringLiteral("In[2Jbox"))) << tree.out.toStdString();
  const ProgramRun json =
      RunSplitProgram({QStringLiteral("--tree"), source, QStringLiteral("--json")});
  EXPECT_TRUE(json.out.contains(QStringLiteral("In\\u001b[2Jbox"))) << json.out.toStdString();

  const ProgramRun run = RunSplitProgram(
      {source, Path(QStringLiteral("out")), QStringLiteral("--by"), QStringLiteral("multiple")});
  ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
  EXPECT_FALSE(HasControlCharacter(run.out)) << run.out.toStdString();
  EXPECT_FALSE(HasControlCharacter(run.err)) << run.err.toStdString();
  EXPECT_TRUE(run.out.contains(QStringLiteral("In[2Jbox"))) << run.out.toStdString();
}

// With --lang de the table, the end, the report and a refusal of the arguments are German;
// the JSON keeps its English keys and values.
TEST_F(SplitProgramTest, GermanIsSpokenButTheJsonStaysEnglish) {
  const QString source = Build(QStringLiteral("mail.nsf"), kMail);
  const QString json = Path(QStringLiteral("rows.json"));
  const QString report = Path(QStringLiteral("report.html"));
  const ProgramRun run = RunSplitProgram({QStringLiteral("--lang"), QStringLiteral("de"), source,
                                          Path(QStringLiteral("out")), QStringLiteral("--by"),
                                          QStringLiteral("multiple"), QStringLiteral("--json"),
                                          json, QStringLiteral("--report"), report});
  ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
  for (const char* text : {"Ordnername", "Verarbeitet", "Fehlgeschlagen", "Abgeschlossen",
                           "Vorgang erfolgreich abgeschlossen."})
    EXPECT_TRUE(run.out.contains(QString::fromUtf8(text))) << text << "\n" << run.out.toStdString();
  EXPECT_FALSE(run.out.contains(QStringLiteral("Completed"))) << run.out.toStdString();
  for (const StatusRowSeen& row : ReadSplitRows(json)) EXPECT_EQ(row.status, "Completed");
  QFile html(report);
  ASSERT_TRUE(html.open(QIODevice::ReadOnly));
  const QString page = QString::fromUtf8(html.readAll());
  for (const char* text : {"NSF-Datei geteilt am „", "Quell-NSF-Datei: „", "Erstellte Dateien",
                           "<strong>Ordnername</strong>", "Abgeschlossen"})
    EXPECT_TRUE(page.contains(QString::fromUtf8(text))) << text;

  // The plan's table too; its JSON keeps the English words.
  const QString planJson = Path(QStringLiteral("plan.json"));
  const ProgramRun plan = RunSplitProgram(
      {QStringLiteral("--lang=de"), source, Path(QStringLiteral("out3")), QStringLiteral("--by"),
       QStringLiteral("multiple"), QStringLiteral("--plan"), QStringLiteral("--json"), planJson});
  ASSERT_EQ(plan.exitCode, 0) << plan.err.toStdString();
  const QStringList planLines = plan.out.split(u'\n', Qt::SkipEmptyParts);
  ASSERT_FALSE(planLines.isEmpty());
  EXPECT_TRUE(planLines.first().startsWith(QStringLiteral("Datei "))) << plan.out.toStdString();
  EXPECT_TRUE(planLines.first().contains(QStringLiteral("Dokumente"))) << plan.out.toStdString();
  EXPECT_TRUE(planLines.contains(QStringLiteral("Dokumente in keiner Datei: 0")))
      << plan.out.toStdString();
  EXPECT_TRUE(planLines.last().contains(QStringLiteral(" Dateien, "))) << plan.out.toStdString();
  QFile planFile(planJson);
  ASSERT_TRUE(planFile.open(QIODevice::ReadOnly));
  EXPECT_TRUE(planFile.readAll().contains("\"notInAnyFile\""));

  const ProgramRun wrong =
      RunSplitProgram({QStringLiteral("--lang=de"), source, Path(QStringLiteral("out2")),
                       QStringLiteral("--by"), QStringLiteral("size")});
  EXPECT_NE(wrong.exitCode, 0);
  EXPECT_TRUE(wrong.err.contains(QStringLiteral("--by size braucht --limit")))
      << wrong.err.toStdString();
}

// Whether `pid` catches SIGTERM yet (its handlers are in place).
bool CatchesTerm(qint64 pid) {
  QFile status(QStringLiteral("/proc/%1/status").arg(pid));
  if (!status.open(QIODevice::ReadOnly)) return false;
  for (const QByteArray& line : status.readAll().split('\n')) {
    if (line.startsWith("SigCgt:"))
      return (line.mid(7).trimmed().toULongLong(nullptr, 16) >> (SIGTERM - 1)) & 1;
  }
  return false;
}

// A stop at any moment from the program's first instruction on ends the run with exit 3
// (or it had ended), never by the signal, and the JSON asked for is written: also when the
// stop came before the run.
TEST_F(SplitProgramTest, AStopAtAnyMomentWritesTheJson) {
  QByteArray docs;
  for (int i = 0; i < 200; ++i) {
    docs += QStringLiteral("%1{\"id\": \"d%2\", \"bodyBytes\": 4000, \"folders\": [\"Inbox\"]}")
                .arg(i == 0 ? QString() : QStringLiteral(","))
                .arg(i)
                .toUtf8();
  }
  const QString source =
      Build(QStringLiteral("mail.nsf"),
            R"json({"title": "Mail", "views": [ {"name": "Inbox", "folder": true} ],
    "documents": [)json" +
                docs + "] }");
  int stopped = 0;
  for (const int delayMs : {0, 0, 1, 2, 3, 5, 8, 12, 20, 30, 50, 80, 120}) {
    SCOPED_TRACE(delayMs);
    const QString target = Path(QStringLiteral("out%1").arg(delayMs));
    const QString json = Path(QStringLiteral("run.json"));
    QFile::remove(json);
    QProcess split;
    split.start(QStringLiteral(QUENDRA_SPLIT),
                {source, target, QStringLiteral("--by"), QStringLiteral("single"),
                 QStringLiteral("--quiet"), QStringLiteral("--json"), json});
    ASSERT_TRUE(split.waitForStarted());
    // From the first instruction on: the loader's own work before it has no handler to reach.
    while (split.state() == QProcess::Running && !CatchesTerm(split.processId()))
      QThread::usleep(100);
    QThread::usleep(static_cast<unsigned long>(delayMs) * 1000);
    ::kill(static_cast<pid_t>(split.processId()), SIGTERM);
    ASSERT_TRUE(split.waitForFinished(60000));
    ASSERT_EQ(split.exitStatus(), QProcess::NormalExit) << "ended by the signal";
    const int code = split.exitCode();
    EXPECT_TRUE(code == 3 || code == 0) << code << split.readAllStandardError().toStdString();
    if (code == 3) ++stopped;
    ASSERT_TRUE(QFileInfo::exists(json)) << "no JSON after exit " << code;
    QFile file(json);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(
        QJsonDocument::fromJson(file.readAll()).object().value(QStringLiteral("stopped")).toBool(),
        code == 3);
  }
  EXPECT_GT(stopped, 0);
}

}  // namespace
