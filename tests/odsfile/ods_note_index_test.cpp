#include "platform/odsfile/ods_note_index.h"
#include "platform/odsfile/ods_file.h"
#include "tests/support/real_nsf_test.h"

#include <QFile>
#include <gtest/gtest.h>

#include <random>

namespace {

using vq::ods::OdsNoteIndex;

class OdsNoteIndexTest : public RealNsfTest {
 protected:
  bool Read(const char* name, OdsNoteIndex* index) {
    vq::ods::OdsFile file;
    EXPECT_EQ(vq::ods::ReadOdsFile(LocalPath(name), &file), vq::ods::ODS_READ_OK) << name;
    return vq::ods::ReadOdsNoteIndex(LocalPath(name), file.header, file.fileSize, index);
  }
};

// Counted on the four files by hand from their bytes.
TEST_F(OdsNoteIndexTest, FindsTheDesignNotesOfTheRealDatabases) {
  const struct {
    const char* file;
    uint32_t notes;
    std::map<uint16_t, uint32_t> byClass;
  } measured[] = {
      {"apiug.nsf",
       24,
       {{0x0002, 1},
        {0x0004, 14},
        {0x0008, 2},
        {0x0010, 1},
        {0x0020, 1},
        {0x0040, 1},
        {0x0100, 1},
        {0x0200, 2},
        {0x0800, 1}}},
      {"invalidtimedate.nsf", 4, {{0x0008, 1}, {0x0010, 1}, {0x0020, 1}, {0x0040, 1}}},
      {"knowndt.nsf", 16, {{0x0004, 12}, {0x0008, 1}, {0x0010, 1}, {0x0020, 1}, {0x0040, 1}}},
      {"sample.nsf",
       45,
       {{0x0000, 1},
        {0x0004, 29},
        {0x0008, 11},
        {0x0010, 1},
        {0x0020, 1},
        {0x0040, 1},
        {0x0200, 1}}},
  };
  const auto before = FolderSnapshot(dir_.path());
  for (const auto& m : measured) {
    OdsNoteIndex index;
    ASSERT_TRUE(Read(m.file, &index)) << m.file;
    EXPECT_EQ(index.notes, m.notes) << m.file;
    EXPECT_EQ(index.notesByClass, m.byClass) << m.file;
    EXPECT_EQ(index.unresolved, 0u) << m.file;
  }
  EXPECT_EQ(FolderSnapshot(dir_.path()), before);
  EXPECT_EQ(vq::ods::OdsNoteClassName(0x0008), "view");
  EXPECT_EQ(vq::ods::OdsNoteClassName(0x4000), "class 0x4000");
}

// Damage in the index and in the buckets it leads to: fewer notes, never a crash or a read
// past a buffer.
TEST_F(OdsNoteIndexTest, DamagedIndexesGiveFewerNotes) {
  vq::ods::OdsFile file;
  ASSERT_EQ(vq::ods::ReadOdsFile(LocalPath("sample.nsf"), &file), vq::ods::ODS_READ_OK);
  QFile copy(dir_.filePath("sample.nsf"));
  ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
  const QByteArray original = copy.readAll();
  copy.close();
  const qint64 rrv = static_cast<qint64>(file.header.nonDataRrvPosition);
  // The index, then the first bucket it names (its slot table at the end).
  const qint64 regions[][2] = {{rrv, 4096}, {0x58000, 0x2000}, {0x58000 + 0x2000 - 128, 128}};

  std::mt19937 random(28);
  for (int round = 0; round < 300; ++round) {
    QByteArray damaged = original;
    const auto& region = regions[round % 3];
    for (int i = 0; i < 12; ++i)
      damaged[region[0] + random() % region[1]] = static_cast<char>(random() & 0xFF);
    QFile out(dir_.filePath("damaged.nsf"));
    ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
    out.write(damaged);
    out.close();
    OdsNoteIndex index;
    if (vq::ods::ReadOdsNoteIndex(LocalPath("damaged.nsf"), file.header, file.fileSize, &index)) {
      // An entry is one ID: never more notes than the bucket has entries.
      EXPECT_LE(index.notes + index.objects + index.unresolved, (4096u - 32u) / 8u) << round;
    }
  }

  // No index where the header says: refused as a whole.
  QByteArray noIndex = original;
  noIndex[rrv] = 0;
  QFile out(dir_.filePath("noindex.nsf"));
  ASSERT_TRUE(out.open(QIODevice::WriteOnly));
  out.write(noIndex);
  out.close();
  OdsNoteIndex index;
  EXPECT_FALSE(
      vq::ods::ReadOdsNoteIndex(LocalPath("noindex.nsf"), file.header, file.fileSize, &index));
  EXPECT_EQ(index.notes, 0u);
  vq::ods::OdsHeader pastEnd = file.header;
  pastEnd.nonDataRrvPosition = file.fileSize - 100;
  EXPECT_FALSE(vq::ods::ReadOdsNoteIndex(LocalPath("sample.nsf"), pastEnd, file.fileSize, &index));
}

}  // namespace
