/*
 * Opens a database in stages and turns the entries of its note indexes into parsed notes.
 * OpenOdsDatabase fills an OdsDatabase with the header, superblock, item names and design index,
 * in that order; ReadOdsNotes works from that result and so needs an open that returned
 * ODS_READ_OK. ReadOdsNotes collects index entries, sorts them by bucket and slot, reads one
 * bucket after another and finally puts the notes in ID order. OdsObjectOffset looks up a single
 * stored object in an index that is already in memory.
 */
#include "platform/odsfile/ods_database.h"

#include "platform/odsfile/ods_bucket.h"

#include <algorithm>
#include <cstdio>

namespace vq::ods {
namespace {

// Measured on ODS 52 and 55 files; see docs/notes-file-format.md.
constexpr unsigned char kRrvSignature[] = {0x06, 0x20};
constexpr std::size_t kRrvFirstIdAt = 6;
constexpr std::size_t kRrvEntriesAt = 32;
constexpr std::size_t kRrvEntryBytes = 8;
constexpr uint32_t kRrvInBucket = 0x80000000u;
constexpr uint32_t kRrvBucketMask = 0x00FFFFFFu;
constexpr uint32_t kRrvSlotMask = 0x7FFu;
constexpr uint32_t kRrvFree = 0xFFFFFFFFu;
constexpr uint32_t kRrvGone = 0x7FFFFFFFu;
constexpr uint64_t kObjectPositionUnit = 256;  // an entry outside the buckets: its offset / 256
constexpr uint32_t kNoteIdStep = 4;
constexpr uint32_t kMeasuredVersions[] = {52, 55};

// The order groups the notes of one bucket and puts two entries for the same slot side by side;
// ReadEntries relies on both.
struct Entry {
  uint32_t bucket;  // from 0
  uint32_t slot;
  uint32_t noteId;
  bool operator<(const Entry& o) const {
    return bucket != o.bucket ? bucket < o.bucket : slot < o.slot;
  }
};

std::string Hex(uint64_t value) {
  char text[24];
  std::snprintf(text, sizeof text, "0x%llX", static_cast<unsigned long long>(value));
  return text;
}

// Appends to entries and adds to objects without clearing either, so ReadOdsNotes can run it over
// both indexes and sum the results.
bool CollectEntries(std::span<const unsigned char> rrv, std::size_t buckets,
                    std::vector<Entry>* entries, uint32_t* objects, std::string* reason) {
  if (rrv.size() < kRrvEntriesAt || rrv[0] != kRrvSignature[0] || rrv[1] != kRrvSignature[1]) {
    *reason = "a note index is not where it is recorded";
    return false;
  }
  const uint32_t first = ReadU32(rrv.data() + kRrvFirstIdAt);
  // An entry's ID follows from its position alone, so i also counts the entries skipped below. A
  // tail shorter than one entry is ignored.
  for (std::size_t at = kRrvEntriesAt, i = 0; at + kRrvEntryBytes <= rrv.size();
       at += kRrvEntryBytes, ++i) {
    const uint32_t a = ReadU32(rrv.data() + at);
    const uint32_t c = ReadU32(rrv.data() + at + 4);
    // These go first: the free mark has the in-bucket bit set and would pass for a note, while the
    // gone mark and an all-zero entry lack it and would be counted as objects.
    if (a == kRrvFree || a == kRrvGone || (a == 0 && c == 0)) continue;
    if (!(a & kRrvInBucket)) {
      ++*objects;
      continue;
    }
    const uint32_t bucket = a & kRrvBucketMask;
    // With a first ID of 0x100, entry 3 is note 0x10C.
    const uint32_t noteId = first + static_cast<uint32_t>(i) * kNoteIdStep;
    // Buckets are numbered from 1 here and 0 names none; past this test bucket - 1 is a valid
    // index into bucketOffsets.
    if (bucket == 0 || bucket > buckets) {
      *reason = "note " + Hex(noteId) + " is in a bucket the superblock does not list";
      return false;
    }
    entries->push_back({bucket - 1, c & kRrvSlotMask, noteId});
  }
  return true;
}

// The notes of `entries`, one bucket read and held at a time.
bool ReadEntries(const OdsDatabase& db, std::vector<Entry> entries, OdsNotes* out,
                 std::string* reason) {
  std::sort(entries.begin(), entries.end());
  const ReadOnlyFile file(db.path);
  const uint64_t fileSize = db.file.fileSize;
  uint64_t kept = 0;
  std::vector<unsigned char> bucket;
  for (std::size_t i = 0; i < entries.size();) {
    const uint32_t index = entries[i].bucket;
    const uint64_t offset = db.superblock.bucketOffsets[index];
    const std::string where = "bucket " + std::to_string(index) + " at " + Hex(offset);
    // Its header first, for its size; then the rest of it on from there.
    bucket.resize(kOdsBucketHeaderBytes);
    // The range test runs before the read, and a failure of either gives size 0, which the next
    // test refuses.
    const uint32_t size = offset <= fileSize - bucket.size() &&
                                  file.ReadAt(offset, bucket.data(), bucket.size()) == bucket.size()
                              ? OdsBucketSize(bucket, index)
                              : 0;
    // Comparing with what is left after offset avoids a sum that could overflow, and it bounds the
    // resize below by the file's size.
    if (size == 0 || size > fileSize - offset) {
      *reason = where + " is not a bucket or is not whole";
      return false;
    }
    bucket.resize(size);
    std::string why;
    if (file.ReadAt(offset + kOdsBucketHeaderBytes, bucket.data() + kOdsBucketHeaderBytes,
                    size - kOdsBucketHeaderBytes) != size - kOdsBucketHeaderBytes) {
      *reason = where + " cannot be read";
      return false;
    }
    if (!RestoreOdsBucket(&bucket, &why)) {
      *reason = where + ": " + why;
      return false;
    }
    // Moves the outer loop's own index, so the next round starts at the first entry of another
    // bucket. It runs at least once, as index came from entry i.
    for (; i < entries.size() && entries[i].bucket == index; ++i) {
      const Entry& e = entries[i];
      if (i > 0 && entries[i - 1].bucket == index && entries[i - 1].slot == e.slot) {
        *reason = "two notes share slot " + std::to_string(e.slot) + " of " + where;
        return false;
      }
      std::span<const unsigned char> bytes;
      OdsNote note;
      // The ID is known twice, from the entry's position in the index and from the note itself; a
      // mismatch means that entry and slot do not belong together.
      if (!OdsBucketSlot(bucket, e.slot, &bytes, &why) || bytes.empty() ||
          !ParseOdsNote(bytes, db.names, &note, &why) || note.noteId != e.noteId) {
        // An empty slot or a mismatched ID can get here without a text from the calls above.
        if (why.empty()) why = "its slot holds no note of that ID";
        *reason = "note " + Hex(e.noteId) + " in " + where + ": " + why;
        return false;
      }
      // Values kept outside the note are only located: they must lie inside the file.
      if (!note.nonSummaryInNote && note.nonSummarySize > 0 &&
          (note.nonSummaryAt > fileSize || note.nonSummarySize > fileSize - note.nonSummaryAt)) {
        *reason = "note " + Hex(e.noteId) + " in " + where +
                  ": its values outside the summary lie outside the file";
        return false;
      }
      // Decoded texts take up to three bytes for one; more than that is no real file.
      kept += bytes.size();
      if (kept > fileSize) {
        *reason = "the index names more note bytes than the file holds";
        return false;
      }
      out->notes.push_back(std::move(note));
    }
  }
  return true;
}

}  // namespace

// Reverses the ID rule of CollectEntries: with a first ID of 0x100, object 0x10C is entry 3, at
// byte 32 + 8 * 3 = 56. An ID below the first, or not a whole number of steps from it, has no
// entry.
uint64_t OdsObjectOffset(std::span<const unsigned char> rrv, uint32_t objectId) {
  if (rrv.size() < kRrvEntriesAt) return 0;
  const uint32_t first = ReadU32(rrv.data() + kRrvFirstIdAt);
  if (objectId < first || (objectId - first) % kNoteIdStep != 0) return 0;
  const uint64_t at = kRrvEntriesAt + kRrvEntryBytes * ((objectId - first) / kNoteIdStep);
  if (at + kRrvEntryBytes > rrv.size()) return 0;
  const uint32_t a = ReadU32(rrv.data() + at);
  // An entry in a bucket is a note, not an object, and a zero entry would give offset 0, which
  // already means that there is none.
  if (a == 0 || a == kRrvFree || a == kRrvGone || (a & kRrvInBucket)) return 0;
  // The unit is 64 bits wide, so the product does not wrap: entry 0x01000000 gives 0x100000000,
  // which is 4 GiB.
  return a * kObjectPositionUnit;
}

// Returns at the first stage that fails and leaves in db what was read before it. A refusal from
// ReadOdsFile comes back with reason empty.
OdsRefusal OpenOdsDatabase(const std::string& path, OdsDatabase* db, std::string* reason) {
  *db = OdsDatabase();
  db->path = path;
  reason->clear();
  const OdsRefusal refusal = ReadOdsFile(path, &db->file);
  if (refusal != ODS_READ_OK) return refusal;
  const uint32_t version = db->file.header.odsVersion;
  if (std::find(std::begin(kMeasuredVersions), std::end(kMeasuredVersions), version) ==
      std::end(kMeasuredVersions)) {
    *reason = "ODS " + std::to_string(version) +
              ": its superblock and buckets were measured in ODS 52 and 55 only";
    return ODS_STRUCTURE_UNREAD;
  }
  const ReadOnlyFile file(path);
  const uint64_t fileSize = db->file.fileSize;
  const std::vector<unsigned char>& header = db->file.headerBytes;
  std::string why;
  if (!ReadOdsSuperblock(file, header, fileSize, &db->superblock, &why)) {
    *reason = "the superblock: " + why;
    return ODS_STRUCTURE_UNREAD;
  }
  if (!ReadOdsItemNames(file, header, fileSize, &db->names, &why)) {
    *reason = "the item names: " + why;
    return ODS_STRUCTURE_UNREAD;
  }
  const OdsHeader& h = db->file.header;
  if (!ReadOdsBlock(file, h.nonDataRrvPosition, h.rrvBucketSize, fileSize, &db->designRrv, &why)) {
    *reason = "the design index: " + why;
    return ODS_STRUCTURE_UNREAD;
  }
  return ODS_READ_OK;
}

bool ReadOdsNotes(const OdsDatabase& db, OdsNoteSet which, OdsNotes* notes, std::string* reason) {
  *notes = OdsNotes();
  reason->clear();
  // Both indexes feed one list, so with kAll a bucket that both lead to is still read once.
  std::vector<Entry> entries;
  const std::size_t buckets = db.superblock.bucketOffsets.size();
  if (which != OdsNoteSet::kDesign &&
      !CollectEntries(db.superblock.documentRrv, buckets, &entries, &notes->objects, reason))
    return false;
  if (which != OdsNoteSet::kDocuments &&
      !CollectEntries(db.designRrv, buckets, &entries, &notes->objects, reason))
    return false;
  // ReadEntries adds notes as it goes, so a late failure leaves some behind; the reset drops them
  // and the object count.
  if (!ReadEntries(db, std::move(entries), notes, reason)) {
    *notes = OdsNotes();
    return false;
  }
  std::sort(notes->notes.begin(), notes->notes.end(),
            [](const OdsNote& a, const OdsNote& b) { return a.noteId < b.noteId; });
  return true;
}

}  // namespace vq::ods
