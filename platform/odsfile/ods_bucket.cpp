/*
 * Reads notes out of a bucket in steps whose order matters. OdsBucketSize accepts the header and
 * gives the size to load, RestoreOdsBucket checks the loaded block and repairs its stamped bytes
 * in place, and OdsBucketSlot then finds single notes. The last step does not repeat the layout
 * checks, so it needs a bucket that RestoreOdsBucket accepted.
 */
#include "platform/odsfile/ods_bucket.h"

#include "platform/odsfile/ods_read.h"

namespace vq::ods {
namespace {

// Measured on ODS 52 and 55 files; see docs/notes-file-format.md.
constexpr unsigned char kSignature[] = {0x02, 0x42};
constexpr std::size_t kIndexAt = 2;
constexpr std::size_t kSizeAt = 6;
constexpr std::size_t kSlotCountAt = 44;
constexpr std::size_t kFooterSizeAt = 50;
constexpr uint32_t kSectorBytes = 512;
constexpr uint32_t kStampAt = 66;  // in each sector
constexpr uint32_t kMinBytes = 1024;
constexpr std::size_t kSlotBytes = 4;

struct Layout {
  uint32_t size, footer, slots;
};

// Reads up to byte 52 unchecked, so the caller must pass at least that much.
Layout LayoutOf(std::span<const unsigned char> bucket) {
  return {ReadU32(bucket.data() + kSizeAt), ReadU16(bucket.data() + kFooterSizeAt),
          ReadU16(bucket.data() + kSlotCountAt)};
}

}  // namespace

uint32_t OdsBucketSize(std::span<const unsigned char> start, uint32_t index) {
  if (start.size() < kOdsBucketHeaderBytes || start[0] != kSignature[0] ||
      start[1] != kSignature[1] || ReadU32(start.data() + kIndexAt) != index)
    return 0;
  const uint32_t size = ReadU32(start.data() + kSizeAt);
  if (size < kMinBytes || size > kOdsMaxBucketBytes || size % kSectorBytes != 0) return 0;
  return size;
}

bool RestoreOdsBucket(std::vector<unsigned char>* bucket, std::string* reason) {
  const Layout l = LayoutOf(*bucket);
  const uint32_t sectors = l.size / kSectorBytes;
  // The footer keeps one nibble for each sector, two to a byte: a bucket of 4096 bytes has 8
  // sectors and needs a footer of at least 4 bytes.
  if (l.size != bucket->size() || l.footer * 2 < sectors ||
      kOdsBucketHeaderBytes + l.footer + kSlotBytes * l.slots > l.size) {
    *reason = "its footer or slot table does not fit in it";
    return false;
  }
  unsigned char* b = bucket->data();
  for (uint32_t j = 0; j < sectors; ++j) {
    // Nibbles run backwards from the bucket's last byte: its high half belongs to sector 0, its
    // low half to sector 1, and the byte before it serves sectors 2 and 3.
    const unsigned char keep = b[l.size - 1 - j / 2];
    const unsigned char nibble = (j % 2 == 0) ? (keep >> 4) : (keep & 0x0F);
    unsigned char& stamped = b[j * kSectorBytes + kStampAt];
    stamped = static_cast<unsigned char>((stamped & 0xF0) | nibble);
  }
  return true;
}

bool OdsBucketSlot(std::span<const unsigned char> bucket, uint32_t slot,
                   std::span<const unsigned char>* note, std::string* reason) {
  *note = {};
  const Layout l = LayoutOf(bucket);
  if (slot == 0 || slot > l.slots) {
    *reason = "a note's slot is past the bucket's slot table";
    return false;
  }
  const std::size_t notesEnd = l.size - l.footer - kSlotBytes * l.slots;
  // The table grows down from the footer. With 1024 bytes, a footer of 8 and 3 slots, slot 1 is at
  // 1012, slot 3 at 1004, and notes must end by 1004.
  const unsigned char* entry = bucket.data() + l.size - l.footer - kSlotBytes * slot;
  const std::size_t offset = ReadU16(entry);
  const std::size_t length = ReadU16(entry + 2);
  if (offset == 0 && length == 0) return true;
  // The offset is tested before the subtraction, which therefore cannot wrap.
  if (offset < kOdsBucketHeaderBytes || offset > notesEnd || length > notesEnd - offset) {
    *reason = "a note's slot points outside the bucket's notes";
    return false;
  }
  *note = bucket.subspan(offset, length);
  return true;
}

}  // namespace vq::ods
