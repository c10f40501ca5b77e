// A summary bucket of a file in Notes' own format: a block of notes with a slot table at
// its end. Each 512-byte sector carries a write stamp in the low nibble of one byte; the
// true nibbles are kept in the bucket's footer and put back before a note is read. Owns
// nothing; any thread.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace vq::ods {

inline constexpr uint32_t kOdsBucketHeaderBytes = 66;
inline constexpr uint32_t kOdsMaxBucketBytes = 65536;

// The bucket's size from its first bytes (kOdsBucketHeaderBytes of them), or 0 when they are
// not the header of bucket `index`.
uint32_t OdsBucketSize(std::span<const unsigned char> start, uint32_t index);

// Checks the whole bucket and puts its stamped nibbles back. False with `reason` when
// its footer or slot table does not fit.
bool RestoreOdsBucket(std::vector<unsigned char>* bucket, std::string* reason);

// The bytes of the note in `slot` (from 1): empty when the slot is unused; false with
// `reason` when the slot lies outside the bucket or points outside its notes.
bool OdsBucketSlot(std::span<const unsigned char> bucket, uint32_t slot,
                   std::span<const unsigned char>* note, std::string* reason);

}  // namespace vq::ods
