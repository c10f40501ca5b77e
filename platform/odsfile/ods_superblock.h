// The superblock of a file in Notes' own format: the header names up to four stored
// copies, each compressed and checksummed; the whole copy with the highest write count is
// the current one. It holds where every summary bucket lies and the document index (an
// RRV bucket). Read-only; owns its copies of what it decoded. Any thread, no lock.
#pragma once

#include "platform/odsfile/ods_header.h"
#include "platform/odsfile/ods_read.h"

#include <cstdint>
#include <string>
#include <vector>

namespace vq::ods {

struct OdsSuperblock {
  int copy = 0;  // which of the header's copies, from 1
  uint32_t writeCount = 0;
  std::vector<uint64_t> bucketOffsets;     // summary bucket k starts at this file offset
  std::vector<unsigned char> documentRrv;  // the document index, an RRV bucket
  // The documents views show (not profiles, not deletion stubs), as a table of note IDs.
  std::vector<unsigned char> documentIdTable;
  std::vector<unsigned char> folderDirectory;
};

// Reads every copy the header names and keeps the current one. False when no copy is
// whole; `reason` then says what was wrong with each.
bool ReadOdsSuperblock(const ReadOnlyFile& file, std::span<const unsigned char> header,
                       uint64_t fileSize, OdsSuperblock* superblock, std::string* reason);

// XOR of the little-endian 32-bit words of `bytes`, a last partial word padded with zeros.
uint32_t OdsXorChecksum(std::span<const unsigned char> bytes);

// Reads the used part of a stored copy with `room` bytes at `offset`: the copy records
// how much of its room it fills in the 32-bit value at `usedAt`, at least `minimum`. Each
// byte is read once. False (and `reason`) when that is not inside its room or the file.
bool ReadOdsUsedBlock(const ReadOnlyFile& file, uint64_t offset, uint64_t room, uint64_t fileSize,
                      std::size_t usedAt, std::size_t minimum, std::vector<unsigned char>* bytes,
                      std::string* reason);

// Reads a stored block of `size` bytes at `offset`; false (and `reason`) when it is not
// wholly inside the file. With `bytes` null it only checks that.
bool ReadOdsBlock(const ReadOnlyFile& file, uint64_t offset, uint64_t size, uint64_t fileSize,
                  std::vector<unsigned char>* bytes, std::string* reason);

}  // namespace vq::ods
