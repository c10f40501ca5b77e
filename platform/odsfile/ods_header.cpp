/*
 * Decodes a Notes database header by copying values at fixed offsets into an OdsHeader.
 * ParseOdsHeader goes in stages, from signature and version through the full length and the info
 * buffer to the other fields, and returns at the first refusal with what it has decoded so far.
 * Each length check must come before the reads it covers, because the U16, U32 and Timedate
 * helpers check nothing.
 */
#include "platform/odsfile/ods_header.h"

#include "platform/odsfile/lmbcs_text.h"
#include "platform/odsfile/ods_read.h"

#include <algorithm>

namespace vq::ods {
namespace {

// Offsets measured on ODS 52 files; see docs/notes-file-format.md.
constexpr std::size_t kHeaderSizeAt = 2;
constexpr std::size_t kVersionAt = 6;
constexpr std::size_t kCreatedAt = 10;
constexpr std::size_t kNonDataRrvAt = 20;
constexpr std::size_t kNextNonDataRrvIdAt = 24;
constexpr std::size_t kClassAt = 42;
constexpr std::size_t kFlagsAt = 44;
constexpr std::size_t kDataRrvAt = 62;
constexpr std::size_t kFirstDataRrvIdAt = 66;
constexpr std::size_t kNextDataRrvIdAt = 70;
constexpr std::size_t kRrvBucketSizeAt = 76;
constexpr std::size_t kFileSizeAt = 88;
constexpr std::size_t kDataModifiedAt = 136;
constexpr std::size_t kNonDataModifiedAt = 172;
constexpr std::size_t kReplicaIdAt = 180;
constexpr std::size_t kInfoAt = 200;
constexpr std::size_t kInfoBytes = 128;
constexpr std::size_t kSpecialIdsAt = 328;
constexpr std::size_t kLocalEncryptionAt = 646;  // setup state, then three bytes of flags
constexpr std::size_t kLocalEncryptionBytes = 4;

// File positions in the header count 256-byte units.
constexpr uint64_t kPositionUnit = 256;

// The smallest size must stay above the end of the last field read: the encryption bytes end at
// 646 + 4 = 650, well inside 1024.
constexpr uint32_t kHeaderSizes[] = {1024, 2048};
constexpr uint32_t kKnownVersions[] = {43, 48, 51, 52, 53, 55};

// Callers have checked that `at` lies inside `b`.
uint16_t U16(std::span<const unsigned char> b, std::size_t at) { return ReadU16(b.data() + at); }

uint32_t U32(std::span<const unsigned char> b, std::size_t at) { return ReadU32(b.data() + at); }

OdsTimedate Timedate(std::span<const unsigned char> b, std::size_t at) {
  return {U32(b, at), U32(b, at + 4)};
}

// "Title\nCategories\n#1Class\n#2Template", ended by a zero byte or the buffer's end.
void ParseInfo(std::span<const unsigned char> info, OdsHeader* header) {
  // Without a zero byte this is info.end(), so the line searches below stay inside the buffer.
  const auto end = std::find(info.begin(), info.end(), 0);
  std::size_t line = 0;
  auto start = info.begin();
  while (true) {
    const auto stop = std::find(start, end, '\n');
    const unsigned char* bytes = info.data() + (start - info.begin());
    const std::size_t size = static_cast<std::size_t>(stop - start);
    // The first line is the title whatever it starts with, even "#1". For "Sales\n#2Std" the title
    // is "Sales", and the second line, being tagged, sets designTemplate to "Std" and leaves
    // categories empty.
    if (line == 0) {
      header->title = LmbcsToUtf8(bytes, size);
    } else if (size >= 2 && bytes[0] == '#' && bytes[1] == '1') {
      header->databaseClassName = LmbcsToUtf8(bytes + 2, size - 2);
    } else if (size >= 2 && bytes[0] == '#' && bytes[1] == '2') {
      header->designTemplate = LmbcsToUtf8(bytes + 2, size - 2);
    } else if (line == 1) {
      header->categories = LmbcsToUtf8(bytes, size);
    }
    if (stop == end) break;
    start = stop + 1;
    ++line;
  }
}

}  // namespace

bool LooksLikeOdsFile(std::span<const unsigned char> bytes) {
  // The length test comes first because the signature and the size field together take up all six
  // bytes.
  if (bytes.size() < kOdsSignatureBytes || bytes[0] != 0x1A || bytes[1] != 0x00) return false;
  const uint32_t size = U32(bytes, kHeaderSizeAt);
  return std::find(std::begin(kHeaderSizes), std::end(kHeaderSizes), size) !=
         std::end(kHeaderSizes);
}

bool IsKnownOdsVersion(uint32_t version) {
  return std::find(std::begin(kKnownVersions), std::end(kKnownVersions), version) !=
         std::end(kKnownVersions);
}

OdsRefusal ParseOdsHeader(std::span<const unsigned char> bytes, OdsHeader* header) {
  *header = OdsHeader();
  // Too short to judge the signature, so this counts as a cut header and not as another format.
  if (bytes.size() < kOdsSignatureBytes) return ODS_HEADER_CUT;
  if (!LooksLikeOdsFile(bytes)) return ODS_NOT_NOTES_FORMAT;
  header->headerSize = U32(bytes, kHeaderSizeAt);
  // The version ends at byte 10, past the six bytes checked so far, so it needs a length check of
  // its own.
  if (bytes.size() < kVersionAt + 4) return ODS_HEADER_CUT;
  header->odsVersion = U32(bytes, kVersionAt);
  // Once this passes, at least 1024 bytes are present and the fixed offsets below are all in
  // range.
  if (bytes.size() < header->headerSize) return ODS_HEADER_CUT;
  // The info buffer is read even for a version we do not know, so a refusal can name it.
  ParseInfo(bytes.subspan(kInfoAt, kInfoBytes), header);
  if (!IsKnownOdsVersion(header->odsVersion)) return ODS_VERSION_UNKNOWN;

  header->created = Timedate(bytes, kCreatedAt);
  header->dataModified = Timedate(bytes, kDataModifiedAt);
  header->nonDataModified = Timedate(bytes, kNonDataModifiedAt);
  header->replicaId = Timedate(bytes, kReplicaIdAt);
  header->databaseClass = U16(bytes, kClassAt);
  header->databaseFlags = U16(bytes, kFlagsAt);
  // The unit is a 64-bit constant, so the product cannot wrap: 0x01000000 units give 0x100000000
  // bytes, which no longer fits 32 bits.
  header->recordedFileSize = U32(bytes, kFileSizeAt) * kPositionUnit;
  header->nonDataRrvPosition = U32(bytes, kNonDataRrvAt) * kPositionUnit;
  header->nextNonDataRrvId = U32(bytes, kNextNonDataRrvIdAt);
  header->dataRrvPosition = U32(bytes, kDataRrvAt) * kPositionUnit;
  header->firstDataRrvId = U32(bytes, kFirstDataRrvIdAt);
  header->nextDataRrvId = U32(bytes, kNextDataRrvIdAt);
  header->rrvBucketSize = U16(bytes, kRrvBucketSizeAt);
  for (std::size_t i = 0; i < kOdsSpecialNoteIds; ++i)
    header->specialNoteIds[i] = U32(bytes, kSpecialIdsAt + 4 * i);

  // Tested last, so an ODS_ENCRYPTED refusal still comes with every other field filled in.
  const auto encryption = bytes.subspan(kLocalEncryptionAt, kLocalEncryptionBytes);
  if (std::any_of(encryption.begin(), encryption.end(), [](unsigned char c) { return c != 0; }))
    return ODS_ENCRYPTED;
  return ODS_READ_OK;
}

}  // namespace vq::ods
