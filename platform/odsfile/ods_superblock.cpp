/*
 * Finds, checks and unpacks the stored copies of the superblock. ReadOdsSuperblock takes their
 * places from the header and hands them to ReadCurrentCopy with ReadCopy as the decoder. ReadCopy
 * tests a copy's sizes, signature, checksum and compression before it decompresses the body, and
 * cuts the body into parts by the sizes in the copy's header. Results are written after the last
 * test, so a rejected copy leaves the output as it was. ReadOdsBlock and ReadOdsUsedBlock do the
 * bounds checks against the file.
 */
#include "platform/odsfile/ods_superblock.h"

#include "platform/odsfile/ods_copies.h"
#include "platform/odsfile/ods_cx.h"


namespace vq::ods {
namespace {

// Measured on ODS 52 and 55 files; see docs/notes-file-format.md.
constexpr std::size_t kCopiesAt = 560;
constexpr int kCopies = 4;
// Positions are stored in units of 256 bytes: a stored 3 means file offset 768.
constexpr uint64_t kPositionUnit = 256;
constexpr unsigned char kSignature[] = {0x0E, 0x00};
constexpr std::size_t kUncompressedAt = 10;
constexpr std::size_t kBucketCountAt = 14;
constexpr std::size_t kBitmapDescriptorsAt = 22;
constexpr std::size_t kRrvSizeAt = 26;
constexpr std::size_t kBitmapSizeAt = 42;
constexpr std::size_t kIdTableSizeAt = 46;
constexpr std::size_t kModifiedLogSizeAt = 50;
constexpr std::size_t kFolderDirectorySizeAt = 54;
constexpr std::size_t kWriteCountAt = 60;
constexpr std::size_t kStoredSizeAt = 64;
constexpr std::size_t kCompressionAt = 68;
constexpr std::size_t kSummaryPagesAt = 70;
constexpr std::size_t kNonSummaryPagesAt = 74;
constexpr std::size_t kCompressedSizeAt = 100;
constexpr std::size_t kBodyAt = 104;
constexpr std::size_t kTrailerBytes = 12;  // a date and the checksum
constexpr uint16_t kCxCompression = 1;
constexpr uint64_t kSummaryPageBytes = 8206;
constexpr uint64_t kNonSummaryPageBytes = 8198;
constexpr uint64_t kBitmapDescriptorBytes = 20;
constexpr std::size_t kDescriptorsAt = 224;  // in the first summary page
constexpr std::size_t kDescriptorBytes = 14;
// (8206 - 224) / 14 gives 570 whole descriptors; the last one ends at byte 8204 of the page.
constexpr uint32_t kMaxBuckets = (kSummaryPageBytes - kDescriptorsAt) / kDescriptorBytes;

// Decodes one stored copy; false with the reason when it is not whole.
bool ReadCopy(const ReadOnlyFile& file, uint64_t offset, uint64_t size, uint64_t fileSize,
              OdsSuperblock* out, std::string* reason) {
  std::vector<unsigned char> stored;
  // The minimum of 116 bytes covers the fixed header and the trailer, so the fixed-offset reads
  // below stay inside `stored`.
  if (!ReadOdsUsedBlock(file, offset, size, fileSize, kStoredSizeAt, kBodyAt + kTrailerBytes,
                        &stored, reason))
    return false;
  if (stored[0] != kSignature[0] || stored[1] != kSignature[1]) {
    *reason = "not a superblock";
    return false;
  }
  const unsigned char* h = stored.data();
  const uint64_t compressed = ReadU32(h + kCompressedSizeAt);
  // The compressed size must account for the stored bytes exactly: 1000 compressed bytes need a
  // copy of 1116. This also keeps the span given to the decompressor inside `stored`.
  if (compressed + kBodyAt + kTrailerBytes != stored.size()) {
    *reason = "its sizes disagree";
    return false;
  }
  // From the compressed size to the compressed block's end; not the date after it.
  const std::span<const unsigned char> checked(h + kCompressedSizeAt,
                                               stored.size() - kCompressedSizeAt - kTrailerBytes);
  if (OdsXorChecksum(checked) != ReadU32(h + stored.size() - 4)) {
    *reason = "its checksum does not match";
    return false;
  }
  if (ReadU16(h + kCompressionAt) != kCxCompression) {
    *reason = "a compression this reader does not know";
    return false;
  }
  // Bounded by the file's size before it is used as the output size, so a damaged field cannot ask
  // for gigabytes from a small file.
  const uint64_t expected = ReadU32(h + kUncompressedAt);
  // What a superblock describes is always smaller than the file it describes.
  if (expected > fileSize) {
    *reason = "its recorded size is larger than the file";
    return false;
  }
  const uint64_t summaryPages = ReadU32(h + kSummaryPagesAt);
  const uint64_t nonSummaryPages = ReadU32(h + kNonSummaryPagesAt);
  const uint64_t rrvSize = ReadU32(h + kRrvSizeAt);
  // Where the RRV bucket starts in the body: behind the summary pages, the non-summary pages and
  // the bitmap descriptors. The counts are 32-bit and multiplied in 64 bits, so the products
  // cannot wrap.
  const uint64_t before = summaryPages * kSummaryPageBytes +
                          nonSummaryPages * kNonSummaryPageBytes +
                          ReadU32(h + kBitmapDescriptorsAt) * kBitmapDescriptorBytes;
  const uint64_t idTable = ReadU32(h + kIdTableSizeAt);
  const uint64_t modifiedLog = ReadU32(h + kModifiedLogSizeAt);
  const uint64_t folderDirectory = ReadU32(h + kFolderDirectorySizeAt);
  const uint64_t bitmap = ReadU32(h + kBitmapSizeAt);
  // The slices below rely on this equality: with the parts adding up to the body's size, none of
  // them can reach past its end.
  if (before + rrvSize + bitmap + idTable + modifiedLog + folderDirectory != expected) {
    *reason = "its parts do not add up to its size";
    return false;
  }
  std::vector<unsigned char> body;
  std::string why;
  if (!CxDecompress({h + kBodyAt, static_cast<std::size_t>(compressed)},
                    static_cast<std::size_t>(expected), &body, &why)) {
    *reason = "its body does not decompress: " + why;
    return false;
  }
  const uint32_t buckets = ReadU32(h + kBucketCountAt);
  // The descriptors are read from the first summary page, which opens the body. With at least one
  // such page the body has the 8206 bytes they need.
  if (summaryPages == 0 && buckets > 0) {
    *reason = "it counts buckets but holds no descriptor page";
    return false;
  }
  // Descriptors past this count would run out of the first page into whatever follows it.
  if (buckets > kMaxBuckets) {
    *reason = "more buckets than one descriptor page holds (never seen)";
    return false;
  }
  out->bucketOffsets.clear();
  // A descriptor takes 14 bytes, of which the first four, the bucket's position, are used here.
  for (uint32_t k = 0; k < buckets; ++k)
    out->bucketOffsets.push_back(ReadU32(body.data() + kDescriptorsAt + kDescriptorBytes * k) *
                                 kPositionUnit);
  out->documentRrv.assign(body.begin() + static_cast<std::ptrdiff_t>(before),
                          body.begin() + static_cast<std::ptrdiff_t>(before + rrvSize));
  // The bitmap lies between the RRV bucket and the ID table and is stepped over.
  const uint64_t idTableAt = before + rrvSize + bitmap;
  out->documentIdTable.assign(body.begin() + static_cast<std::ptrdiff_t>(idTableAt),
                              body.begin() + static_cast<std::ptrdiff_t>(idTableAt + idTable));
  // The modified log is stepped over too. The folder directory is the last part, so it runs to the
  // body's end.
  const uint64_t directoryAt = idTableAt + idTable + modifiedLog;
  out->folderDirectory.assign(body.begin() + static_cast<std::ptrdiff_t>(directoryAt),
                              body.end());
  out->writeCount = ReadU32(h + kWriteCountAt);
  return true;
}

}  // namespace

// The bytes 01 00 00 00 02 make the words 1 and 2, and so the sum 3. No bytes give 0.
uint32_t OdsXorChecksum(std::span<const unsigned char> bytes) {
  uint32_t sum = 0;
  for (std::size_t at = 0; at < bytes.size(); at += 4) {
    unsigned char word[4] = {0, 0, 0, 0};
    for (std::size_t i = 0; i < 4 && at + i < bytes.size(); ++i) word[i] = bytes[at + i];
    sum ^= ReadU32(word);
  }
  return sum;
}

bool ReadOdsBlock(const ReadOnlyFile& file, uint64_t offset, uint64_t size, uint64_t fileSize,
                  std::vector<unsigned char>* bytes, std::string* reason) {
  if (bytes) bytes->clear();
  // The order matters: once `offset` is known not to exceed the file's size, the subtraction
  // cannot wrap, and no sum of offset and size is formed that could.
  if (size == 0 || offset > fileSize || size > fileSize - offset) {
    *reason = "it lies outside the file";
    return false;
  }
  if (!bytes) return true;
  bytes->resize(static_cast<std::size_t>(size));
  if (file.ReadAt(offset, bytes->data(), bytes->size()) != bytes->size()) {
    bytes->clear();
    *reason = "it cannot be read";
    return false;
  }
  return true;
}

// Checks the whole room against the file without reading it, reads `minimum` bytes, then takes the
// used size from them. `minimum` must reach past the 4-byte value at `usedAt`. On failure after
// the first read, `bytes` is left empty.
bool ReadOdsUsedBlock(const ReadOnlyFile& file, uint64_t offset, uint64_t room, uint64_t fileSize,
                      std::size_t usedAt, std::size_t minimum, std::vector<unsigned char>* bytes,
                      std::string* reason) {
  // The first `minimum` bytes say how many are used; the rest is read on from there.
  if (room < minimum || minimum < usedAt + 4 ||
      !ReadOdsBlock(file, offset, room, fileSize, nullptr, reason) ||
      !ReadOdsBlock(file, offset, minimum, fileSize, bytes, reason)) {
    // The tests of `room` and `minimum` set no reason themselves, so an empty one is filled in
    // here.
    if (reason->empty()) *reason = "it lies outside the file";
    return false;
  }
  const uint64_t used = ReadU32(bytes->data() + usedAt);
  // A used size below `minimum` would make the subtraction for `rest` wrap.
  if (used < minimum || used > room || used > fileSize - offset) {
    bytes->clear();
    *reason = "its sizes disagree";
    return false;
  }
  bytes->resize(static_cast<std::size_t>(used));
  // With 1116 bytes used and a minimum of 116, 1000 more are read behind those already held.
  // `rest` may be 0, which passes as a read of nothing.
  const std::size_t rest = bytes->size() - minimum;
  if (file.ReadAt(offset + minimum, bytes->data() + minimum, rest) != rest) {
    bytes->clear();
    *reason = "it cannot be read";
    return false;
  }
  return true;
}

bool ReadOdsSuperblock(const ReadOnlyFile& file, std::span<const unsigned char> header,
                       uint64_t fileSize, OdsSuperblock* superblock, std::string* reason) {
  std::vector<OdsCopyPlace> places;
  // Each place is 8 bytes, position then room. A short header gives fewer places instead of an
  // error: 576 bytes hold two.
  for (int k = 0; k < kCopies && kCopiesAt + 8 * (k + 1) <= header.size(); ++k)
    places.push_back({ReadU32(header.data() + kCopiesAt + 8 * k) * kPositionUnit,
                      ReadU32(header.data() + kCopiesAt + 8 * k + 4)});
  return ReadCurrentCopy(
      places, "superblock",
      [&](uint64_t offset, uint64_t room, OdsSuperblock* copy, std::string* why) {
        return ReadCopy(file, offset, room, fileSize, copy, why);
      },
      superblock, reason);
}

}  // namespace vq::ods
