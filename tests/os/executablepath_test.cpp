/*
 * Checks how paths are split into folder and file name, first on fixed strings and then on the
 * running test program itself.
 */
#include "platform/os/executablepath.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

TEST(ExecutablePath, DirectoryIsCutBeforeTheLastSlashWithoutTrailingSlashes) {
  const std::pair<const char*, const char*> cases[] = {
      {"/opt/vq/VelmoraQuendra", "/opt/vq"},
      {"/opt/vq//VelmoraQuendra", "/opt/vq"},
      {"/VelmoraQuendra", ""},  // a program in the root folder
      {"VelmoraQuendra", ""},
  };
  for (const auto& [path, directory] : cases) {
    EXPECT_EQ(vq::os::directoryOfFile(path), directory) << path;
  }
}

TEST(ExecutablePath, NamesTheRunningProgram) {
  // Holds only while the test binary is called os_tests and lies in VQ_TESTS_DIR.
  EXPECT_EQ(QFileInfo(vq::os::executablePath()).fileName(), "os_tests");
  EXPECT_EQ(vq::os::executableDirectory(), QDir(VQ_TESTS_DIR).canonicalPath());
  EXPECT_EQ(vq::os::fileNameWithoutExtension("/a.b/VelmoraQuendra"), "VelmoraQuendra");
  // The extension is looked for in the file name alone; the dot in the folder a.b cuts nothing.
  EXPECT_EQ(vq::os::fileNameWithoutExtension("/a.b/VelmoraQuendra.exe"), "VelmoraQuendra");
}

}  // namespace
