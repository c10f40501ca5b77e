// quendra-split killed at chosen system calls of its writes (strace's fault
// injection): a kill at a commit's journal truncation, at the link that puts a
// new target in place, at a write (pwrite64) or at an fsync leaves targets that open,
// after `quendra-nsf recover` where a journal stayed beside one.
#include "tests/cli/split_test_support.h"

namespace {

// Kills the split program in the middle of its writes and checks that each file left in the target
// opens, at once or after a recover. The presence of strace is asked once per process and kept in
// a static, and the test is skipped without it. One generated source serves all kills, while each
// kill gets its own target folder, so what one leaves behind cannot affect the next. The final
// count makes sure that the recover path was really taken at least once.
bool HaveStrace() {
  static const bool have =
      RunProgram(QStringLiteral("strace"), {QStringLiteral("-V")}).exitCode == 0;
  return have;
}

TEST_F(SplitProgramTest, EveryTargetOfARunKilledAtASystemCallOpensAfterRecover) {
  if (!HaveStrace()) GTEST_SKIP() << "no strace here";
  const QString source = Path(QStringLiteral("mail.nsf"));
  const ProgramRun made = RunProgram(
      QStringLiteral(QUENDRA_NSF),
      {QStringLiteral("generate"), source, QStringLiteral("--docs"), QStringLiteral("600"),
       QStringLiteral("--seed"), QStringLiteral("1"), QStringLiteral("--folders"),
       QStringLiteral("6"), QStringLiteral("--body-bytes"), QStringLiteral("600"),
       QStringLiteral("--attachment-bytes"), QStringLiteral("3000")});
  ASSERT_EQ(made.exitCode, 0) << made.err.toStdString();
  const struct {
    const char* call;
    int when;
  } kills[] = {
      {"ftruncate", 2},  {"ftruncate", 5},  {"ftruncate", 9}, {"link", 2},
      {"pwrite64", 300}, {"pwrite64", 900}, {"fsync", 1},
  };
  int recovered = 0;
  for (const auto& kill : kills) {
    // "ftruncate:2" stands for the second ftruncate. The folder name takes "-" for the colon,
    // giving out-ftruncate-2, because the split changes a target folder name with a colon and the
    // files would then lie elsewhere.
    const QString where = QStringLiteral("%1:%2").arg(QLatin1String(kill.call)).arg(kill.when);
    SCOPED_TRACE(where.toStdString());
    const QString target = Path(QStringLiteral("out-") + QString(where).replace(u':', u'-'));
    // The exit code is ignored on purpose, since the split is expected to die here.
    RunProgram(
        QStringLiteral("strace"),
        {QStringLiteral("-f"), QStringLiteral("-qq"), QStringLiteral("-o"),
         QStringLiteral("/dev/null"), QStringLiteral("-e"),
         QStringLiteral("trace=") + QLatin1String(kill.call), QStringLiteral("-e"),
         QStringLiteral("inject=%1:signal=KILL:when=%2")
             .arg(QLatin1String(kill.call))
             .arg(kill.when),
         QStringLiteral(QUENDRA_SPLIT), source, target, QStringLiteral("--by"),
         QStringLiteral("date"), QStringLiteral("--range"), QStringLiteral("2000-01-01:2015-12-31"),
         QStringLiteral("--range"), QStringLiteral("2016-01-01:2030-12-31"),
         QStringLiteral("--file-per-range"), QStringLiteral("--quiet")});
    for (const QString& name : NsfFiles(target)) {
      const QString path = target + u'/' + name;
      // Called before and after recover, so the same command that refused the file must then
      // accept it.
      auto info = [&] {
        return RunProgram(QStringLiteral(QUENDRA_NSF), {QStringLiteral("info"), path}).exitCode;
      };
      if (info() == 0) continue;
      // Recovery needs the journal, so a file that neither opens nor has one ends the test.
      ASSERT_TRUE(QFileInfo::exists(path + QStringLiteral("-journal"))) << name.toStdString();
      const ProgramRun recover =
          RunProgram(QStringLiteral(QUENDRA_NSF), {QStringLiteral("recover"), path});
      EXPECT_EQ(recover.exitCode, 0) << name.toStdString() << ": " << recover.err.toStdString();
      EXPECT_TRUE(recover.out.startsWith(QStringLiteral("Recovered ")))
          << recover.out.toStdString();
      EXPECT_EQ(info(), 0) << name.toStdString();
      ++recovered;
    }
  }
  EXPECT_GT(recovered, 0) << "no kill left a journal to recover";
}

}  // namespace
