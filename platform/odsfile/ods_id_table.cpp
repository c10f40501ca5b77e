/*
 * Expands a run-length table of note IDs into a plain list, checking its counts before it
 * allocates and its runs while it expands them.
 */
#include "platform/odsfile/ods_id_table.h"

#include "platform/odsfile/ods_read.h"

namespace vq::ods {
namespace {

// Measured on the superblocks' tables of the four shared files and on one folder's.
constexpr uint32_t kIdTableMarker = 4;
constexpr std::size_t kCountAt = 4;
constexpr std::size_t kRunsAt = 6;
constexpr std::size_t kRunBytes = 5;
constexpr uint32_t kIdStep = 4;

}  // namespace

bool ParseOdsIdTable(std::span<const unsigned char> bytes, std::vector<uint32_t>* ids,
                     std::string* reason) {
  ids->clear();
  if (bytes.size() < kOdsIdTableHeaderBytes || ReadU32(bytes.data()) != kIdTableMarker) {
    *reason = "it does not start like a table of note IDs";
    return false;
  }
  const std::size_t count = ReadU16(bytes.data() + kCountAt);
  const std::size_t runs = ReadU16(bytes.data() + kRunsAt);
  // A run holds 1 to 256 IDs, so 3 runs can stand for 3 to 768. This also limits the reserve
  // below; zero runs with a zero count pass as an empty table.
  if (runs > (bytes.size() - kOdsIdTableHeaderBytes) / kRunBytes || runs > count ||
      count > runs * 256) {
    *reason = "its counts do not fit in it";
    return false;
  }
  ids->reserve(count);
  uint64_t next = 0;  // the lowest ID the next run may start with
  for (std::size_t r = 0; r < runs; ++r) {
    const unsigned char* run = bytes.data() + kOdsIdTableHeaderBytes + kRunBytes * r;
    const uint64_t first = ReadU32(run + 1);
    // A run byte of 2 with first ID 0x100 stands for 0x100, 0x104 and 0x108; the next run may then
    // start at 0x10C. The sum is taken in 64 bits so that the range test sees an overflow.
    const uint64_t last = first + uint64_t{kIdStep} * run[0];
    if (first < next || last > UINT32_MAX) {
      ids->clear();
      *reason = "its runs are not in increasing order";
      return false;
    }
    // The counter is 64 bits wide because a 32-bit one could wrap near UINT32_MAX and never pass
    // last.
    for (uint64_t id = first; id <= last; id += kIdStep) ids->push_back(static_cast<uint32_t>(id));
    next = last + kIdStep;
  }
  if (ids->size() != count) {
    ids->clear();
    *reason = "its runs hold another number of IDs than it counts";
    return false;
  }
  return true;
}

}  // namespace vq::ods
