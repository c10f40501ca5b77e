/*
 * Counts the notes a file's RRV bucket leads to, by note class. ReadOdsNoteIndex turns the RRV
 * entries into note ID, bucket and slot, and FindBuckets then scans the file for the buckets they
 * name. The entries are resolved bucket by bucket: the slot gives a place in the bucket, and the
 * note header there must repeat the ID derived from the entry's position. An entry that fails on
 * the way adds to `unresolved` and the loop goes on; just a bad RRV bucket makes the function
 * return false.
 */
#include "platform/odsfile/ods_note_index.h"

#include "platform/odsfile/ods_read.h"

#include <algorithm>
#include <cstdio>
#include <set>
#include <vector>

namespace vq::ods {
namespace {

// Measured on ODS 52 files; see docs/notes-file-format.md.
constexpr unsigned char kRrvSignature[] = {0x06, 0x20};
constexpr std::size_t kRrvFirstIdAt = 6;
constexpr std::size_t kRrvEntriesAt = 32;
constexpr std::size_t kRrvEntryBytes = 8;
constexpr uint32_t kRrvInBucket = 0x80000000u;
constexpr uint32_t kRrvBucketMask = 0x00FFFFFFu;
constexpr uint32_t kRrvSlotMask = 0x7FFu;
// An entry does not store its note ID: the ID follows from the entry's position in the bucket, 4
// apart from the bucket's first ID.
constexpr uint32_t kNoteIdStep = 4;
constexpr uint32_t kRrvGone = 0x7FFFFFFFu;

constexpr unsigned char kBucketSignature[] = {0x02, 0x42};
constexpr std::size_t kBucketIdAt = 2;
constexpr std::size_t kBucketSizeAt = 6;
constexpr std::size_t kBucketHeaderBytes = 66;
// Slots are numbered from 1 and counted back from the end, so slot n starts 8 + 4 * n bytes before
// the bucket's end.
constexpr std::size_t kBucketTrailerBytes = 8;  // after the slot table, at the bucket's end
constexpr std::size_t kSlotEntryBytes = 4;
constexpr uint32_t kMinBucketBytes = 4096;
constexpr uint32_t kMaxBucketBytes = 65536;
constexpr uint64_t kBucketAlignment = 256;
// A multiple of the bucket alignment, so aligned positions stay aligned from chunk to chunk and
// the 10 header bytes tested at each one do not straddle two chunks.
constexpr std::size_t kScanChunk = 1 << 18;

constexpr unsigned char kNoteSignature[] = {0x04, 0x00};
constexpr std::size_t kNoteIdAt = 6;
constexpr std::size_t kNoteClassAt = 40;
constexpr std::size_t kNoteHeaderBytes = 42;
constexpr uint16_t kDefaultNoteBit = 0x8000;

struct Bucket {
  uint64_t position = 0;
  uint32_t size = 0;
};

// Where each wanted bucket starts: buckets carry their number, the index of buckets is
// compressed, so the file is walked at the buckets' alignment until all are found.
std::map<uint32_t, Bucket> FindBuckets(const ReadOnlyFile& file, uint64_t fileSize,
                                       std::set<uint32_t> wanted) {
  std::map<uint32_t, Bucket> found;
  std::vector<unsigned char> chunk(kScanChunk);
  for (uint64_t start = 0; start < fileSize && !wanted.empty(); start += kScanChunk) {
    const std::size_t got = file.ReadAt(start, chunk.data(), chunk.size());
    // A short read at the file's end leaves old bytes behind `got`, so the bound is what was read,
    // not the chunk's size.
    for (std::size_t at = 0; at + kBucketSizeAt + 4 <= got; at += kBucketAlignment) {
      if (chunk[at] != kBucketSignature[0] || chunk[at + 1] != kBucketSignature[1]) continue;
      const uint32_t id = ReadU32(chunk.data() + at + kBucketIdAt);
      const uint32_t size = ReadU32(chunk.data() + at + kBucketSizeAt);
      // The signature is two bytes and can turn up in other data, hence the tests of number and
      // size as well. The first match for a number wins, because the number then leaves `wanted`.
      if (!wanted.count(id) || size < kMinBucketBytes || size > kMaxBucketBytes) continue;
      if (start + at + size > fileSize) continue;
      found[id] = {start + at, size};
      wanted.erase(id);
    }
  }
  return found;
}

}  // namespace

bool ReadOdsNoteIndex(const std::string& path, const OdsHeader& header, uint64_t fileSize,
                      OdsNoteIndex* index) {
  *index = OdsNoteIndex();
  const uint32_t rrvSize = header.rrvBucketSize;
  // A size above 32 also covers the signature and first ID read below.
  if (rrvSize <= kRrvEntriesAt || header.nonDataRrvPosition + rrvSize > fileSize) return false;
  ReadOnlyFile file(path);
  std::vector<unsigned char> rrv(rrvSize);
  if (file.ReadAt(header.nonDataRrvPosition, rrv.data(), rrv.size()) != rrv.size()) return false;
  if (rrv[0] != kRrvSignature[0] || rrv[1] != kRrvSignature[1]) return false;
  const uint32_t firstId = ReadU32(rrv.data() + kRrvFirstIdAt);

  struct Entry {
    uint32_t noteId, bucket, slot;
  };
  std::vector<Entry> entries;
  std::set<uint32_t> wanted;
  // `i` has to advance for skipped entries too, since it gives the note ID. With a first ID of
  // 0x8F4, the third entry is note 0x8FC even when the two before it are free.
  for (std::size_t at = kRrvEntriesAt, i = 0; at + kRrvEntryBytes <= rrv.size();
       at += kRrvEntryBytes, ++i) {
    const uint32_t first = ReadU32(rrv.data() + at);
    const uint32_t second = ReadU32(rrv.data() + at + 4);
    // Free entries, and those of deleted notes (a position past any file).
    if (first == 0xFFFFFFFFu || first == kRrvGone || (first == 0 && second == 0)) continue;
    if (!(first & kRrvInBucket)) {
      ++index->objects;
      continue;
    }
    // Bucket numbers are stored one higher than the number in the bucket's own header, and 0 names
    // none: 0x80000005 leads to the bucket that carries number 4.
    const uint32_t bucket = first & kRrvBucketMask;
    if (bucket == 0) {
      ++index->unresolved;
      continue;
    }
    entries.push_back(
        {firstId + static_cast<uint32_t>(i) * kNoteIdStep, bucket - 1, second & kRrvSlotMask});
    wanted.insert(bucket - 1);
  }

  // One bucket read and held at a time: buckets found may overlap, and together they can
  // name far more bytes than the file holds.
  std::sort(entries.begin(), entries.end(),
            [](const Entry& a, const Entry& b) { return a.bucket < b.bucket; });
  // Sorting put entries of the same bucket side by side, so a bucket that reads well is loaded
  // once for all of them.
  const std::map<uint32_t, Bucket> buckets = FindBuckets(file, fileSize, wanted);
  std::vector<unsigned char> bucket;
  uint32_t loaded = 0;
  bool haveBucket = false;
  for (const Entry& entry : entries) {
    if (!haveBucket || loaded != entry.bucket) {
      loaded = entry.bucket;
      const auto found = buckets.find(entry.bucket);
      haveBucket = found != buckets.end();
      if (haveBucket) {
        bucket.resize(found->second.size);
        // A bucket that comes up short counts as not loaded, so its entries end as unresolved.
        haveBucket = file.ReadAt(found->second.position, bucket.data(), bucket.size()) ==
                     bucket.size();
      }
      if (!haveBucket) bucket.clear();
    }
    // Slot 3 starts 20 bytes before the bucket's end. Slot 0 would land on the trailer, and a high
    // slot number could reach back into the bucket's header or before its start, so both are
    // refused.
    const std::size_t slotAt = kBucketTrailerBytes + kSlotEntryBytes * entry.slot;
    if (!haveBucket || entry.slot == 0 || slotAt + kBucketHeaderBytes > bucket.size()) {
      ++index->unresolved;
      continue;
    }
    const unsigned char* slot = bucket.data() + bucket.size() - slotAt;
    const std::size_t offset = ReadU16(slot);
    const std::size_t size = ReadU16(slot + 2);
    // The note must start behind the bucket's header, end inside the bucket and be long enough for
    // the ID and class read below.
    if (offset < kBucketHeaderBytes || size < kNoteHeaderBytes || offset + size > bucket.size()) {
      ++index->unresolved;
      continue;
    }
    const unsigned char* note = bucket.data() + offset;
    // The ID check ties the slot to this entry; a slot holding another note is not counted.
    if (note[0] != kNoteSignature[0] || note[1] != kNoteSignature[1] ||
        ReadU32(note + kNoteIdAt) != entry.noteId) {
      ++index->unresolved;
      continue;
    }
    ++index->notes;
    // A default view, stored as 0x8008, is counted with the other views under 0x0008.
    ++index->notesByClass[static_cast<uint16_t>(ReadU16(note + kNoteClassAt) & ~kDefaultNoteBit)];
  }
  return true;
}

// Matches the whole value, so the caller takes the "default note" bit off first: 0x8008 gives
// "class 0x8008", not "view".
std::string OdsNoteClassName(uint16_t noteClass) {
  switch (noteClass) {
    case 0x0001: return "document";
    case 0x0002: return "help-about";
    case 0x0004: return "form";
    case 0x0008: return "view";
    case 0x0010: return "icon";
    case 0x0020: return "design collection";
    case 0x0040: return "ACL";
    case 0x0080: return "help index";
    case 0x0100: return "help-using";
    case 0x0200: return "agent";
    case 0x0400: return "shared field";
    case 0x0800: return "replication formula";
    case 0x1000: return "private design";
    default: break;
  }
  char text[24];
  std::snprintf(text, sizeof text, "class 0x%04X", noteClass);
  return text;
}

}  // namespace vq::ods
