// Screen memory, kept as a terminal emulator library keeps its screen: a grid
// of (character, attribute) cells in a fixed static area. Reads never change
// it; every write marks the cells it touched as damaged, and whoever shows
// the screen takes that damage, which clears it.
#pragma once

#include <cstddef>
#include <cstdint>

namespace display {

struct Cell {
  std::uint8_t character;
  std::uint8_t attribute;
  bool operator==(const Cell&) const = default;
};

struct Position {
  std::uint8_t column;
  std::uint8_t row;
  bool operator==(const Position&) const = default;
};

// The cells [left, right) x [top, bottom).
struct Rect {
  int left;
  int top;
  int right;
  int bottom;
  bool empty() const { return right <= left || bottom <= top; }
};

constexpr int kMaxScreenSide = 255;
// A memory page of the systems the program runs on. Screen memory and the
// presenter's model, each at a page's start with its cells last, put all that
// an 80 x 25 screen uses of them on one page each: the budget of page faults
// a run.
constexpr std::size_t kPageBytes = 4096;
constexpr std::size_t kCellsUnusedAt80x25 =
    (kMaxScreenSide * kMaxScreenSide - 80 * 25) * sizeof(Cell);
// The areas sized for the largest screen (screen memory, the presenter's
// model, the update buffer), where the build can put them after all the
// small data (cmake/program_linking.cmake), so that the small data lie
// together: the same budget.
#ifdef ZERODIAG_LARGE_AREAS_APART
#define ZERODIAG_LARGE_AREA [[gnu::section(".lbss")]]
#else
#define ZERODIAG_LARGE_AREA
#endif
constexpr std::uint8_t kNormalAttribute = 0x07;  // light grey on black: the terminal's defaults
constexpr std::uint8_t kBlinkBit = 0x80;         // not shown: a terminal has no blink to match

class Screen {
 public:
  // A fresh screen of that size, all blank and all damaged.
  void reset(std::uint8_t columns, std::uint8_t rows, Cell blank);

  std::uint8_t columns() const { return columns_; }
  std::uint8_t rows() const { return rows_; }
  Rect whole() const { return {0, 0, columns_, rows_}; }
  const Cell& at(int column, int row) const { return cells_[row * columns_ + column]; }
  const Cell* rowStart(int row) const { return &cells_[row * columns_]; }

  void put(int column, int row, Cell cell);
  // Characters in one attribute along a row, from column on.
  void putRun(int column, int row, const std::uint8_t* characters, int count,
              std::uint8_t attribute);
  // The same, up to count of them but none from the first that stops (one of
  // the bytes below 16 whose bit is set in stops) on; gives how many.
  int putRunUntil(int column, int row, const std::uint8_t* characters, int count,
                  std::uint8_t attribute, std::uint16_t stops);
  void fill(Rect area, Cell cell);
  // The rows of window move up by lines; the ones that come in are blank.
  void scrollUp(Rect window, int lines, Cell blank);

  // What was written since the damage was last taken; empty if nothing.
  Rect takeDamage();
  // The same, left for whoever takes it.
  Rect damaged() const { return damage_; }
  // What was written, if all of it lies within area: shown there already.
  void takeDamageWithin(Rect area);

 private:
  void damage(Rect area);

  std::uint8_t columns_ = 0;
  std::uint8_t rows_ = 0;
  Rect damage_ = {};
  Cell cells_[kMaxScreenSide * kMaxScreenSide];
};

// std::fill_n for cells, in copies that double what is filled: a cell is two
// bytes, which the compiler does not fill in wide stores by itself (the
// budget of instructions a run).
void fillCells(Cell* cells, int count, Cell value);

}  // namespace display
