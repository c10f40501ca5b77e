#include "platform/os/programstart.h"

#include "tests/launcher/standinrecord.h"
#include "tests/support/scoped_env.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

TEST(ProgramStart, StartsInTheGivenFolderWithoutArgumentsAndLeavesOursAlone) {
  QTemporaryDir dir;
  ASSERT_TRUE(QDir(dir.path()).mkdir("work"));
  // Resolved first, since the temporary folder may be reached through a symbolic link.
  const QString work = QDir(dir.filePath("work")).canonicalPath();
  const QString record = dir.filePath("record");
  // Must be set before the start, because the child gets its environment from this process.
  const ScopedEnv recordFile("VQ_STANDIN_RECORD", record.toUtf8());
  const QString before = QDir::currentPath();

  ASSERT_TRUE(vq::os::startProgram(VQ_STANDIN_MANAGER, work + "/"));
  const std::optional<StandInRecord> started = waitForStandInRecord(record);
  ASSERT_TRUE(started);
  EXPECT_EQ(started->workingDirectory, work);
  EXPECT_EQ(started->argumentCount, 0);
  EXPECT_EQ(QDir::currentPath(), before);

  // Without this the second wait could return the record of the first start.
  QFile::remove(record);
  // An empty folder means that the child inherits ours.
  ASSERT_TRUE(vq::os::startProgram(VQ_STANDIN_MANAGER, QString()));
  const std::optional<StandInRecord> inherited = waitForStandInRecord(record);
  ASSERT_TRUE(inherited);
  EXPECT_EQ(inherited->workingDirectory, QDir(before).canonicalPath());
}

TEST(ProgramStart, MissingProgramIsReported) {
  QTemporaryDir dir;
  EXPECT_FALSE(vq::os::startProgram(dir.filePath("no-such-program"), dir.path()));
}

}  // namespace
