// A table of note IDs as Notes stores it (the superblock's table of the documents views
// show, a folder's table of its documents): a header with the ID count and the number of
// runs, then each run as one byte (how many IDs follow its first, 4 apart) and its first
// ID. Parsing reads only inside the bytes it is given. Owns nothing; any thread.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace vq::ods {

inline constexpr std::size_t kOdsIdTableHeaderBytes = 18;

// The IDs of the table at the start of `bytes`, in increasing order; false with `reason`
// when the table does not fit in `bytes` or disagrees with its own counts.
bool ParseOdsIdTable(std::span<const unsigned char> bytes, std::vector<uint32_t>* ids,
                     std::string* reason);

}  // namespace vq::ods
