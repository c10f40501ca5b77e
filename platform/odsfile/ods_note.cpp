/*
 * Decodes one note from the bytes of its bucket slot into an OdsNote. ParseOdsNote reads the fixed
 * fields, then walks the item table and the summary values in step, taking names and some types
 * from the item-name table and handing each summary value to Decode. Values outside the summary
 * are not decoded, only located. Find and Text then search the parsed items by name.
 */
#include "platform/odsfile/ods_note.h"

#include "platform/odsfile/lmbcs_text.h"
#include "platform/odsfile/ods_read.h"

#include <bit>
#include <cstdio>

namespace vq::ods {
namespace {

// Measured on ODS 52 and 55 files; see docs/notes-file-format.md.
constexpr unsigned char kSignature[] = {0x04, 0x00};
constexpr std::size_t kSizeAt = 2;
constexpr std::size_t kIdAt = 6;
constexpr std::size_t kUnidAt = 10;
constexpr std::size_t kSequenceAt = 26;
constexpr std::size_t kSequenceTimeAt = 30;
constexpr std::size_t kStatusAt = 38;
constexpr std::size_t kClassAt = 40;
constexpr std::size_t kModifiedAt = 42;
constexpr std::size_t kItemCountAt = 50;
constexpr std::size_t kResponsesAt = 54;
constexpr std::size_t kNonSummaryAt = 56;
constexpr std::size_t kNonSummarySizeAt = 60;
constexpr std::size_t kAddedAt = 72;
constexpr std::size_t kParentAt = 80;
// The least a note can have; the fixed fields up to the size of the non-summary values end exactly
// here.
constexpr std::size_t kStubBytes = 64;
constexpr std::size_t kItemsAt = 100;
constexpr std::size_t kItemBytes = 8;
constexpr uint16_t kNonSummaryInNote = 0x2000;
constexpr uint64_t kPositionUnit = 256;
constexpr std::size_t kUnidBytes = 16;
// A stored file's descriptor, after the type word.
constexpr std::size_t kFileObjectIdAt = 2;
constexpr std::size_t kFileNameLengthAt = 6;
constexpr std::size_t kFileCompressionAt = 10;
constexpr std::size_t kFileSizeAt = 16;
constexpr std::size_t kFileNameAt = 36;

OdsTimedate Timedate(const unsigned char* b) { return {ReadU32(b), ReadU32(b + 4)}; }

// The file half's words, then the note half's, each high word first.
std::string UnidText(const unsigned char* b) {
  // Room for 32 digits and the terminator. Stored words 1, 2, 3, 4 are printed in the order 2, 1,
  // 4, 3.
  char text[33];
  std::snprintf(text, sizeof text, "%08X%08X%08X%08X", ReadU32(b + 4), ReadU32(b), ReadU32(b + 12),
                ReadU32(b + 8));
  return text;
}

// Joins two words, the low one first, into the 64 bits of a double.
double Number(const unsigned char* b) {
  return std::bit_cast<double>(static_cast<uint64_t>(ReadU32(b)) |
                               (static_cast<uint64_t>(ReadU32(b + 4)) << 32));
}

// A list's counts: c entries of `entryBytes` after them (c, p: p pairs, never seen).
bool ListCount(std::span<const unsigned char> body, std::size_t entryBytes, std::size_t* count) {
  // The second count must be zero, and the size must match exactly: 3 entries of 8 bytes need a
  // body of 28.
  if (body.size() < 4 || ReadU16(body.data() + 2) != 0) return false;
  *count = ReadU16(body.data());
  return body.size() == 4 + entryBytes * *count;
}

// Fills the typed value of `item` from `body` (without the type word); false when the
// body disagrees with its own counts.
bool Decode(std::span<const unsigned char> body, OdsItem* item) {
  const unsigned char* b = body.data();
  std::size_t count = 0;
  switch (item->type) {
    case ODS_TYPE_TEXT: item->texts.push_back(LmbcsToUtf8(b, body.size())); break;
    case ODS_TYPE_TEXT_LIST: {
      if (body.size() < 2) return false;
      count = ReadU16(b);
      // All the lengths come first, then the texts back to back. Two texts of 3 and 5 bytes make 2
      // + 4 + 3 + 5 = 14.
      if (body.size() < 2 + 2 * count) return false;
      std::size_t at = 2 + 2 * count;
      for (std::size_t i = 0; i < count; ++i) {
        const std::size_t length = ReadU16(b + 2 + 2 * i);
        // at never exceeds the body's size, so the subtraction cannot wrap.
        if (length > body.size() - at) return false;
        item->texts.push_back(LmbcsToUtf8(b + at, length));
        at += length;
      }
      // Bytes left over after the last text are a mismatch too.
      if (at != body.size()) return false;
      break;
    }
    case ODS_TYPE_NUMBER:
      if (body.size() != 8) return false;
      item->numbers.push_back(Number(b));
      break;
    case ODS_TYPE_NUMBER_LIST:
      if (!ListCount(body, 8, &count)) return false;
      for (std::size_t i = 0; i < count; ++i) item->numbers.push_back(Number(b + 4 + 8 * i));
      break;
    case ODS_TYPE_TIME:
      if (body.size() != 8) return false;
      item->times.push_back(Timedate(b));
      break;
    case ODS_TYPE_TIME_LIST:
      if (!ListCount(body, 8, &count)) return false;
      for (std::size_t i = 0; i < count; ++i) item->times.push_back(Timedate(b + 4 + 8 * i));
      break;
    case ODS_TYPE_NOTE_REFS:
      if (body.size() < 2) return false;
      count = ReadU16(b);
      if (body.size() != 2 + kUnidBytes * count) return false;
      for (std::size_t i = 0; i < count; ++i) item->unids.push_back(UnidText(b + 2 + kUnidBytes * i));
      break;
    case ODS_TYPE_OBJECT: {
      // Set for any object whose body is long enough; ReadOdsFolderDocuments needs this ID. A
      // shorter body leaves objectId as it was and is no error by itself.
      if (body.size() >= kFileObjectIdAt + 4) item->objectId = ReadU32(b + kFileObjectIdAt);
      if (item->name != "$FILE") return true;
      // From here on the descriptor of a stored file is expected: fixed fields up to byte 36, then
      // the name.
      if (body.size() < kFileNameAt) return false;
      const std::size_t length = ReadU16(b + kFileNameLengthAt);
      if (length > body.size() - kFileNameAt) return false;
      item->attachment = {ReadU32(b + kFileObjectIdAt), LmbcsToUtf8(b + kFileNameAt, length),
                          ReadU32(b + kFileSizeAt), ReadU16(b + kFileCompressionAt)};
      break;
    }
    default: return true;  // kept as its size only
  }
  item->decoded = true;
  return true;
}

}  // namespace

// Matches whole values, not single bits, so a class with two bits set, such as 0x0003, comes out
// as "class 0x0003".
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

// Compares names exactly, case included, and gives the first match when several items share a
// name. The pointer leads into items and is good only while that vector is unchanged.
const OdsItem* OdsNote::Find(const std::string& name) const {
  for (const OdsItem& item : items)
    if (item.name == name) return &item;
  return nullptr;
}

// Gives the first text of a list only. A missing item and one without texts both give an empty
// string.
std::string OdsNote::Text(const std::string& name) const {
  const OdsItem* item = Find(name);
  return item && !item->texts.empty() ? item->texts.front() : std::string();
}

bool ParseOdsNote(std::span<const unsigned char> bytes, const OdsItemNames& names, OdsNote* note,
                  std::string* reason) {
  *note = OdsNote();
  const unsigned char* n = bytes.data();
  // The length test comes first because it covers each fixed field read before the stub check. The
  // recorded size must equal the slot's size exactly.
  if (bytes.size() < kStubBytes || n[0] != kSignature[0] || n[1] != kSignature[1] ||
      ReadU32(n + kSizeAt) != bytes.size()) {
    *reason = "a note's header does not match its slot";
    return false;
  }
  note->size = static_cast<uint32_t>(bytes.size());
  note->noteId = ReadU32(n + kIdAt);
  note->unid = UnidText(n + kUnidAt);
  // The creation time is the second half of the UNID, so the same eight bytes are read twice.
  note->created = Timedate(n + kUnidAt + 8);
  note->sequence = ReadU32(n + kSequenceAt);
  note->sequenceTime = Timedate(n + kSequenceTimeAt);
  note->status = ReadU16(n + kStatusAt);
  note->noteClass = ReadU16(n + kClassAt);
  note->modified = Timedate(n + kModifiedAt);
  note->responses = ReadU16(n + kResponsesAt);
  const std::size_t count = ReadU16(n + kItemCountAt);
  // A note of 64 to 99 bytes has no room for the item table and is taken as a stub; it must then
  // count no items. Its added time and parent stay at their defaults.
  if (bytes.size() < kItemsAt) {
    note->stub = true;
    if (count == 0) return true;
    *reason = "a short note names items";
    return false;
  }
  note->added = Timedate(n + kAddedAt);
  note->parentId = ReadU32(n + kParentAt);
  if (count * kItemBytes > bytes.size() - kItemsAt) {
    *reason = "a note's item table is larger than the note";
    return false;
  }
  // Summary values follow the item table without gaps, in item order: with 3 items the first
  // starts at 100 + 24 = 124. Only summary items move this position on.
  std::size_t summaryAt = kItemsAt + kItemBytes * count;
  uint64_t nonSummary = 0;
  note->items.reserve(count);
  for (std::size_t i = 0; i < count; ++i) {
    const unsigned char* entry = n + kItemsAt + kItemBytes * i;
    const std::size_t nameIndex = ReadU16(entry);
    if (nameIndex >= names.names.size()) {
      *reason = "an item names a name the name table does not hold";
      return false;
    }
    OdsItem item;
    item.name = names.names[nameIndex].name;
    item.flags = ReadU16(entry + 2);
    item.valueSize = ReadU16(entry + 4);
    // The type is either the first word of the value or, with the flag set, the one recorded with
    // the name.
    const bool typeWord = !(item.flags & kOdsItemNamedType);
    if (!(item.flags & kOdsItemSummary)) {
      nonSummary += item.valueSize;
      // A type word would lie with the value, which is not read here, so such an item keeps type
      // 0.
      item.type = typeWord ? 0 : names.names[nameIndex].type;
      note->items.push_back(std::move(item));
      continue;
    }
    // valueSize includes the type word: a number that carries one has size 10 and leaves 8 bytes
    // for Decode. The test keeps summaryAt at or below the note's size.
    if (item.valueSize > bytes.size() - summaryAt || (typeWord && item.valueSize < 2)) {
      *reason = "a summary value runs past its note";
      return false;
    }
    std::span<const unsigned char> body = bytes.subspan(summaryAt, item.valueSize);
    summaryAt += item.valueSize;
    if (typeWord) {
      item.type = ReadU16(body.data());
      body = body.subspan(2);
    } else {
      item.type = names.names[nameIndex].type;
    }
    if (!Decode(body, &item)) {
      *reason = "the value of item " + item.name + " disagrees with its own counts";
      return false;
    }
    note->items.push_back(std::move(item));
  }
  note->nonSummaryInNote = (note->status & kNonSummaryInNote) != 0;
  note->nonSummarySize = ReadU32(n + kNonSummarySizeAt);
  const uint64_t locator = ReadU32(n + kNonSummaryAt);
  if (note->nonSummaryInNote) {
    // The sum of the item sizes is what has to fit here, not the recorded nonSummarySize.
    if (locator > bytes.size() || nonSummary > bytes.size() - locator) {
      *reason = "a note's values outside the summary run past the note";
      return false;
    }
    // The unit of this position depends on nonSummaryInNote: here it counts bytes from the start
    // of the note, in the other branch bytes from the start of the file.
    note->nonSummaryAt = locator;
  } else {
    // A locator of 0x20 means file offset 0x2000. The file's size is not known here, so
    // ReadEntries does the range check.
    note->nonSummaryAt = locator * kPositionUnit;
  }
  return true;
}

}  // namespace vq::ods
