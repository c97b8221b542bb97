// Screen memory: (character, attribute) cells, row by row, in a fixed static
// area. The video services write it; the presenter shows it.
#pragma once

#include <cstdint>

namespace platform {

struct Cell {
  std::uint8_t character;
  std::uint8_t attribute;
  bool operator==(const Cell&) const = default;
};

constexpr int kMaxScreenSide = 255;
constexpr std::uint8_t kNormalAttribute = 0x07;  // light grey on black: the terminal's defaults

struct Screen {
  std::uint8_t columns;
  std::uint8_t rows;
  Cell cells[kMaxScreenSide * kMaxScreenSide];

  Cell& at(int column, int row) { return cells[row * columns + column]; }
  Cell* rowStart(int row) { return &cells[row * columns]; }
};

extern Screen screen;

}  // namespace platform
