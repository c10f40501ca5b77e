/*
 * Reads Notes database files from the fixture's folder with ReadOdsFile and compares the parsed
 * headers with measured values, then checks the refusal given to missing, foreign and shortened
 * files. The damaged inputs are made on the spot, some by Cut, which shortens a copy of a real
 * database. Folder snapshots taken before and after show that reading changes nothing on disk.
 */
#include "platform/odsfile/ods_file.h"
#include "tests/support/real_nsf_test.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

using vq::ods::OdsFile;

class OdsFileTest : public RealNsfTest {
 protected:
  // A copy of `from` cut to `size` bytes.
  std::string Cut(const char* from, qint64 size, const char* to) {
    // QFile::copy refuses to overwrite, so each call in a test needs a new `to` name.
    QFile::copy(dir_.filePath(from), dir_.filePath(to));
    QFile file(dir_.filePath(to));
    // The copy takes over the permissions of its source; without the write bit the resize below
    // would fail.
    file.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    file.resize(size);
    return LocalPath(to);
  }
};

TEST_F(OdsFileTest, ReadsTheHeadersOfTheRealDatabases) {
  const struct {
    const char* file;
    const char* created;
    const char* lastModified;
    const char* replicaId;
  } measured[] = {
      {"apiug.nsf", "2022-12-15T10:12:02.50Z", "2025-04-11T03:33:58.48Z", "65258919:003808BA"},
      {"invalidtimedate.nsf", "2020-07-29T13:43:23.37Z", "2020-07-29T13:44:42.78Z",
       "C12585B4:004B6231"},
      {"knowndt.nsf", "2020-10-05T16:32:39.85Z", "2020-10-05T19:44:50.94Z", "852585F8:005AE191"},
      {"sample.nsf", "2022-05-31T01:50:05.51Z", "2022-11-17T07:54:27.08Z", "48258853:000A1447"},
  };
  const auto before = FolderSnapshot(dir_.path());
  // Row i is paired with kRealNsfFiles[i], so both lists have to keep the same order.
  for (std::size_t i = 0; i < std::size(measured); ++i) {
    const RealNsf& real = kRealNsfFiles[i];
    OdsFile file;
    ASSERT_EQ(vq::ods::ReadOdsFile(LocalPath(real.file), &file), vq::ods::ODS_READ_OK) << real.file;
    EXPECT_EQ(file.header.odsVersion, 52u);
    EXPECT_EQ(file.header.headerSize, 1024u);
    EXPECT_EQ(file.header.title, real.title);
    EXPECT_EQ(file.fileSize, static_cast<uint64_t>(real.size));
    EXPECT_EQ(file.header.recordedFileSize, file.fileSize) << real.file;
    EXPECT_EQ(vq::ods::TimedateToIso(file.header.created), measured[i].created);
    const auto& last =
        vq::ods::LaterTimedate(file.header.dataModified, file.header.nonDataModified);
    EXPECT_EQ(vq::ods::TimedateToIso(last), measured[i].lastModified) << real.file;
    EXPECT_EQ(vq::ods::TimedateToReplicaId(file.header.replicaId), measured[i].replicaId);
    EXPECT_TRUE(vq::ods::IsOdsFile(LocalPath(real.file)));
  }
  EXPECT_EQ(FolderSnapshot(dir_.path()), before);
}

TEST_F(OdsFileTest, RefusesFilesItCannotReadWhole) {
  QFile text(dir_.filePath("text.nsf"));
  ASSERT_TRUE(text.open(QIODevice::WriteOnly));
  text.write("This is a text file.\n");
  text.close();
  // Opening for writing creates the file, and the temporary closes it again at the end of the
  // statement, still 0 bytes long.
  QFile(dir_.filePath("empty.nsf")).open(QIODevice::WriteOnly);
  QDir(dir_.path()).mkdir("folder.nsf");
  const struct {
    std::string path;
    vq::ods::OdsRefusal expected;
  } cases[] = {
      {LocalPath("missing.nsf"), vq::ods::ODS_CANNOT_OPEN},
      {LocalPath("folder.nsf"), vq::ods::ODS_CANNOT_OPEN},
      {LocalPath("empty.nsf"), vq::ods::ODS_NOT_NOTES_FORMAT},
      {LocalPath("text.nsf"), vq::ods::ODS_NOT_NOTES_FORMAT},
      {Cut("sample.nsf", 3, "three.nsf"), vq::ods::ODS_HEADER_CUT},
      {Cut("sample.nsf", 600, "in-header.nsf"), vq::ods::ODS_HEADER_CUT},
      {Cut("sample.nsf", 1024, "header-only.nsf"), vq::ods::ODS_FILE_CUT},
      {Cut("apiug.nsf", 2883584 - 256, "last-unit-gone.nsf"), vq::ods::ODS_FILE_CUT},
  };
  // The Cut calls ran while the table was built, so the shortened files exist by now. 2883584 is
  // 0x2C0000, the size apiug.nsf records for itself; 256 bytes less already counts as cut.
  for (const auto& c : cases) {
    OdsFile file;
    EXPECT_EQ(vq::ods::ReadOdsFile(c.path, &file), c.expected) << c.path;
  }
  // A cut file still names what it was.
  OdsFile cut;
  // header-only.nsf keeps its full 1024 header bytes, so the title is filled in although the
  // result is ODS_FILE_CUT.
  vq::ods::ReadOdsFile(LocalPath("header-only.nsf"), &cut);
  EXPECT_EQ(cut.header.title, "BVT Test DB");
  EXPECT_FALSE(vq::ods::IsOdsFile(LocalPath("text.nsf")));
  EXPECT_FALSE(vq::ods::IsOdsFile(LocalPath("three.nsf")));
}

}  // namespace
