/*
 * Unpacks a bit stream of literal bytes and copies of earlier output into a block whose size is
 * known beforehand. After a three-bit start mark, CxDecompress loops on a flag bit: 0 brings a
 * literal, 1 a copy, and the copy length 258 ends the stream instead. Success needs both that end
 * marker and exactly the expected size; a failure empties the output and leaves a reason.
 */
#include "platform/odsfile/ods_cx.h"

#include <cstdint>

namespace vq::ods {
namespace {

constexpr uint32_t kStartMarker = 4;  // the first three bits of every block seen
constexpr unsigned kStartBits = 3;
constexpr unsigned kMaxZeros = 7;
constexpr std::size_t kEndLength = 258;

class BitReader {
 public:
  explicit BitReader(std::span<const unsigned char> in) : in_(in) {}
  // False when the stream ends before `count` more bits.
  bool Read(unsigned count, uint32_t* value) {
    uint32_t v = 0;
    for (unsigned i = 0; i < count; ++i) {
      if (bit_ >= in_.size() * 8) return false;
      // The first bit read becomes the lowest one, so the bits 0, 0, 1 read as 4, the start mark.
      v |= static_cast<uint32_t>((in_[bit_ / 8] >> (bit_ % 8)) & 1u) << i;
      ++bit_;
    }
    *value = v;
    return true;
  }
  // The variable-length number: z zero bits, a one, then z + 1 bits.
  bool ReadNumber(uint32_t* value, std::string* reason) {
    unsigned zeros = 0;
    uint32_t bit = 0;
    while (true) {
      if (!Read(1, &bit)) return false;
      if (bit) break;
      if (++zeros > kMaxZeros) {
        *reason = "a length or distance longer than any this format uses";
        return false;
      }
    }
    // No zeros give the numbers 1 and 2, one zero gives 3 to 6, and seven give 255 to 510: the
    // ranges meet without overlap, and 0 cannot be written.
    uint32_t rest = 0;
    if (!Read(zeros + 1, &rest)) return false;
    *value = (1u << (zeros + 1)) - 1 + rest;
    return true;
  }

 private:
  std::span<const unsigned char> in_;
  std::size_t bit_ = 0;
};

}  // namespace

std::size_t CxMaxExpansion(std::size_t compressedBytes) {
  // The densest code is a copy of 257 bytes in 27 bits: two flags, 16 bits of length, one flag and
  // 8 bits of distance. The added 257 covers the rounding down: 27 compressed bytes allow 8 * 257
  // + 257 = 2313.
  return compressedBytes * 8 / 27 * 257 + 257;
}

bool CxDecompress(std::span<const unsigned char> in, std::size_t expected,
                  std::vector<unsigned char>* out, std::string* reason) {
  out->clear();
  const auto fail = [&](const char* why) {
    out->clear();
    out->shrink_to_fit();
    // ReadNumber may have given a more exact reason already; that one is kept.
    if (reason->empty()) *reason = why;
    return false;
  };
  reason->clear();
  // Comes before the reserve, so a wrong recorded size cannot ask for memory out of proportion to
  // the input.
  if (expected > CxMaxExpansion(in.size()))
    return fail("its recorded size is more than its compressed bytes can hold");
  out->reserve(expected);
  BitReader bits(in);
  uint32_t start = 0;
  if (!bits.Read(kStartBits, &start) || start != kStartMarker)
    return fail("it does not start like a compressed block");
  const char* const cut = "the compressed stream ends before its end marker";
  while (true) {
    uint32_t flag = 0;
    if (!bits.Read(1, &flag)) return fail(cut);
    if (flag == 0) {
      uint32_t literal = 0;
      if (!bits.Read(8, &literal)) return fail(cut);
      if (out->size() >= expected) return fail("it decodes to more than its recorded size");
      out->push_back(static_cast<unsigned char>(literal));
      continue;
    }
    uint32_t shortMatch = 0;
    if (!bits.Read(1, &shortMatch)) return fail(cut);
    std::size_t length = 2;
    if (!shortMatch) {
      uint32_t v = 0;
      if (!bits.ReadNumber(&v, reason)) return fail(cut);
      length = v + 2;
    }
    // Tested before any distance is read, since none follows the end marker.
    if (length == kEndLength) break;
    if (length > kEndLength) return fail("a copy longer than this format allows");
    uint32_t high = 0;
    // A copy of two bytes has no high part, so it reaches back at most 255 bytes. For longer ones
    // a high part of 3 and a low byte of 5 give 773.
    if (length > 2) {
      uint32_t noHigh = 0;
      if (!bits.Read(1, &noHigh)) return fail(cut);
      if (!noHigh && !bits.ReadNumber(&high, reason)) return fail(cut);
    }
    uint32_t low = 0;
    if (!bits.Read(8, &low)) return fail(cut);
    const std::size_t distance = static_cast<std::size_t>(high) * 256 + low;
    if (distance == 0 || distance > out->size())
      return fail("a copy refers to bytes before the block's start");
    // The output never exceeds `expected` here, so the subtraction cannot wrap.
    if (length > expected - out->size())
      return fail("it decodes to more than its recorded size");
    // Goes byte by byte because a copy may overlap its own output: distance 1 and length 5 repeat
    // the last byte five times.
    for (std::size_t i = 0; i < length; ++i) out->push_back((*out)[out->size() - distance]);
  }
  if (out->size() != expected) return fail("it decodes to fewer bytes than its recorded size");
  return true;
}

}  // namespace vq::ods
