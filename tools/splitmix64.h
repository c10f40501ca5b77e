// SplitMix64: a small seeded pseudo-random generator whose output is fixed by
// its arithmetic alone, so a seed gives the same sequence on every platform
// and library (which the standard distributions do not promise).
#pragma once

#include <cstdint>

class SplitMix64 {
 public:
  explicit SplitMix64(std::uint64_t seed) : state_(seed) {}

  std::uint64_t Next() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
  }

  // Uniform in [0, bound); bound 0 gives 0. The tiny modulo bias does not
  // matter for test data.
  std::uint64_t Below(std::uint64_t bound) { return bound == 0 ? 0 : Next() % bound; }

  // Uniform in [low, high] (inclusive); high < low gives low.
  std::int64_t Between(std::int64_t low, std::int64_t high) {
    if (high <= low) return low;
    return low + static_cast<std::int64_t>(Below(static_cast<std::uint64_t>(high - low) + 1));
  }

  // True with the given chance in percent.
  bool Percent(unsigned chance) { return Below(100) < chance; }

 private:
  std::uint64_t state_;
};
