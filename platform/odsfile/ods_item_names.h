// The table of item names of a file in Notes' own format, kept in its bucket descriptor
// block (two stored copies, compressed and checksummed; the whole one with the higher
// write count is current). An item of a note names its name by index into this table.
// Read-only; owns its texts (UTF-8). Any thread, no lock.
#pragma once

#include "platform/odsfile/ods_read.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace vq::ods {

struct OdsItemName {
  std::string name;
  uint16_t type = 0;  // the value type of items that carry no type word of their own
};

struct OdsItemNames {
  int copy = 0;  // which of the header's two copies, from 1
  uint32_t writeCount = 0;
  std::vector<OdsItemName> names;
};

// False when neither copy is whole; `reason` then says what was wrong with each.
bool ReadOdsItemNames(const ReadOnlyFile& file, std::span<const unsigned char> header,
                      uint64_t fileSize, OdsItemNames* names, std::string* reason);

}  // namespace vq::ods
