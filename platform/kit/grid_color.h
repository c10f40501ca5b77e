// GridColor and CellColors: a grid cell's colours as red, green and blue, or
// -1 for the grid's own colour. Plain values, no toolkit types, so the engine
// can use them without the user interface.
#pragma once

#include <cstdint>

struct GridColor {
  std::int32_t value = -1;  // 0xRRGGBB, or -1

  static constexpr GridColor FromRgb(int red, int green, int blue) {
    return GridColor{(red & 0xFF) << 16 | (green & 0xFF) << 8 | (blue & 0xFF)};
  }
  constexpr bool IsDefault() const { return value < 0; }
  constexpr int Red() const { return IsDefault() ? -1 : value >> 16 & 0xFF; }
  constexpr int Green() const { return IsDefault() ? -1 : value >> 8 & 0xFF; }
  constexpr int Blue() const { return IsDefault() ? -1 : value & 0xFF; }
  friend constexpr bool operator==(GridColor, GridColor) = default;
};

struct CellColors {
  GridColor background;
  GridColor text;
  friend constexpr bool operator==(const CellColors&, const CellColors&) = default;
};
