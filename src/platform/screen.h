// Screen memory: (character, attribute) cells, row by row, in a fixed static
// area. The video services write it; the presenter shows it.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>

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
  // The cells written since the presenter last looked, a rectangle
  // [touchedLeft, touchedRight) x [touchedTop, touchedBottom): only these can
  // differ from what the terminal shows.
  int touchedLeft;
  int touchedTop;
  int touchedRight;
  int touchedBottom;

  // Writing through these marks the cells; reading goes through a const Screen.
  Cell& at(int column, int row) {
    touch(column, row, 1, 1);
    return cells[row * columns + column];
  }
  Cell* span(int column, int row, int count) {
    touch(column, row, count, 1);
    return &cells[row * columns + column];
  }
  const Cell& at(int column, int row) const { return cells[row * columns + column]; }
  const Cell* rowStart(int row) const { return &cells[row * columns]; }

  void touch(int column, int row, int width, int height) {
    if (touchedRight <= touchedLeft) {
      touchedLeft = column;
      touchedTop = row;
      touchedRight = column + width;
      touchedBottom = row + height;
      return;
    }
    if (column < touchedLeft) touchedLeft = column;
    if (row < touchedTop) touchedTop = row;
    if (column + width > touchedRight) touchedRight = column + width;
    if (row + height > touchedBottom) touchedBottom = row + height;
  }
  void touchAll() { touch(0, 0, columns, rows); }
};

extern Screen screen;

// std::fill_n for cells, in a few copies that double what is filled: a cell
// is two bytes, which the compiler does not fill in wide stores by itself.
inline void fillCells(Cell* cells, int count, Cell value) {
  if (count <= 0) return;
  cells[0] = value;
  for (int done = 1; done < count; done *= 2) {
    std::memcpy(cells + done, cells,
                static_cast<std::size_t>(std::min(done, count - done)) * sizeof(Cell));
  }
}

}  // namespace platform
