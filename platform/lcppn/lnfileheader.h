// The check of a database file's first 100 bytes, made before SQLite reads
// anything, so that a foreign or damaged file is refused without being
// touched. Our files are SQLite files with our application id and schema
// version in a rollback-journal (never WAL) mode.
//
// Thread: any (a check of bytes handed in).
#pragma once

#include "platform/lcppn/lnglobal.h"

#include <cstdint>

namespace lnfileheader {

constexpr std::uint32_t kApplicationId = 0x564E5346;  // "VNSF"
constexpr std::uint32_t kSchemaVersion = 1;
constexpr int kSize = 100;
// Where a new file of ours keeps its identity: random bytes in the header's
// room that SQLite leaves unused and never writes. A rollback journal's copy
// of page 1 with the same bytes was written for this file.
constexpr int kIdentityOffset = 72;
constexpr int kIdentitySize = 20;

// `header` holds min(kSize, fileSize) bytes of the file, zero-padded to kSize.
// With `hotJournal` the page-count checks are left to SQLite's recovery.
LNSTATUS Check(const unsigned char* header, std::int64_t fileSize, bool hotJournal);

}  // namespace lnfileheader
