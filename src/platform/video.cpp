/*
 * Holds the mode and cursor of a text display and carries out the video calls on screen memory.
 * Drawing only changes cells and marks them touched; setCursor is the call here that runs the
 * presenter's update, so a caller draws first and then places the cursor. A start or preset must
 * come first, because the bounds of the other calls come from the screen's size.
 */
#include "platform/video.h"

#include <algorithm>

#include "platform/presenter.h"
#include "platform/terminal.h"

namespace platform {
Screen screen;
}

namespace platform::video {

namespace {

struct Machine {
  std::uint8_t mode;
  bool fontService;
  Position cursor;
};

Machine machine;

// The VGA's text font: 16 scan lines a character.
constexpr std::uint8_t kCharacterHeight = 16;

// Columns is also the stride of the cell array, so a new width gives old cells other places; hence
// the whole screen is refilled and repainted.
void resize(std::uint8_t columns, std::uint8_t rows, std::uint8_t attribute) {
  screen.columns = columns;
  screen.rows = rows;
  fillCells(screen.cells, columns * rows, Cell{' ', attribute});
  screen.touchAll();
  presenter::start();
}

bool isTextMode(std::uint8_t mode) {
  return mode <= kColourText80 || mode == kMonochromeText;
}

}  // namespace

void start() {
  std::uint16_t columns = 80;
  std::uint16_t rows = 25;
  // On false the size is left unwritten and 80 by 25 stands. Below, the limit is applied before
  // the narrowing: 300 columns become 255, where a bare cast would give 44.
  terminal::size(columns, rows);
  preset({kColourText80,
          static_cast<std::uint8_t>(std::min<std::uint16_t>(columns, kMaxScreenSide)),
          static_cast<std::uint8_t>(std::min<std::uint16_t>(rows, kMaxScreenSide)), true,
          kNormalAttribute});
}

void preset(const Preset& given) {
  machine = {given.mode, given.fontService, {0, 0}};
  resize(given.columns, given.rows, given.attribute);
}

Mode getMode() {
  return {machine.mode, screen.columns};
}

void setMode(std::uint8_t mode) {
  // Only text mode 3 is asked for; like the firmware, a mode set clears the screen.
  if (mode != kColourText80) return;
  machine = {mode, machine.fontService, {0, 0}};
  resize(80, 25, kNormalAttribute);
}

FontInformation fontInformation() {
  if (!machine.fontService || !isTextMode(machine.mode)) return {0, 0};
  // The last row's index, not the count: 25 rows give 24.
  return {static_cast<std::uint8_t>(screen.rows - 1), kCharacterHeight};
}

std::uint8_t readAttributeAtCursor() {
  // The const reference picks the at that doesn't mark the cell as touched.
  const Screen& memory = screen;
  return memory.at(machine.cursor.column, machine.cursor.row).attribute;
}

void scrollUp(std::uint8_t lines, std::uint8_t attribute, Position topLeft, Position bottomRight) {
  std::uint8_t right = std::min<std::uint8_t>(bottomRight.column, screen.columns - 1);
  std::uint8_t bottom = std::min<std::uint8_t>(bottomRight.row, screen.rows - 1);
  if (topLeft.column > right || topLeft.row > bottom) return;
  presenter::beforeScroll(lines, attribute, topLeft, {right, bottom});
  int height = bottom - topLeft.row + 1;
  // Now row + lines passes bottom for every row, so the whole window is blanked.
  if (lines == 0 || lines >= height) lines = static_cast<std::uint8_t>(height);
  int width = right - topLeft.column + 1;
  for (int row = topLeft.row; row <= bottom; ++row) {
    Cell* target = screen.span(topLeft.column, row, width);
    if (row + lines <= bottom) {
      const Screen& memory = screen;
      std::copy_n(&memory.at(topLeft.column, row + lines), width, target);
    } else {
      fillCells(target, width, Cell{' ', attribute});
    }
  }
}

Position getCursor() {
  return machine.cursor;
}

void setCursor(Position cursor) {
  machine.cursor = {std::min<std::uint8_t>(cursor.column, screen.columns - 1),
                    std::min<std::uint8_t>(cursor.row, screen.rows - 1)};
  presenter::update(machine.cursor);
}

void writeCharacter(std::uint8_t character, std::uint8_t attribute) {
  // The cursor stays where it is; the caller moves it.
  screen.at(machine.cursor.column, machine.cursor.row) = {character, attribute};
}

void teletype(std::uint8_t character) {
  if (character == 7) presenter::bell();
}

}  // namespace platform::video
