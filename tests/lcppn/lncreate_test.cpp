// Where a new database cannot be made, the reason given is the real one: a
// folder of the path that is a file, a path longer than the system allows, a
// read-only file system. None is a "journal present". Where the file system
// cannot link a second name, an existing file is still never replaced.
#include "platform/lcppn/lncreate.h"
#include "tests/lcppn/lntestsupport.h"

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <string>

namespace {

using LcppnCreateTest = LcppnTest;

int NoLink(const char*, const char*) {
  errno = EOPNOTSUPP;
  return -1;
}

int NoRenameNoReplace(const char*, const char*) {
  errno = ENOSYS;
  return -1;
}

TEST_F(LcppnCreateTest, APathThatCannotTakeAFileSaysWhy) {
  WriteFileBytes(Path("plain"), "not a folder");
  const std::string tooLong = Path(std::string(300, 'x') + ".nsf");
  const struct {
    std::string path;
    LNSTATUS expected;
  } cases[] = {
      {Path("plain/mail.nsf"), LNERR_NOT_A_DIRECTORY},
      {tooLong, LNERR_NAME_TOO_LONG},
      {Path("missing/mail.nsf"), LNERR_DIRECTORY_NOT_FOUND},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    LNDatabase made;
    EXPECT_EQ(session_.CreateDatabase(c.path, "Mail", &made), c.expected);
    char text[256];
    LNGetErrorMessageText(c.expected, text, sizeof text);
    EXPECT_EQ(std::string(text).find("journal"), std::string::npos) << text;
  }
}

// A folder that cannot be entered says so, whoever runs the test (root reaches it as nobody).
TEST_F(LcppnCreateTest, AFolderThatCannotBeEnteredSaysSo) {
  const std::string closed = Path("closed");
  std::filesystem::create_directories(closed);
  ASSERT_EQ(::chmod(closed.c_str(), 0), 0);
  ASSERT_EQ(::chmod(dir_.c_str(), 0755), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(2);
    LNDatabase made;
    const LNSTATUS status = session_.CreateDatabase(closed + "/mail.nsf", "Mail", &made);
    ::_exit(status == LNERR_FOLDER_DENIED ? 0 : 1);
  }
  int wstatus = 0;
  ASSERT_EQ(::waitpid(child, &wstatus, 0), child);
  ::chmod(closed.c_str(), 0755);
  ASSERT_TRUE(WIFEXITED(wstatus));
  EXPECT_EQ(WEXITSTATUS(wstatus), 0) << "not LNERR_FOLDER_DENIED";
  char text[256];
  LNGetErrorMessageText(LNERR_FOLDER_DENIED, text, sizeof text);
  EXPECT_EQ(std::string(text), "The folder cannot be entered: access is denied");
}

TEST_F(LcppnCreateTest, WithoutHardLinksAnExistingFileIsNeverReplaced) {
  for (const LNPlaceCall renameNoReplace : {LNPlaceCall{nullptr}, &NoRenameNoReplace}) {
    LNSetPlaceCallsForTest(&NoLink, renameNoReplace);
    const std::string path = Path("mail.nsf");
    std::filesystem::remove(path);
    {
      LNDatabase made;
      ASSERT_EQ(session_.CreateDatabase(path, "Mail", &made), LNNOERROR);
      EXPECT_EQ(made.GetTitle(), LNString("Mail"));
      made.Close();
    }
    WriteFileBytes(Path("taken.nsf"), "someone else's");
    LNDatabase second;
    EXPECT_EQ(session_.CreateDatabase(Path("taken.nsf"), "Mail", &second), LNERR_FILE_EXISTS);
    EXPECT_EQ(ReadFileBytes(Path("taken.nsf")), "someone else's");
    for (const auto& entry : std::filesystem::directory_iterator(dir_)) {
      const std::string name = entry.path().filename().string();
      EXPECT_TRUE(name == "mail.nsf" || name == "taken.nsf") << name << " left behind";
    }
    std::filesystem::remove(Path("taken.nsf"));
  }
  LNSetPlaceCallsForTest(nullptr, nullptr);
}

}  // namespace
