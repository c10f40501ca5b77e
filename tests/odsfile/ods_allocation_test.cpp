// What the reader of Notes' own format holds at once on a crafted file: the bytes asked of
// the allocator are counted (this binary replaces the global operator new), so a reader
// that keeps every bucket it finds shows here, not only as a slow run.
#include "platform/odsfile/ods_file.h"
#include "platform/odsfile/ods_note_index.h"
#include "platform/odsfile/ods_read.h"
#include "tests/support/real_nsf_test.h"

#include <QFile>
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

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

class OdsAllocationTest : public RealNsfTest {};

// An index of the largest size the header allows (8,187 entries), each naming its own
// 64 KB bucket, the buckets overlapping every 256 bytes: about 2 MB of file that names
// half a gigabyte of buckets.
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

  vq::ods::OdsFile file;
  ASSERT_EQ(vq::ods::ReadOdsFile(LocalPath("crafted.nsf"), &file), vq::ods::ODS_READ_OK);
  g_peak = g_live.load();
  const std::size_t before = g_live;
  vq::ods::OdsNoteIndex index;
  vq::ods::ReadOdsNoteIndex(LocalPath("crafted.nsf"), file.header, file.fileSize, &index);
  EXPECT_EQ(index.notes, 0u);
  EXPECT_LT(g_peak - before, file.fileSize) << "bytes held at once for a file of "
                                            << file.fileSize;
}

}  // namespace

void* operator new(std::size_t size) { return Counted(size); }
void* operator new[](std::size_t size) { return Counted(size); }
void operator delete(void* pointer) noexcept { Uncounted(pointer); }
void operator delete[](void* pointer) noexcept { Uncounted(pointer); }
void operator delete(void* pointer, std::size_t) noexcept { Uncounted(pointer); }
void operator delete[](void* pointer, std::size_t) noexcept { Uncounted(pointer); }
