/*
 * Exercises RegistryKey on hive files in a temporary folder that VQ_REGISTRY_DIR points to, so the
 * user's real settings stay out of it. Tests write a hive as text, go through open or create, then
 * query or set values and compare the status, and where it matters the bytes of the file. The last
 * test checks the paths alone and needs no files.
 */
#include "platform/os/registrykey.h"

#include "tests/support/scoped_env.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <unistd.h>

#include <array>

using vq::os::RegistryKey;
using vq::os::RegistryRoot;
using vq::os::RegStatus;
using vq::os::registryHivePath;

namespace {

class RegistryKeyTest : public ::testing::Test {
 protected:
  // A failed ASSERT leaves only this helper, not the calling test. The text is on disk once `file`
  // is destroyed on return.
  void writeMachineHive(const QByteArray& text) {
    QFile file(dir_.filePath("HKEY_LOCAL_MACHINE.ini"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
  }

  // Has to stay ahead of registryDir_, which is initialized from its path. Destruction runs the
  // other way round, so the variable is restored before the folder goes.
  QTemporaryDir dir_;
  ScopedEnv registryDir_{"VQ_REGISTRY_DIR", dir_.path().toUtf8()};
};

TEST_F(RegistryKeyTest, OpensOnlyExistingKeys) {
  RegistryKey key;
  // No hive file exists yet, which counts as a missing key and not as an error of its own.
  EXPECT_EQ(key.open(RegistryRoot::LocalMachine, "SOFTWARE\\Lotus\\Notes", RegistryKey::Access::Read),
            RegStatus::NotFound);
  writeMachineHive("[SOFTWARE\\Lotus\\Notes]\nPath=/opt/notes\n");
  EXPECT_EQ(key.open(RegistryRoot::LocalMachine, "SOFTWARE\\Lotus", RegistryKey::Access::Read),
            RegStatus::NotFound);
  // Each root has its own file, so a key of the machine hive is not seen here.
  EXPECT_EQ(key.open(RegistryRoot::CurrentUser, "SOFTWARE\\Lotus\\Notes", RegistryKey::Access::Read),
            RegStatus::NotFound);
  EXPECT_EQ(key.open(RegistryRoot::LocalMachine, "SOFTWARE\\Lotus\\Notes", RegistryKey::Access::Read),
            RegStatus::Success);
  QString path;
  EXPECT_EQ(key.queryString("Path", &path), RegStatus::Success);
  EXPECT_EQ(path, "/opt/notes");
  EXPECT_EQ(key.queryString("Missing", &path), RegStatus::NotFound);
  key.close();
  // A closed key answers InvalidArgument, which keeps it apart from a value that is missing.
  EXPECT_EQ(key.queryString("Path", &path), RegStatus::InvalidArgument);
}

// 260 bytes hold 129 UTF-16 code units and the terminating zero.
TEST_F(RegistryKeyTest, QueryIntoBufferReportsMoreDataWhenTheTerminatorDoesNotFit) {
  const QString fits(129, u'x');
  const QString tooLong(130, u'x');
  writeMachineHive("[K]\nFits=" + fits.toUtf8() + "\nTooLong=" + tooLong.toUtf8() + "\n");
  RegistryKey key;
  ASSERT_EQ(key.open(RegistryRoot::LocalMachine, "K", RegistryKey::Access::Read), RegStatus::Success);

  // 130 units are 260 bytes: 129 characters and the terminator fill it exactly.
  std::array<char16_t, 130> buffer{};
  std::size_t size = 0;
  EXPECT_EQ(key.queryValue("Fits", std::as_writable_bytes(std::span(buffer)), &size),
            RegStatus::Success);
  EXPECT_EQ(size, 260u);
  EXPECT_EQ(QString::fromUtf16(buffer.data()), fits);

  // Cleared so that text left by the first query cannot pass for a write by the second.
  buffer.fill(0);
  EXPECT_EQ(key.queryValue("TooLong", std::as_writable_bytes(std::span(buffer)), &size),
            RegStatus::MoreData);
  // The size needed is reported even on failure: (130 + 1) * 2 = 262.
  EXPECT_EQ(size, 262u);
  EXPECT_EQ(buffer[0], 0) << "the buffer is left alone";
}

TEST_F(RegistryKeyTest, WritesNeedReadWriteAccessAndSurviveReopening) {
  writeMachineHive("; kept\n[K]\nName=old\n");
  RegistryKey reader;
  ASSERT_EQ(reader.open(RegistryRoot::LocalMachine, "K", RegistryKey::Access::Read), RegStatus::Success);
  // The access asked for in open decides, even though the file itself could be written.
  EXPECT_EQ(reader.setString("Name", "new"), RegStatus::AccessDenied);

  RegistryKey writer;
  ASSERT_EQ(writer.open(RegistryRoot::LocalMachine, "K", RegistryKey::Access::ReadWrite),
            RegStatus::Success);
  EXPECT_EQ(writer.setString("Name", "new"), RegStatus::Success);
  EXPECT_EQ(writer.setInt("Look", 32826), RegStatus::Success);
  // Line breaks would split the entry in two; the comparison of the file below also shows that
  // nothing of it was stored.
  EXPECT_EQ(writer.setString("Bad", "two\nlines"), RegStatus::InvalidArgument);

  QString name;
  // `reader` was opened before these writes and is not reopened.
  EXPECT_EQ(reader.queryString("Name", &name), RegStatus::Success) << "queries see later writes";
  EXPECT_EQ(name, "new");
  std::uint32_t look = 0;
  EXPECT_EQ(reader.queryInt("Look", &look), RegStatus::Success);
  EXPECT_EQ(look, 32826u);
  EXPECT_EQ(reader.queryInt("Name", &look), RegStatus::NotFound) << "text that is no number";

  QFile file(dir_.filePath("HKEY_LOCAL_MACHINE.ini"));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_EQ(file.readAll().toStdString(), "; kept\n[K]\nName=new\nLook=32826\n");
  // Only the hive may remain in the folder after the rewrites.
  EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files), QStringList{"HKEY_LOCAL_MACHINE.ini"})
      << "no temporary file is left behind";
}

TEST_F(RegistryKeyTest, CreateMakesTheHiveAndItsFolder) {
  // Replaces the fixture's setting until the end of this test. Neither a nor b exists yet.
  const ScopedEnv nested("VQ_REGISTRY_DIR", dir_.filePath("a/b").toUtf8());
  RegistryKey key;
  // The key can be written straight after create, with no open in between. The trailing backslash
  // does not reach the file.
  ASSERT_EQ(key.create(RegistryRoot::CurrentUser, "SOFTWARE\\Velmora Quendra Full\\"),
            RegStatus::Success);
  ASSERT_EQ(key.setInt("ApplicationLook", 32831), RegStatus::Success);
  QFile file(dir_.filePath("a/b/HKEY_CURRENT_USER.ini"));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_EQ(file.readAll().toStdString(), "[SOFTWARE\\Velmora Quendra Full]\nApplicationLook=32831\n");
}

TEST_F(RegistryKeyTest, ReadWriteAccessIsRefusedOnAHiveThatCannotBeRewritten) {
  // Permission bits do not stop root, so the refusal could not be provoked.
  if (::geteuid() == 0) GTEST_SKIP() << "root may write anywhere";
  writeMachineHive("[K]\nName=x\n");
  // Only the folder loses its write permission, not the hive. ReadWrite is still refused at open,
  // long before a value is set, while reading goes on working.
  ASSERT_TRUE(QFile::setPermissions(dir_.path(), QFile::ReadOwner | QFile::ExeOwner));
  RegistryKey key;
  EXPECT_EQ(key.open(RegistryRoot::LocalMachine, "K", RegistryKey::Access::ReadWrite),
            RegStatus::AccessDenied);
  EXPECT_EQ(key.open(RegistryRoot::LocalMachine, "K", RegistryKey::Access::Read), RegStatus::Success);
  // Given back so that QTemporaryDir can delete the contents.
  QFile::setPermissions(dir_.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

TEST(RegistryHivePath, DefaultsToTheConfigurationFoldersUnlessMoved) {
  // The variable overrides the XDG folders, so it must be unset for them to show.
  const ScopedEnv noDir("VQ_REGISTRY_DIR", std::nullopt);
  {
    // The relative entry is skipped and the first absolute one wins, hence /etc/site and not
    // /etc/xdg.
    const ScopedEnv dirs("XDG_CONFIG_DIRS", QByteArray("relative:/etc/site:/etc/xdg"));
    const ScopedEnv home("XDG_CONFIG_HOME", QByteArray("/home/u/cfg"));
    EXPECT_EQ(registryHivePath(RegistryRoot::LocalMachine),
              "/etc/site/VelmoraQuendra/HKEY_LOCAL_MACHINE.ini");
    EXPECT_EQ(registryHivePath(RegistryRoot::CurrentUser),
              "/home/u/cfg/VelmoraQuendra/HKEY_CURRENT_USER.ini");
  }
  {
    const ScopedEnv dirs("XDG_CONFIG_DIRS", std::nullopt);
    const ScopedEnv home("XDG_CONFIG_HOME", std::nullopt);
    EXPECT_EQ(registryHivePath(RegistryRoot::LocalMachine),
              "/etc/xdg/VelmoraQuendra/HKEY_LOCAL_MACHINE.ini");
    EXPECT_EQ(registryHivePath(RegistryRoot::CurrentUser),
              QDir::homePath() + "/.config/VelmoraQuendra/HKEY_CURRENT_USER.ini");
  }
  // The folder is used as it stands, with no VelmoraQuendra folder below it.
  const ScopedEnv moved("VQ_REGISTRY_DIR", QByteArray("/srv/reg"));
  EXPECT_EQ(registryHivePath(RegistryRoot::LocalMachine), "/srv/reg/HKEY_LOCAL_MACHINE.ini");
  EXPECT_EQ(registryHivePath(RegistryRoot::CurrentUser), "/srv/reg/HKEY_CURRENT_USER.ini");
}

}  // namespace
