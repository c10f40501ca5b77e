// One note of a file in Notes' own format, decoded from its bytes in a summary bucket:
// its header, its items' names, flags and sizes, and the typed values of its summary
// items. Values kept outside the summary (bodies, attachments' data) are only located.
// Owns its copies (texts in UTF-8). Any thread, no lock.
#pragma once

#include "platform/odsfile/ods_item_names.h"
#include "platform/odsfile/ods_timedate.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace vq::ods {

enum OdsValueType : uint16_t {
  ODS_TYPE_ERROR = 0x0100,
  ODS_TYPE_OBJECT = 0x0003,
  ODS_TYPE_NOTE_REFS = 0x0004,
  ODS_TYPE_NUMBER = 0x0300,
  ODS_TYPE_NUMBER_LIST = 0x0301,
  ODS_TYPE_TIME = 0x0400,
  ODS_TYPE_TIME_LIST = 0x0401,
  ODS_TYPE_TEXT = 0x0500,
  ODS_TYPE_TEXT_LIST = 0x0501,
};

inline constexpr uint16_t kOdsItemSummary = 0x0004;
inline constexpr uint16_t kOdsItemNamedType = 0x0008;  // no type word: the name's type
inline constexpr uint16_t kOdsNoteClassDocument = 0x0001;
inline constexpr uint16_t kOdsNoteClassMask = 0x7FFF;  // without the "default note" bit

// A stored file: its name, size and the object holding its data.
struct OdsAttachment {
  uint32_t objectId = 0;
  std::string name;
  uint32_t size = 0;
  uint16_t compression = 0;
};

struct OdsItem {
  std::string name;
  uint16_t flags = 0;
  uint16_t type = 0;
  uint32_t valueSize = 0;  // as stored, with any type word
  bool decoded = false;    // a summary value of one of the types below
  std::vector<std::string> texts;
  std::vector<double> numbers;
  std::vector<OdsTimedate> times;
  std::vector<std::string> unids;  // a note-reference list
  OdsAttachment attachment;        // a stored file ($FILE)
  uint32_t objectId = 0;           // of a stored object ($FILE, $FolderIDTable, ...)
};

struct OdsNote {
  uint32_t noteId = 0;
  std::string unid;     // 32 upper-case hex digits
  OdsTimedate created;  // the UNID's note half
  uint32_t sequence = 0;
  OdsTimedate sequenceTime;
  uint16_t status = 0;
  uint16_t noteClass = 0;  // as stored, with the "default note" bit
  OdsTimedate modified;
  OdsTimedate added;
  uint32_t parentId = 0;
  uint32_t responses = 0;
  uint32_t size = 0;
  bool stub = false;  // a short note without items (a deletion left behind)
  // Where the values outside the summary lie: a file offset, or inside the note.
  bool nonSummaryInNote = false;
  uint64_t nonSummaryAt = 0;
  uint32_t nonSummarySize = 0;
  std::vector<OdsItem> items;

  bool IsDocument() const { return (noteClass & kOdsNoteClassMask) == kOdsNoteClassDocument; }
  // The first item of that name, or null.
  const OdsItem* Find(const std::string& name) const;
  // The first text of that item; empty when there is none.
  std::string Text(const std::string& name) const;
};

// The name Notes gives a note class ("form", "view", ...); "class 0x...." for others.
std::string OdsNoteClassName(uint16_t noteClass);

// Decodes `bytes` (a note as its slot gives it, stamps restored). False with `reason`
// when the note does not fit its own sizes or a value is malformed.
bool ParseOdsNote(std::span<const unsigned char> bytes, const OdsItemNames& names,
                  OdsNote* note, std::string* reason);

}  // namespace vq::ods
