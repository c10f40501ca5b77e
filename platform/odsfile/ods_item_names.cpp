/*
 * Reads the item-name table from whichever of its two stored copies is current. ReadOdsItemNames
 * takes the places of the copies from the file header and gives them to ReadCurrentCopy, with
 * ReadCopy as the function that reads and checks one copy. ReadCopy verifies the stored bytes
 * first, then decompresses the body and cuts the names out of it.
 */
#include "platform/odsfile/ods_item_names.h"

#include "platform/odsfile/lmbcs_text.h"
#include "platform/odsfile/ods_copies.h"
#include "platform/odsfile/ods_cx.h"
#include "platform/odsfile/ods_superblock.h"

namespace vq::ods {
namespace {

// Measured on ODS 52 and 55 files; see docs/notes-file-format.md.
constexpr std::size_t kCopiesAt = 624;  // size, then position, for each of two copies
constexpr int kCopies = 2;
constexpr uint64_t kPositionUnit = 256;
constexpr unsigned char kSignature[] = {0x01, 0x00};
constexpr std::size_t kVersionAt = 2;
constexpr uint16_t kVersion = 2;
constexpr std::size_t kCompressionAt = 4;
constexpr uint16_t kCxCompression = 1;
constexpr std::size_t kUncompressedAt = 6;
constexpr std::size_t kWriteCountAt = 10;
constexpr std::size_t kStoredSizeAt = 14;
constexpr std::size_t kNameCountAt = 26;
constexpr std::size_t kNameTextSizeAt = 34;
constexpr std::size_t kRrvDescriptorsAt = 38;
constexpr std::size_t kHashEntriesAt = 42;
constexpr std::size_t kHeaderChecksumAt = 54;
constexpr std::size_t kHeaderBytes = 66;
constexpr std::size_t kCompressedSizeAt = 66;
constexpr std::size_t kBodyAt = 70;
constexpr std::size_t kTrailerBytes = 12;
constexpr uint64_t kRrvDescriptorBytes = 8;
constexpr uint64_t kNameEntryBytes = 10;

// Checks run from the outside in: signature, checksums, sizes, compression, layout, then the body.
// On a failure in the name loop out keeps the names added so far, so its content counts only when
// the result is true.
bool ReadCopy(const ReadOnlyFile& file, uint64_t offset, uint64_t size, uint64_t fileSize,
              OdsItemNames* out, std::string* reason) {
  std::vector<unsigned char> stored;
  if (!ReadOdsUsedBlock(file, offset, size, fileSize, kStoredSizeAt, kBodyAt + kTrailerBytes,
                        &stored, reason))
    return false;
  if (stored[0] != kSignature[0] || stored[1] != kSignature[1] ||
      ReadU16(stored.data() + kVersionAt) != kVersion) {
    *reason = "not a bucket descriptor block";
    return false;
  }
  const unsigned char* h = stored.data();
  unsigned char header[kHeaderBytes];
  std::copy(h, h + kHeaderBytes, header);
  // The header's checksum is computed with its own field set to zero. That is done on a copy,
  // because the stored value is still needed for the comparison.
  std::fill(header + kHeaderChecksumAt, header + kHeaderChecksumAt + 4, 0);
  // The second checksum covers everything from the compressed size up to the 12-byte trailer and
  // is stored in the trailer's last four bytes.
  if (OdsXorChecksum(header) != ReadU32(h + kHeaderChecksumAt) ||
      OdsXorChecksum({h + kCompressedSizeAt, stored.size() - kCompressedSizeAt - kTrailerBytes}) !=
          ReadU32(h + stored.size() - 4)) {
    *reason = "its checksum does not match";
    return false;
  }
  // Held in 64 bits so that the sum below cannot wrap. A body of 1000 compressed bytes needs a
  // block of 70 + 1000 + 12 = 1082.
  const uint64_t compressed = ReadU32(h + kCompressedSizeAt);
  if (compressed + kBodyAt + kTrailerBytes != stored.size()) {
    *reason = "its sizes disagree";
    return false;
  }
  if (ReadU16(h + kCompressionAt) != kCxCompression) {
    *reason = "a compression this reader does not know";
    return false;
  }
  const uint64_t expected = ReadU32(h + kUncompressedAt);
  const uint64_t names = ReadU32(h + kNameCountAt);
  const uint64_t textSize = ReadU32(h + kNameTextSizeAt);
  // The decompressed body holds the RRV descriptors, the name entries, a four-byte text size, the
  // name texts and the hash entries. With 2 descriptors and 3 names the entries start at 16 and
  // the texts at 16 + 30 + 4 = 50.
  const uint64_t namesAt = kRrvDescriptorBytes * ReadU32(h + kRrvDescriptorsAt);
  const uint64_t textAt = namesAt + kNameEntryBytes * names + 4;
  // The first test bounds the buffer that CxDecompress allocates. The second ties each part to the
  // total, so the reads of entries and texts below stay inside the body.
  if (expected > fileSize || textAt + textSize + 2 * uint64_t{ReadU32(h + kHashEntriesAt)} !=
                                 expected) {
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
  // The text size is stored twice, in the header and just before the texts.
  if (ReadU32(body.data() + textAt - 4) != textSize) {
    *reason = "its name table's size disagrees with its header";
    return false;
  }
  out->names.clear();
  // The layout test has already limited this count, as each name takes ten bytes of the body.
  out->names.reserve(static_cast<std::size_t>(names));
  for (uint64_t i = 0; i < names; ++i) {
    const unsigned char* entry = body.data() + namesAt + kNameEntryBytes * i;
    const uint64_t at = ReadU32(entry);
    const uint64_t length = ReadU16(entry + 4);
    // Comparing length with what is left after at avoids a sum; a name may end exactly at the end
    // of the texts.
    if (at > textSize || length > textSize - at) {
      *reason = "an item name lies outside the name table";
      return false;
    }
    out->names.push_back({LmbcsToUtf8(body.data() + textAt + at, static_cast<std::size_t>(length)),
                          ReadU16(entry + 6)});
  }
  out->writeCount = ReadU32(h + kWriteCountAt);
  return true;
}

}  // namespace

bool ReadOdsItemNames(const ReadOnlyFile& file, std::span<const unsigned char> header,
                      uint64_t fileSize, OdsItemNames* names, std::string* reason) {
  std::vector<OdsCopyPlace> places;
  // Each place takes eight bytes, so the second needs a header of at least 624 + 16 = 640 bytes; a
  // shorter header yields fewer places.
  for (int k = 0; k < kCopies && kCopiesAt + 8 * (k + 1) <= header.size(); ++k)
    places.push_back({ReadU32(header.data() + kCopiesAt + 8 * k + 4) * kPositionUnit,
                      ReadU32(header.data() + kCopiesAt + 8 * k)});
  return ReadCurrentCopy(
      places, "bucket descriptor block",
      [&](uint64_t offset, uint64_t room, OdsItemNames* copy, std::string* why) {
        return ReadCopy(file, offset, room, fileSize, copy, why);
      },
      names, reason);
}

}  // namespace vq::ods
