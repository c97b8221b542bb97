/*
 * Stores cells row by row in one array and gathers what was written into a single bounding
 * rectangle, which a reader takes and clears. Coordinates index the array directly, so callers
 * keep them on the screen. The width set by reset fixes where each row starts, so reset comes
 * before any write.
 */
#include "display/screen.h"

#include <algorithm>
#include <cstring>

namespace display {

void fillCells(Cell* cells, int count, Cell value) {
  if (count <= 0) return;
  cells[0] = value;
  // Source and target never overlap, as at most the filled part is copied: 5 cells take copies of
  // 1, 2 and 1.
  for (int done = 1; done < count; done *= 2) {
    std::memcpy(cells + done, cells,
                static_cast<std::size_t>(std::min(done, count - done)) * sizeof(Cell));
  }
}

void Screen::reset(std::uint8_t columns, std::uint8_t rows, Cell blank) {
  columns_ = columns;
  rows_ = rows;
  fillCells(cells_, columns * rows, blank);
  damage_ = {};
  damage(whole());
}

void Screen::put(int column, int row, Cell cell) {
  cells_[row * columns_ + column] = cell;
  damage({column, row, column + 1, row + 1});
}

void Screen::putRun(int column, int row, const std::uint8_t* characters, int count,
                    std::uint8_t attribute) {
  Cell* cells = &cells_[row * columns_ + column];
  for (int i = 0; i < count; ++i) cells[i] = {characters[i], attribute};
  damage({column, row, column + count, row + 1});
}

// One pass, which finds the run's end as it stores it: the budget of
// instructions a statement write.
int Screen::putRunUntil(int column, int row, const std::uint8_t* characters, int count,
                        std::uint8_t attribute, std::uint16_t stops) {
  constexpr int kStopBits = 16;
  Cell* cells = &cells_[row * columns_ + column];
  int stored = 0;
  for (; stored < count; ++stored) {
    std::uint8_t character = characters[stored];
    // The range test comes first, since a shift by 32 or more is undefined.
    if (character < kStopBits && ((stops >> character) & 1u) != 0) break;
    cells[stored] = {character, attribute};
  }
  // Empty, and so ignored, when the first character stops.
  damage({column, row, column + stored, row + 1});
  return stored;
}

void Screen::fill(Rect area, Cell cell) {
  if (area.left == 0 && area.right == columns_) {
    // Whole rows lie one after another: one fill, not one a row, for the
    // budget of instructions a run.
    fillCells(&cells_[area.top * columns_], (area.bottom - area.top) * columns_, cell);
    damage(area);
    return;
  }
  for (int row = area.top; row < area.bottom; ++row) {
    fillCells(&cells_[row * columns_ + area.left], area.right - area.left, cell);
  }
  damage(area);
}

void Screen::scrollUp(Rect window, int lines, Cell blank) {
  int width = window.right - window.left;
  // From the top down, so that each row is read before it is overwritten. If lines reaches the
  // window's height, nothing moves and the fill blanks it all.
  for (int row = window.top; row + lines < window.bottom; ++row) {
    std::copy_n(&cells_[(row + lines) * columns_ + window.left], width,
                &cells_[row * columns_ + window.left]);
  }
  fill({window.left, std::max(window.top, window.bottom - lines), window.right, window.bottom},
       blank);
  // The fill marked only the blanked rows; the moved ones changed too.
  damage(window);
}

Rect Screen::takeDamage() {
  Rect taken = damage_;
  damage_ = {};
  return taken;
}

void Screen::takeDamageWithin(Rect area) {
  // Damage partly outside stays whole, as one rectangle cannot describe the remainder.
  if (damage_.left >= area.left && damage_.top >= area.top && damage_.right <= area.right &&
      damage_.bottom <= area.bottom) {
    damage_ = {};
  }
}

void Screen::damage(Rect area) {
  if (area.empty()) return;
  if (damage_.empty()) {
    damage_ = area;
    return;
  }
  // Cells written at (0, 0) and (79, 24) damage all 80 x 25.
  damage_ = {std::min(damage_.left, area.left), std::min(damage_.top, area.top),
             std::max(damage_.right, area.right), std::max(damage_.bottom, area.bottom)};
}

}  // namespace display
