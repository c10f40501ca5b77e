// A whole database in Notes' own format, read without ever writing: its header, the
// current superblock (bucket places and the document index), the item-name table, the
// design index, and then every note through the summary buckets. Each bucket is read
// once and only one is held at a time; what is kept is bounded by the file's size.
// Anything the reader does not understand is a refusal with a reason. Owns its copies;
// the file is closed again before each call returns. Any thread, no lock.
#pragma once

#include "platform/odsfile/ods_file.h"
#include "platform/odsfile/ods_item_names.h"
#include "platform/odsfile/ods_note.h"
#include "platform/odsfile/ods_superblock.h"

#include <span>
#include <string>
#include <vector>

namespace vq::ods {

struct OdsDatabase {
  std::string path;
  OdsFile file;
  OdsSuperblock superblock;
  OdsItemNames names;
  std::vector<unsigned char> designRrv;
};

enum class OdsNoteSet { kDocuments, kDesign, kAll };

struct OdsNotes {
  std::vector<OdsNote> notes;  // by note ID
  uint32_t objects = 0;        // index entries that name a stored object, not a note
};

// Reads the header and every structure needed to find the notes. A refusal of the header
// is given as `refusal`; any later one as ODS_STRUCTURE_UNREAD with `reason`.
OdsRefusal OpenOdsDatabase(const std::string& path, OdsDatabase* database, std::string* reason);

// Reads the notes of `which`; false with `reason` when the indexes or the buckets they
// lead to do not hold together.
bool ReadOdsNotes(const OdsDatabase& database, OdsNoteSet which, OdsNotes* notes,
                  std::string* reason);

// Where the note index `rrv` puts the stored object `objectId` (outside the buckets): its
// offset in the file, 0 when the index names no such object.
uint64_t OdsObjectOffset(std::span<const unsigned char> rrv, uint32_t objectId);

// The documents of `folder` (a folder's design note), from the table of note IDs its
// $FolderIDTable object holds; false with `reason` when it has none or the object does
// not hold together. Reads that one object.
bool ReadOdsFolderDocuments(const OdsDatabase& database, const OdsNote& folder,
                            std::vector<uint32_t>* ids, std::string* reason);

}  // namespace vq::ods
