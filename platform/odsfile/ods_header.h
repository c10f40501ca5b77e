// The header of a database in Notes' own on-disk format, decoded from its bytes. Owns
// its copies of the texts (UTF-8). Parsing reads only inside the bytes it is given and
// refuses, with a reason, whatever it does not know: another signature, a header size
// or ODS version it was not measured on, a header cut short, a locally encrypted file.
#pragma once

#include "platform/odsfile/ods_timedate.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace vq::ods {

// Why a file was not read; ODS_READ_OK when it was.
enum OdsRefusal {
  ODS_READ_OK,
  ODS_CANNOT_OPEN,       // missing, unreadable or not a regular file
  ODS_NOT_NOTES_FORMAT,  // another signature or a header size never seen in Notes files
  ODS_HEADER_CUT,        // the file ends inside its header
  ODS_VERSION_UNKNOWN,   // an ODS version this reader does not know
  ODS_ENCRYPTED,         // locally encrypted: only the header is plain
  ODS_FILE_CUT,          // shorter than the size its header records
  ODS_STRUCTURE_UNREAD,  // a structure past the header (superblock, names, index) is not whole
};

inline constexpr std::size_t kOdsSignatureBytes = 6;
inline constexpr std::size_t kOdsSpecialNoteIds = 32;

struct OdsHeader {
  uint32_t headerSize = 0;
  uint32_t odsVersion = 0;
  OdsTimedate created;          // the database ID, set when the file was made
  OdsTimedate dataModified;     // last change of a document
  OdsTimedate nonDataModified;  // last change of a design note, the ACL or the like
  OdsTimedate replicaId;
  uint16_t databaseClass = 0;
  uint16_t databaseFlags = 0;
  uint64_t recordedFileSize = 0;  // what the header says, in bytes
  // The note index: where its first bucket lies and which note IDs it covers.
  uint64_t dataRrvPosition = 0;
  uint32_t firstDataRrvId = 0;
  uint32_t nextDataRrvId = 0;
  uint64_t nonDataRrvPosition = 0;
  uint32_t nextNonDataRrvId = 0;
  uint16_t rrvBucketSize = 0;
  std::array<uint32_t, kOdsSpecialNoteIds> specialNoteIds{};
  // The info buffer's parts.
  std::string title;
  std::string categories;
  std::string databaseClassName;
  std::string designTemplate;
};

// Whether `bytes` start like a Notes database: the signature and a known header size.
// Needs kOdsSignatureBytes.
bool LooksLikeOdsFile(std::span<const unsigned char> bytes);

// Decodes the header from `bytes` (the file's start, at least its header size).
OdsRefusal ParseOdsHeader(std::span<const unsigned char> bytes, OdsHeader* header);

// Whether this reader knows the layout of `version`.
bool IsKnownOdsVersion(uint32_t version);

}  // namespace vq::ods
