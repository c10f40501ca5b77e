/*
 * Checks that one holder at a time gets a named mutex and that it becomes free when the holder
 * ends, whether by destructor or by a kill. Two tests fork real child processes, as a crash and an
 * inherited lock cannot be shown within one process. The lock files go to a temporary runtime
 * folder, except in the test that removes that setting.
 */
#include "platform/os/singleinstancemutex.h"

#include "tests/support/scoped_env.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QUuid>

#include <gtest/gtest.h>
#include <csignal>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

using vq::os::SingleInstanceMutex;

namespace {

class SingleInstanceMutexTest : public ::testing::Test {
 protected:
  // Declared ahead of runtimeDir_, which takes its path from here.
  QTemporaryDir runtime_;
  ScopedEnv runtimeDir_{"XDG_RUNTIME_DIR", runtime_.path().toUtf8()};
  // The random part keeps test runs apart, which matters most where the lock file lies in the
  // shared /tmp.
  const QString name_ = "VELMORA_QUENDRA-" + QUuid::createUuid().toString(QUuid::WithoutBraces);
};

TEST_F(SingleInstanceMutexTest, SecondHolderIsRefusedUntilTheFirstIsGone) {
  {
    const SingleInstanceMutex first(name_);
    EXPECT_TRUE(first.isHeld());
    EXPECT_FALSE(first.alreadyExists());
    // A second object is refused even within the same process.
    const SingleInstanceMutex second(name_);
    EXPECT_TRUE(second.alreadyExists());
    EXPECT_FALSE(second.isHeld());
    const SingleInstanceMutex other(name_ + "-other");
    EXPECT_TRUE(other.isHeld()) << "names are independent";
  }
  const SingleInstanceMutex again(name_);
  EXPECT_TRUE(again.isHeld());
  EXPECT_TRUE(SingleInstanceMutex::lockFilePath(name_).startsWith(runtime_.path() + "/"));
}

TEST_F(SingleInstanceMutexTest, CrashedHolderLeavesNoStaleMutex) {
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // SIGKILL runs no destructor, so the system alone has to free the mutex. The choice of signal
    // tells the parent whether the child held it: SIGKILL for yes, SIGTERM for no.
    const SingleInstanceMutex held(name_);
    ::raise(held.isHeld() ? SIGKILL : SIGTERM);
    ::_exit(1);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status));
  ASSERT_EQ(WTERMSIG(status), SIGKILL) << "the child held the mutex when it died";
  // The file outlives its holder, so its existence says nothing about whether the mutex is held.
  EXPECT_TRUE(QFile::exists(SingleInstanceMutex::lockFilePath(name_)));
  const SingleInstanceMutex after(name_);
  EXPECT_TRUE(after.isHeld());
}

TEST_F(SingleInstanceMutexTest, ProgramsStartedByTheHolderDoNotKeepIt) {
  // On the heap so that the mutex can be released in mid-test.
  auto first = std::make_unique<SingleInstanceMutex>(name_);
  ASSERT_TRUE(first->isHeld());
  // The pipe closes when the child has replaced itself with the program.
  int execed[2];
  ASSERT_EQ(::pipe2(execed, O_CLOEXEC), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::execl("/bin/sleep", "sleep", "30", static_cast<char*>(nullptr));
    ::_exit(127);
  }
  ::close(execed[1]);
  char byte = 0;
  // Returns 0 once no write end is open. The parent has closed its own above, or this would wait
  // forever; the child's closes at the exec.
  ASSERT_EQ(::read(execed[0], &byte, 1), 0);
  ::close(execed[0]);
  // sleep is still running here, so the next holder succeeds only if the started program took no
  // share in the mutex.
  first.reset();
  const SingleInstanceMutex next(name_);
  EXPECT_TRUE(next.isHeld());
  ::kill(child, SIGKILL);
  ::waitpid(child, nullptr, 0);
}

TEST_F(SingleInstanceMutexTest, WithoutRuntimeFolderUsesAPrivateFolderInTmp) {
  const ScopedEnv noRuntime("XDG_RUNTIME_DIR", std::nullopt);
  const SingleInstanceMutex held(name_);
  EXPECT_TRUE(held.isHeld());
  const QString file = SingleInstanceMutex::lockFilePath(name_);
  EXPECT_EQ(QFileInfo(file).absolutePath(), QString("/tmp/VelmoraQuendra-%1").arg(::getuid()));
  // The mask covers the group bits (0x0070) and those of others (0x0007).
  EXPECT_EQ(QFileInfo(QFileInfo(file).absolutePath()).permissions() & 0x0077, 0)
      << "only the owner may enter the folder";
  // This file lies outside runtime_, so nothing else would remove it.
  QFile::remove(file);
}

}  // namespace
