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
  // The rows written since the presenter last looked, [touchedBegin, touchedEnd):
  // only these can differ from what the terminal shows.
  int touchedBegin;
  int touchedEnd;

  // Writing through these marks the row; reading goes through a const Screen.
  Cell& at(int column, int row) {
    touch(row, row + 1);
    return cells[row * columns + column];
  }
  Cell* rowStart(int row) {
    touch(row, row + 1);
    return &cells[row * columns];
  }
  const Cell& at(int column, int row) const { return cells[row * columns + column]; }
  const Cell* rowStart(int row) const { return &cells[row * columns]; }

  void touch(int begin, int end) {
    if (touchedBegin == touchedEnd) {
      touchedBegin = begin;
      touchedEnd = end;
      return;
    }
    if (begin < touchedBegin) touchedBegin = begin;
    if (end > touchedEnd) touchedEnd = end;
  }
};

extern Screen screen;

}  // namespace platform
