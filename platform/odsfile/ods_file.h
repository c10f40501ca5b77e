// A database file in Notes' own format, read without ever writing: opened read-only,
// its header read whole or refused. Owns the decoded header; the file is closed again
// before ReadOdsFile returns.
#pragma once

#include "platform/odsfile/ods_header.h"

#include <cstdint>
#include <string>
#include <vector>

namespace vq::ods {

struct OdsFile {
  OdsHeader header;
  uint64_t fileSize = 0;
  std::vector<unsigned char> headerBytes;  // as read, so that nothing reads them again
};

// Reads the header of `path`, each of its bytes once. On a refusal `file` holds what was
// read before it (the ODS version and title when the header was whole).
OdsRefusal ReadOdsFile(const std::string& path, OdsFile* file);

// Only the first bytes: whether `path` starts like a Notes database.
bool IsOdsFile(const std::string& path);

}  // namespace vq::ods
