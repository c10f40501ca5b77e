// A run stopped or killed part way leaves files that say so: the file being
// written is titled "... (incomplete)", the JSON and the report say
// "Stopped" of it; every file written whole has its own title.
#include "manager/notes/messages.h"
#include "tests/cli/signalled_split.h"
#include "tests/cli/split_test_support.h"
#include "tests/support/qstring_print.h"

#include <QJsonArray>

#include <csignal>

namespace {

QJsonObject ReadJson(const QString& path) {
  QFile file(path);
  EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
  return QJsonDocument::fromJson(file.readAll()).object();
}

class SplitStopTest : public SplitProgramTest {
 protected:
  void SetUp() override {
    SplitProgramTest::SetUp();
    Generate(QStringLiteral("mail.nsf"), 1500, 4, 20000);
  }

  QString Title(const QString& nsf) const {
    const ProgramRun info = RunProgram(QStringLiteral(QUENDRA_NSF),
                                       {QStringLiteral("info"), nsf, QStringLiteral("--json")});
    EXPECT_EQ(info.exitCode, 0) << nsf.toStdString() << ": " << info.err.toStdString();
    return QJsonDocument::fromJson(info.out.toUtf8())
        .object()
        .value(QStringLiteral("title"))
        .toString();
  }

  // Starts a size split into about ten parts and sends `signal` once the second part appears.
  int RunAndSignal(int signal, const QString& json) {
    const QString out = Path(QStringLiteral("out"));
    return ::RunAndSignal(
        {Path(QStringLiteral("mail.nsf")), out, QStringLiteral("--by"), QStringLiteral("size"),
         QStringLiteral("--limit"), TenthLimitOf(Path(QStringLiteral("mail.nsf"))),
         QStringLiteral("--json"), json},
        out, 2, signal);
  }
};

TEST_F(SplitStopTest, AStoppedRunTitlesTheFileItWasWritingIncomplete) {
  const QString json = Path(QStringLiteral("run.json"));
  ASSERT_EQ(RunAndSignal(SIGTERM, json), 3) << "stopped, not done";
  const QJsonObject result = ReadJson(json);
  EXPECT_TRUE(result[QStringLiteral("stopped")].toBool());
  const QJsonArray files = result[QStringLiteral("files")].toArray();
  ASSERT_GE(files.size(), 2);
  ASSERT_EQ(files.size(), NsfFiles(Path(QStringLiteral("out"))).size());
  for (qsizetype i = 0; i < files.size(); ++i) {
    const QJsonObject file = files[i].toObject();
    const bool last = i + 1 == files.size();
    const QString title = QStringLiteral("Mail of Anna Berg (part %1)").arg(i + 1) +
                          (last ? QStringLiteral(" (incomplete)") : QString());
    const QString path = file[QStringLiteral("path")].toString();
    EXPECT_EQ(file[QStringLiteral("title")].toString(), title);
    EXPECT_EQ(Title(path), title);
    EXPECT_EQ(file[QStringLiteral("status")].toString(),
              QString(last ? kFileStopped : kFileCompleted));
  }
}

TEST_F(SplitStopTest, AKilledRunLeavesItsLastFileTitledIncomplete) {
  ASSERT_EQ(RunAndSignal(SIGKILL, Path(QStringLiteral("run.json"))), -1);
  QStringList titles;
  for (const QString& name : NsfFiles(Path(QStringLiteral("out")))) {
    const QString path = Path(QStringLiteral("out/")) + name;
    // A kill mid-batch leaves a journal: rolled back first, as the kill test does.
    RunProgram(QStringLiteral(QUENDRA_NSF), {QStringLiteral("recover"), path});
    titles.append(Title(path));
  }
  ASSERT_GE(titles.size(), 2);
  EXPECT_EQ(titles.first(), QStringLiteral("Mail of Anna Berg (part 1)"));
  EXPECT_EQ(titles.last(),
            QStringLiteral("Mail of Anna Berg (part %1) (incomplete)").arg(titles.size()));
}

}  // namespace
