// The design notes of a file in Notes' own format, found through its note index (the RRV
// bucket the header names) and the summary buckets that hold them. Read-only; every
// position and size taken from the file is checked against the file's size and the
// buffer it points into, so a damaged index gives fewer notes, never a read past a buffer.
#pragma once

#include "platform/odsfile/ods_header.h"

#include <cstdint>
#include <map>
#include <string>

namespace vq::ods {

struct OdsNoteIndex {
  uint32_t notes = 0;       // entries that lead to a note whose header names the same ID
  uint32_t objects = 0;     // entries that lead to a stored object other than a note
  uint32_t unresolved = 0;  // entries whose bucket or slot could not be found or read
  std::map<uint16_t, uint32_t> notesByClass;  // class without the "default note" bit
};

// False when the index itself cannot be read (no RRV bucket where the header says: a
// damaged or encrypted file); `index` then stays empty.
bool ReadOdsNoteIndex(const std::string& path, const OdsHeader& header, uint64_t fileSize,
                      OdsNoteIndex* index);

// The name Notes gives a note class ("form", "view", ...); "class 0x...." for others.
std::string OdsNoteClassName(uint16_t noteClass);

}  // namespace vq::ods
