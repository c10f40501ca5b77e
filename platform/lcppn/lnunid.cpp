/*
 * Draws ids from a pseudo-random generator kept per thread and converts them to and from hex text.
 * Format and Parse both put the high digit of a byte first, so a formatted id parses back to the
 * same bytes.
 */
#include "platform/lcppn/lnunid.h"

#include <cstdint>
#include <random>

namespace lnunid {

namespace {

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::mt19937_64& Generator() {
  // Seeded once per thread; later calls only advance the state, so no lock is needed.
  thread_local std::mt19937_64 generator = [] {
    std::random_device device;
    std::seed_seq seed{device(), device(), device(), device(), device(), device(), device(), device()};
    return std::mt19937_64(seed);
  }();
  return generator;
}

}  // namespace

LNUnid New() {
  LNUnid unid{};
  for (int half = 0; half < 2; ++half) {
    // One 64-bit draw fills eight bytes, lowest byte first.
    const std::uint64_t bits = Generator()();
    for (int i = 0; i < 8; ++i) unid[half * 8 + i] = static_cast<unsigned char>(bits >> (8 * i));
  }
  return unid;
}

std::string Format(const LNUnid& unid) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string text;
  text.reserve(32);
  for (unsigned char b : unid) {
    text += kDigits[b >> 4];
    text += kDigits[b & 0x0F];
  }
  return text;
}

bool Parse(std::string_view text, LNUnid* unid) {
  if (text.size() != 32) return false;
  // Filled aside, so a bad digit late in the text leaves *unid untouched.
  LNUnid result{};
  for (std::size_t i = 0; i < result.size(); ++i) {
    const int high = HexValue(text[2 * i]);
    const int low = HexValue(text[2 * i + 1]);
    if (high < 0 || low < 0) return false;
    // "1A" gives 1 * 16 + 10 = 26.
    result[i] = static_cast<unsigned char>(high * 16 + low);
  }
  *unid = result;
  return true;
}

}  // namespace lnunid
