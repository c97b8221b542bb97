/*
 * Keeps the mode, the cursor and the cells of screen memory in one static machine, and carries out
 * the firmware's text services on it. start() comes before the rest, since it picks the display
 * that scrolling, the bell and the update calls go through. Writing and moving the cursor change
 * memory only. show(), showTyping() and finish() then hand the display the cursor, the cells being
 * in the screen attached to it.
 */
#include "pc/video.h"

#include <algorithm>

#include "display/choice.h"
#include "host/display_sink.h"
#include "pc/control_codes.h"

namespace pc::video {

namespace {

// The VGA's text font: 16 scan lines a character.
constexpr std::uint8_t kCharacterHeight = 16;
constexpr std::uint8_t kDefaultColumns = 80;
constexpr std::uint8_t kDefaultRows = 25;

struct Machine {
  std::uint8_t mode;
  bool fontService;
  Position cursor;
  const display::Display* display;
  Screen screen;  // last, its cells last of all: the budget of page faults a run
};

ZERODIAG_LARGE_AREA alignas(display::kPageBytes) Machine machine;
// With the cells that 80 x 25 leaves unused taken off, the whole machine must fit in one page; a
// field added above counts against that.
static_assert(sizeof(Machine) - display::kCellsUnusedAt80x25 <= display::kPageBytes);

// start() and setMode() both come through here, so the display is attached anew each time the
// screen gets its size.
void resize(std::uint8_t columns, std::uint8_t rows, std::uint8_t attribute) {
  machine.screen.reset(columns, rows, {' ', attribute});
  display::attach(*machine.display, machine.screen);
}

// The cap comes before the narrowing to 8 bits: a side of 300 cast as it is would become 44.
std::uint8_t capped(std::uint16_t side) {
  return static_cast<std::uint8_t>(std::min<std::uint16_t>(side, display::kMaxScreenSide));
}

}  // namespace

bool isTextMode(std::uint8_t mode) {
  return mode <= kColourText80 || mode == kMonochromeText;
}

Adapter adapterAtStart() {
  std::uint16_t columns = kDefaultColumns;
  std::uint16_t rows = kDefaultRows;
  host::displaySink.size(columns, rows);
  return {kColourText80, capped(columns), capped(rows), true, kNormalAttribute};
}

void start(const Adapter& adapter) {
  machine.mode = adapter.mode;
  machine.fontService = adapter.fontService;
  machine.cursor = {0, 0};
  // Set before resize(), which attaches the screen through this pointer.
  machine.display = &display::displayFor(host::displaySink.terminalType());
  resize(adapter.columns, adapter.rows, adapter.attribute);
}

Screen& textArea() {
  return machine.screen;
}

Mode getMode() {
  return {machine.mode, machine.screen.columns()};
}

void setMode(std::uint8_t mode) {
  // Only text mode 3 is asked for; like the firmware, a mode set clears the screen.
  if (mode != kColourText80) return;
  machine.mode = mode;
  machine.cursor = {0, 0};
  resize(kDefaultColumns, kDefaultRows, kNormalAttribute);
}

FontInformation fontInformation() {
  if (!machine.fontService || !isTextMode(machine.mode)) return {0, 0};
  // Rows count from 0, so a screen of 25 rows answers 24.
  return {static_cast<std::uint8_t>(machine.screen.rows() - 1), kCharacterHeight};
}

std::uint8_t readAttributeAtCursor() {
  return machine.screen.at(machine.cursor.column, machine.cursor.row).attribute;
}

void scrollUp(std::uint8_t lines, std::uint8_t attribute, Position topLeft, Position bottomRight) {
  Screen& screen = machine.screen;
  // The corner given is the last cell inside, while the window ends one past it: on 80 columns, 79
  // and 200 both give 80.
  int right = std::min(bottomRight.column + 1, static_cast<int>(screen.columns()));
  int bottom = std::min(bottomRight.row + 1, static_cast<int>(screen.rows()));
  display::Rect window = {topLeft.column, topLeft.row, right, bottom};
  if (window.empty()) return;
  // Told first, so that a line leaving the top reaches the display's scrollback.
  bool shown = machine.display->beforeScrollUp(window, lines, attribute);
  int height = window.bottom - window.top;
  // In a window of 25 rows, 0 and 30 both scroll by 25, which leaves only blanks; 3 stays 3.
  screen.scrollUp(window, lines == 0 || lines >= height ? height : lines, {' ', attribute});
  if (shown) screen.takeDamageWithin(window);
}

Position getCursor() {
  return machine.cursor;
}

void setCursor(Position cursor) {
  // Held inside the screen, since the cursor's cell is read and written without another check:
  // column 90 of 80 becomes 79.
  machine.cursor = {std::min<std::uint8_t>(cursor.column, machine.screen.columns() - 1),
                    std::min<std::uint8_t>(cursor.row, machine.screen.rows() - 1)};
}

// Unlike teletype(), this leaves the cursor where it is and draws control codes as characters.
void writeCharacter(std::uint8_t character, std::uint8_t attribute) {
  machine.screen.put(machine.cursor.column, machine.cursor.row, {character, attribute});
}

void teletype(std::uint8_t character) {
  Screen& screen = machine.screen;
  Position& cursor = machine.cursor;
  auto lineFeed = [&] {
    if (cursor.row + 1 < screen.rows()) {
      ++cursor.row;
      return;
    }
    // Read before the scroll moves the cell. After a wrap the column is already 0, so the new row
    // takes its colours from the bottom row's first cell.
    std::uint8_t attribute = screen.at(cursor.column, cursor.row).attribute;
    scrollUp(1, attribute, {0, 0},
             {static_cast<std::uint8_t>(screen.columns() - 1),
              static_cast<std::uint8_t>(screen.rows() - 1)});
  };
  switch (character) {
    case kBell:
      machine.display->bell();
      return;
    case kBackspace:
      if (cursor.column > 0) --cursor.column;
      return;
    case kLineFeed:
      lineFeed();
      return;
    case kCarriageReturn:
      cursor.column = 0;
      return;
    default:
      screen.put(cursor.column, cursor.row,
                 {character, screen.at(cursor.column, cursor.row).attribute});
      if (cursor.column + 1 < screen.columns()) {
        ++cursor.column;
        return;
      }
      cursor.column = 0;
      lineFeed();
  }
}

void show() {
  machine.display->update(machine.cursor);
}

void showTyping() {
  machine.display->typing(machine.cursor);
}

void finish() {
  machine.display->finish(machine.cursor);
}

}  // namespace pc::video
