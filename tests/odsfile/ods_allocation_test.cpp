// What the reader of Notes' own format holds at once on a crafted file: the bytes asked of
// the allocator are counted (this binary replaces the global operator new), so a reader
// that keeps every bucket it finds shows here, not only as a slow run.
#include "platform/odsfile/ods_database.h"
#include "platform/odsfile/ods_file.h"
#include "platform/odsfile/ods_read.h"
#include "platform/odsfile/ods_superblock.h"
#include "tests/support/real_nsf_test.h"

#include <QFile>
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <span>

namespace {

std::atomic<std::size_t> g_live{0};
std::atomic<std::size_t> g_peak{0};

// Each block carries its size in front so the matching delete can count it back.
constexpr std::size_t kSizeSlot = alignof(std::max_align_t);

void* Counted(std::size_t size) {
  auto* block = static_cast<unsigned char*>(std::malloc(size + kSizeSlot));
  if (!block) throw std::bad_alloc();
  *reinterpret_cast<std::size_t*>(block) = size;
  const std::size_t live = g_live += size;
  std::size_t peak = g_peak;
  while (live > peak && !g_peak.compare_exchange_weak(peak, live)) {
  }
  return block + kSizeSlot;
}

void Uncounted(void* pointer) {
  if (!pointer) return;
  auto* block = static_cast<unsigned char*>(pointer) - kSizeSlot;
  g_live -= *reinterpret_cast<std::size_t*>(block);
  std::free(block);
}

void Put32(QByteArray& bytes, qsizetype at, uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
}

void Put16(QByteArray& bytes, qsizetype at, uint16_t value) {
  bytes[at] = static_cast<char>(value & 0xFF);
  bytes[at + 1] = static_cast<char>(value >> 8);
}

// `body` as a compressed block of literals only: the start marker, nine bits a byte, the
// end marker.
QByteArray CxLiterals(const QByteArray& body) {
  QByteArray out;
  std::size_t bit = 0;
  const auto put = [&](uint32_t value, unsigned count) {
    for (unsigned i = 0; i < count; ++i, ++bit) {
      if (bit % 8 == 0) out.append('\0');
      if ((value >> i) & 1u) out[out.size() - 1] = static_cast<char>(out.back() | (1 << (bit % 8)));
    }
  };
  put(4, 3);
  for (const char c : body) put(static_cast<uint32_t>(static_cast<unsigned char>(c)) << 1, 9);
  put(1, 1);  // a copy
  put(0, 1);  // of a length that follows: 256 + 2, the end marker
  put(0x80, 8);
  put(1, 8);
  return out;
}

class OdsAllocationTest : public RealNsfTest {};

// A superblock appended to a real file lists 508 summary buckets of 64 KB that overlap
// every 256 bytes, each holding the one document its index entry names: a 1.5 MB file that
// names 33 MB of buckets, read whole.
TEST_F(OdsAllocationTest, TheReaderHoldsOneOfManyOverlappingBucketsAtATime) {
  QFile sample(Path("sample.nsf"));
  ASSERT_TRUE(sample.open(QIODevice::ReadOnly));
  QByteArray file = sample.readAll();
  constexpr uint32_t kBuckets = 508;
  constexpr uint32_t kBucketBytes = 65536;
  constexpr uint32_t kFooter = 64;
  constexpr uint32_t kFirstId = 0x8F6;
  const auto bucketsAt = static_cast<uint32_t>(file.size());
  file.append(QByteArray(256 * kBuckets + kBucketBytes, '\0'));
  for (uint32_t k = 0; k < kBuckets; ++k) {
    const uint32_t at = bucketsAt + 256 * k;
    Put16(file, at, 0x4202);
    Put32(file, at + 2, k);
    Put32(file, at + 6, kBucketBytes);
    Put16(file, at + 44, 1);
    Put16(file, at + 50, kFooter);
    Put16(file, at + 66, 0x0004);  // the note: signature, size, ID, no items
    Put32(file, at + 68, 100);
    Put32(file, at + 72, kFirstId + 4 * k);
    Put16(file, at + kBucketBytes - kFooter - 4, 66);
    Put16(file, at + kBucketBytes - kFooter - 2, 100);
    file[at + kBucketBytes - 1] = 0x40;  // sector 0's nibble: the note's first byte
  }
  QByteArray body(8206 + 4096, '\0');
  for (uint32_t k = 0; k < kBuckets; ++k) Put32(body, 224 + 14 * k, (bucketsAt + 256 * k) / 256);
  Put16(body, 8206, 0x2006);
  Put32(body, 8206 + 6, kFirstId);
  for (uint32_t k = 0; k < kBuckets; ++k) {
    Put32(body, 8206 + 32 + 8 * k, 0x80000000u | (k + 1));
    Put32(body, 8206 + 36 + 8 * k, 1);
  }
  const QByteArray compressed = CxLiterals(body);
  QByteArray superblock(104, '\0');
  Put16(superblock, 0, 0x000E);
  Put32(superblock, 10, static_cast<uint32_t>(body.size()));
  Put32(superblock, 14, kBuckets);
  Put32(superblock, 26, 4096);
  Put32(superblock, 60, 1000);
  Put32(superblock, 64, static_cast<uint32_t>(116 + compressed.size()));
  Put16(superblock, 68, 1);
  Put32(superblock, 70, 1);
  Put32(superblock, 100, static_cast<uint32_t>(compressed.size()));
  superblock += compressed;
  const auto checked = std::span(reinterpret_cast<const unsigned char*>(superblock.constData()),
                                 static_cast<std::size_t>(superblock.size()))
                           .subspan(100);
  const uint32_t checksum = vq::ods::OdsXorChecksum(checked);
  superblock += QByteArray(8, '\0');
  superblock += QByteArray(4, '\0');
  Put32(superblock, superblock.size() - 4, checksum);
  file.append(QByteArray((256 - file.size() % 256) % 256, '\0'));
  const auto superblockAt = static_cast<uint32_t>(file.size());
  file += superblock;
  file.append(QByteArray((256 - file.size() % 256) % 256, '\0'));
  for (int k = 0; k < 4; ++k) {
    Put32(file, 560 + 8 * k, k == 0 ? superblockAt / 256 : 0);
    Put32(file, 564 + 8 * k, k == 0 ? static_cast<uint32_t>(superblock.size()) : 0);
  }
  Put32(file, 88, static_cast<uint32_t>(file.size() / 256));
  QFile out(Path("crafted.nsf"));
  ASSERT_TRUE(out.open(QIODevice::WriteOnly));
  ASSERT_EQ(out.write(file), file.size());
  out.close();

  g_peak = g_live.load();
  const std::size_t before = g_live;
  vq::ods::OdsDatabase db;
  std::string reason;
  ASSERT_EQ(vq::ods::OpenOdsDatabase(LocalPath("crafted.nsf"), &db, &reason), vq::ods::ODS_READ_OK)
      << reason;
  vq::ods::OdsNotes notes;
  ASSERT_TRUE(vq::ods::ReadOdsNotes(db, vq::ods::OdsNoteSet::kDocuments, &notes, &reason))
      << reason;
  EXPECT_EQ(notes.notes.size(), kBuckets);
  EXPECT_LT(g_peak - before, static_cast<std::size_t>(file.size()))
      << "bytes held at once for a file of " << file.size();
}

// An index of the largest size the header allows (8,187 entries), each naming its own
// 64 KB bucket, the buckets overlapping every 256 bytes: about 2 MB of file that names
// half a gigabyte of buckets (a reader that walked the file for buckets held them all).
TEST_F(OdsAllocationTest, OverlappingBucketsAreHeldOneAtATime) {
  QFile sample(Path("sample.nsf"));
  ASSERT_TRUE(sample.open(QIODevice::ReadOnly));
  const QByteArray header = sample.read(1024);
  constexpr uint32_t kRrvAt = 1024;
  constexpr uint32_t kRrvBytes = 0xFFFF;
  constexpr uint32_t kEntries = (kRrvBytes - 32) / 8;
  constexpr uint32_t kBucketsAt = kRrvAt + 65536;
  constexpr uint32_t kBucketBytes = 65536;
  QByteArray crafted = header;
  crafted.resize(kBucketsAt + 256 * kEntries + kBucketBytes, '\0');
  Put32(crafted, 20, kRrvAt / 256);
  crafted[76] = static_cast<char>(0xFF);
  crafted[77] = static_cast<char>(0xFF);
  Put32(crafted, 88, static_cast<uint32_t>(crafted.size() / 256));
  crafted[kRrvAt] = 0x06;
  crafted[kRrvAt + 1] = 0x20;
  Put32(crafted, kRrvAt + 6, 0x104);
  for (uint32_t i = 0; i < kEntries; ++i) {
    Put32(crafted, kRrvAt + 32 + 8 * i, 0x80000000u | (i + 1));
    Put32(crafted, kRrvAt + 36 + 8 * i, 1);
    const uint32_t bucket = kBucketsAt + 256 * i;
    crafted[bucket] = 0x02;
    crafted[bucket + 1] = 0x42;
    Put32(crafted, bucket + 2, i);
    Put32(crafted, bucket + 6, kBucketBytes);
  }
  QFile out(Path("crafted.nsf"));
  ASSERT_TRUE(out.open(QIODevice::WriteOnly));
  ASSERT_EQ(out.write(crafted), crafted.size());
  out.close();

  g_peak = g_live.load();
  const std::size_t before = g_live;
  vq::ods::OdsDatabase db;
  vq::ods::OdsNotes notes;
  std::string reason;
  // Its superblock copies lie under the index it put in their place.
  EXPECT_EQ(vq::ods::OpenOdsDatabase(LocalPath("crafted.nsf"), &db, &reason),
            vq::ods::ODS_STRUCTURE_UNREAD);
  EXPECT_FALSE(reason.empty());
  EXPECT_LT(g_peak - before, static_cast<std::size_t>(crafted.size()))
      << "bytes held at once for a file of " << crafted.size();
}

}  // namespace

void* operator new(std::size_t size) { return Counted(size); }
void* operator new[](std::size_t size) { return Counted(size); }
void operator delete(void* pointer) noexcept { Uncounted(pointer); }
void operator delete[](void* pointer) noexcept { Uncounted(pointer); }
void operator delete(void* pointer, std::size_t) noexcept { Uncounted(pointer); }
void operator delete[](void* pointer, std::size_t) noexcept { Uncounted(pointer); }
