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

// `header` holds min(kSize, fileSize) bytes of the file, zero-padded to kSize.
// With `hotJournal` the page-count checks are left to SQLite's recovery.
LNSTATUS Check(const unsigned char* header, std::int64_t fileSize, bool hotJournal);

}  // namespace lnfileheader
