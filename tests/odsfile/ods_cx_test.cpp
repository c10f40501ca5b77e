/*
 * Builds compressed streams bit by bit with CxWriter and checks what CxDecompress makes of them.
 * The writer's constructor puts down the start marker, literals and copies follow in order, and
 * End adds the end marker and returns the bytes, so it comes last. One test compares the decoded
 * text; the other expects a refusal, with the output emptied and a reason given, when the stream
 * or the recorded size does not fit.
 */
#include "platform/odsfile/ods_cx.h"

#include <gtest/gtest.h>

#include <random>

namespace {

// Writes the bit stream the decoder reads: bit 0 of each byte first.
class CxWriter {
 public:
  CxWriter() { Bits(4, 3); }
  void Bits(uint32_t value, unsigned count) {
    for (unsigned i = 0; i < count; ++i, ++bit_) {
      if (bit_ % 8 == 0) bytes_.push_back(0);
      bytes_.back() |= static_cast<unsigned char>(((value >> i) & 1u) << (bit_ % 8));
    }
  }
  // Writes s - 1 zero bits, a one, then v - (2^s - 1) in s bits; v must be at least 1. For 256, s
  // is 8: seven zeros, a one, and 256 - 255 = 1 in eight bits.
  void Number(uint32_t v) {
    unsigned s = 1;
    while (v >= (1u << (s + 1)) - 1) ++s;
    Bits(0, s - 1);
    Bits(1, 1);
    Bits(v - ((1u << s) - 1), s);
  }
  void Literal(char c) {
    Bits(0, 1);
    Bits(static_cast<unsigned char>(c), 8);
  }
  void Copy(uint32_t length, uint32_t distance) {
    Bits(1, 1);
    // Length 2 has a short form with eight bits of distance and no high part, so it reaches back
    // 255 bytes at most.
    if (length == 2) {
      Bits(1, 1);
    } else {
      Bits(0, 1);
      Number(length - 2);
      Bits(distance < 256 ? 1 : 0, 1);
      if (distance >= 256) Number(distance / 256);
    }
    Bits(distance % 256, 8);
  }
  std::vector<unsigned char> End() {
    Bits(1, 1);
    Bits(0, 1);
    // Length code 256 with no distance after it ends the stream; Copy with length 258 would begin
    // with the same bits.
    Number(256);
    return bytes_;
  }

 private:
  std::vector<unsigned char> bytes_;
  std::size_t bit_ = 0;
};

std::vector<unsigned char> Sample() {
  CxWriter w;
  for (char c : std::string("abc")) w.Literal(c);
  w.Copy(6, 3);  // abcabc
  w.Copy(2, 1);  // cc
  w.Literal('X');
  return w.End();
}

TEST(OdsCxTest, DecodesLiteralsCopiesAndTheEndMarker) {
  std::vector<unsigned char> out;
  std::string reason;
  ASSERT_TRUE(vq::ods::CxDecompress(Sample(), 12, &out, &reason)) << reason;
  EXPECT_EQ(std::string(out.begin(), out.end()), "abcabcabcccX");
  // A distance over 255 carries its high part.
  CxWriter far;
  for (int i = 0; i < 300; ++i) far.Literal(static_cast<char>('a' + i % 26));
  far.Copy(4, 300);
  ASSERT_TRUE(vq::ods::CxDecompress(far.End(), 304, &out, &reason)) << reason;
  EXPECT_EQ(std::string(out.begin() + 300, out.end()), "abcd");
}

TEST(OdsCxTest, RefusesMalformedStreamsWithAReason) {
  const std::vector<unsigned char> good = Sample();
  // The sample takes 82 bits, 11 bytes; without the last byte the end marker lacks its final two
  // bits.
  const std::vector<unsigned char> cut(good.begin(), good.end() - 1);
  std::vector<unsigned char> badStart = good;
  badStart[0] ^= 0x01;
  CxWriter before;
  before.Literal('a');
  before.Copy(3, 2);
  CxWriter zero;
  zero.Literal('a');
  zero.Copy(2, 0);
  CxWriter longNumber;
  longNumber.Literal('a');
  longNumber.Bits(1, 1);
  longNumber.Bits(0, 1);
  // The one bit that End writes first closes this run at exactly nine zeros.
  longNumber.Bits(0, 9);
  const struct {
    const char* name;
    std::vector<unsigned char> in;
    std::size_t expected;
  } cases[] = {
      {"one byte more recorded", good, 13},
      {"one byte fewer recorded", good, 10},
      {"cut before its end marker", cut, 11},
      {"another start", badStart, 11},
      {"a copy from before the start", before.End(), 4},
      {"a copy from distance 0", zero.End(), 3},
      {"a number of nine zero bits", longNumber.End(), 1},
      {"more than the bytes can hold", good, 1 << 20},
      {"empty", {}, 0},
  };
  for (const auto& c : cases) {
    // Filled beforehand, so the check below shows that a refusal empties the output.
    std::vector<unsigned char> out{1, 2, 3};
    std::string reason;
    EXPECT_FALSE(vq::ods::CxDecompress(c.in, c.expected, &out, &reason)) << c.name;
    EXPECT_TRUE(out.empty()) << c.name;
    EXPECT_FALSE(reason.empty()) << c.name;
  }
  // Random streams: a refusal or exactly the recorded size, never more.
  std::mt19937 random(7);
  for (int round = 0; round < 2000; ++round) {
    std::vector<unsigned char> in(1 + random() % 64);
    for (auto& b : in) b = static_cast<unsigned char>(random());
    // Sets the three low bits to the start marker, so the random bits behind it get decoded.
    in[0] = static_cast<unsigned char>((in[0] & 0xF8) | 4);
    std::vector<unsigned char> out;
    std::string reason;
    const std::size_t expected = random() % 200;
    if (vq::ods::CxDecompress(in, expected, &out, &reason))
      EXPECT_EQ(out.size(), expected);
    else
      EXPECT_FALSE(reason.empty());
  }
}

}  // namespace
