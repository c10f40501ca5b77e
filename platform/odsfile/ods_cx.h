// The compression Notes uses for its superblock and its bucket descriptor block (a bit
// stream of literals and back references, see docs/notes-file-format.md). Decoding reads
// only inside the input and writes only up to the size the block records; anything else
// is a refusal with a reason. Owns nothing; any thread.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <vector>

namespace vq::ods {

// Decodes `in` into exactly `expected` bytes. On failure `out` is empty and `reason` says
// what was wrong with the stream. The caller bounds `expected` (it is allocated whole).
bool CxDecompress(std::span<const unsigned char> in, std::size_t expected,
                  std::vector<unsigned char>* out, std::string* reason);

// The most bytes a stream of `compressedBytes` can decode to (257 bytes per 27 bits).
std::size_t CxMaxExpansion(std::size_t compressedBytes);

}  // namespace vq::ods
