#include "platform/presenter.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstring>

#include "platform/glyphs.h"
#include "platform/presenter_stream.h"
#include "platform/terminal.h"

namespace platform::presenter {

namespace {

using stream::put;
using stream::putGlyph;
using stream::putSequence;
using stream::sequenceCost;
using stream::setColours;

constexpr int kNever = 1 << 20;  // the cost of a way that cannot be taken
constexpr Cell kBlank = {' ', kNormalAttribute};

// What the terminal shows, in screen-memory cells; valid once we drew all of it.
Cell shown[kMaxScreenSide * kMaxScreenSide];
bool shownValid;

int atColumn;  // the terminal's cursor, when known
int atRow;
bool cursorKnown;
bool autowrapOff;
bool cutOff;           // an update did not reach the terminal whole
bool terminalScrolls;  // the screen is as tall as the terminal, so its scroll is ours
video::Position lastCursor;

std::atomic<std::uint8_t> repaintRequested{0};

Cell* shownRow(int row) {
  return &shown[row * screen.columns];
}
const Screen& memory() {
  return screen;
}

void invalidate() {
  shownValid = false;
  cursorKnown = false;
  stream::penKnown = false;
}

void flush() {
  stream::send();
  if (stream::refused) {
    stream::refused = false;
    invalidate();
    cutOff = true;
  }
}

// Rewriting unchanged cells is often shorter than a cursor sequence; only
// cells in the colours already in force are worth it.
int rewriteCost(int row, int from, int to) {
  if (!stream::penKnown || to - from > 6) return kNever;
  int cost = 0;
  for (int column = from; column < to; ++column) {
    const Cell& cell = shownRow(row)[column];
    if ((cell.attribute & 0x7F) != stream::pen) return kNever;
    cost += kGlyphs[cell.character].length;
  }
  return cost;
}

int moveRight(int row, int from, int to, bool emit) {
  int rewrite = rewriteCost(row, from, to);
  int forward = sequenceCost(to - from);
  if (emit) {
    if (rewrite <= forward) {
      for (int column = from; column < to; ++column) putGlyph(shownRow(row)[column].character);
    } else {
      putSequence(to - from, 'C');  // CUF: cursor forward
    }
  }
  return std::min(rewrite, forward);
}

// From column from to column to on the row the cursor is on.
int moveAlong(int row, int from, int to, bool emit) {
  if (from == to) return 0;
  if (to == 0) {
    if (emit) put("\r");
    return 1;
  }
  if (to > from) return moveRight(row, from, to, emit);
  int count = from - to;
  int back = std::min(count, sequenceCost(count));
  int viaReturn = 1 + moveRight(row, 0, to, false);
  if (emit) {
    if (viaReturn < back) {
      put("\r");
      moveRight(row, 0, to, true);
    } else if (count <= sequenceCost(count)) {
      for (int i = 0; i < count; ++i) put("\b");
    } else {
      putSequence(count, 'D');  // CUB: cursor backward
    }
  }
  return std::min(back, viaReturn);
}

void moveTo(int column, int row) {
  if (cursorKnown && atColumn == column && atRow == row) return;
  enum class Way { absolute, alongRow, nextLine, vertical } way = Way::absolute;
  int best = stream::positionCost(column, row);
  auto consider = [&](Way candidate, int cost) {
    if (cost < best) {
      best = cost;
      way = candidate;
    }
  };
  int rows = row - atRow;
  if (cursorKnown && rows == 0) consider(Way::alongRow, moveAlong(row, atColumn, column, false));
  if (cursorKnown && rows == 1) consider(Way::nextLine, 2 + moveAlong(row, 0, column, false));
  if (cursorKnown && rows != 0) {
    consider(Way::vertical, sequenceCost(std::abs(rows)) + moveAlong(row, atColumn, column, false));
  }
  switch (way) {
    case Way::absolute:
      stream::putPosition(column, row);
      break;
    case Way::alongRow:
      moveAlong(row, atColumn, column, true);
      break;
    case Way::nextLine:
      put("\r\n");  // never on the terminal's bottom row, so it never scrolls
      moveAlong(row, 0, column, true);
      break;
    case Way::vertical:
      putSequence(std::abs(rows), rows > 0 ? 'B' : 'A');  // CUD / CUU: cursor down / up
      moveAlong(row, atColumn, column, true);
      break;
  }
  atColumn = column;
  atRow = row;
  cursorKnown = true;
}

void drawCell(int column, int row) {
  const Cell& cell = memory().at(column, row);
  bool lastColumn = column == screen.columns - 1;
  if (lastColumn && !autowrapOff) {
    // DECAWM off: terminals differ in how they wrap at the last column, and
    // one that wraps at once would scroll at the bottom-right cell.
    put("\x1b[?7l");
    autowrapOff = true;
  }
  moveTo(column, row);
  setColours(cell.attribute);
  putGlyph(cell.character);
  shownRow(row)[column] = cell;
  // With autowrap off the cursor stays on the last column.
  if (!lastColumn) ++atColumn;
}

void blankShown() {
  fillCells(shown, screen.columns * screen.rows, kBlank);
}

// Cells that the terminal shows alike: the same glyph in the same colours
// (blink is not shown).
bool looksTheSame(const Cell& a, const Cell& b) {
  return kCodePoints[a.character] == kCodePoints[b.character] &&
         ((a.attribute ^ b.attribute) & 0x7F) == 0;
}

// Blank in the default colours as the terminal shows it: blink is not shown.
bool looksBlank(const Cell& cell) {
  return kCodePoints[cell.character] == U' ' && (cell.attribute & 0x7F) == kNormalAttribute;
}

bool shownBlank() {
  return shownValid && std::all_of(shown, shown + screen.columns * screen.rows, looksBlank);
}

void eraseDisplay() {
  if (cutOff) {
    // What reached the terminal may end inside a sequence or a glyph, with
    // autowrap left off: CAN ends the sequence, a no-break space at home
    // (DECAWM off, CUP) ends the glyph (an ASCII byte does not, everywhere),
    // then DECAWM on again; the erase takes the blank.
    put("\x18\x1b[?7l\x1b[H\xC2\xA0\x1b[?7h");
    cutOff = false;
  }
  setColours(kNormalAttribute);
  put("\x1b[H\x1b[2J");  // CUP home, ED 2: erase the whole display
  blankShown();
  screen.touchAll();  // against blanks, every cell may differ
  shownValid = true;
  atColumn = 0;
  atRow = 0;
  cursorKnown = true;
}

// The first cell from column on, before end, in which the two rows differ; or end.
int firstDifference(const Cell* was, const Cell* now, int column, int end) {
  // Four cells at a time over what did not change.
  for (; column + 4 <= end; column += 4) {
    std::uint64_t before;
    std::uint64_t after;
    std::memcpy(&before, was + column, sizeof before);
    std::memcpy(&after, now + column, sizeof after);
    if (before != after) break;
  }
  while (column < end && was[column] == now[column]) ++column;
  return column;
}

// Only the cells written since the last look can differ from what is shown;
// after an erase or a repaint every cell can.
void drawChanges() {
  if (!shownValid) eraseDisplay();
  int left = screen.touchedLeft;
  int right = std::min<int>(screen.touchedRight, screen.columns);
  int bottom = std::min<int>(screen.touchedBottom, screen.rows);
  int row = screen.touchedTop;
  screen.touchedLeft = screen.touchedTop = screen.touchedRight = screen.touchedBottom = 0;
  for (; row < bottom; ++row) {
    const Cell* now = memory().rowStart(row);
    const Cell* was = shownRow(row);
    for (int column = firstDifference(was, now, left, right); column < right;
         column = firstDifference(was, now, column + 1, right)) {
      if (looksTheSame(was[column], now[column])) {
        shownRow(row)[column] = now[column];  // NUL for a blank, a blink bit: nothing to send
      } else {
        drawCell(column, row);
      }
    }
  }
}

void scrollTerminal() {
  drawChanges();                 // the line about to leave reaches the scrollback as it is
  setColours(kNormalAttribute);  // the line that comes in takes the default colours
  moveTo(0, screen.rows - 1);
  put("\n");  // LF on the bottom row: the terminal's own scroll
  std::copy_n(shown + screen.columns, screen.columns * (screen.rows - 1), shown);
  fillCells(shownRow(screen.rows - 1), screen.columns, kBlank);
  screen.touchAll();  // what is shown moved, so every cell may differ
}

void draw(video::Position cursor) {
  drawChanges();
  moveTo(cursor.column, cursor.row);
  if (autowrapOff) {
    put("\x1b[?7h");  // DECAWM on again: the terminal is as it was between updates
    autowrapOff = false;
  }
  setColours(kNormalAttribute);
  flush();
}

bool attached() {
  return terminal::fd() >= 0;
}

}  // namespace

void start() {
  stream::length = 0;
  autowrapOff = false;
  invalidate();
  std::uint16_t columns = 0;
  std::uint16_t rows = 0;
  terminalScrolls = !terminal::size(columns, rows) || rows == screen.rows;
}

void update(video::Position cursor) {
  lastCursor = cursor;
  if (!attached()) return;
  if (repaintRequested.exchange(0)) invalidate();
  draw(cursor);
  // An update the terminal refused, or took only in part, is drawn again at
  // once, whole: there may be no other update to come.
  if (cutOff) draw(cursor);
}

void beforeScroll(std::uint8_t lines, std::uint8_t attribute, video::Position topLeft,
                  video::Position bottomRight) {
  if (!attached()) return;
  bool wholeScreen = topLeft == video::Position{0, 0} &&
                     bottomRight == video::Position{static_cast<std::uint8_t>(screen.columns - 1),
                                                    static_cast<std::uint8_t>(screen.rows - 1)};
  if (!wholeScreen) return;  // the next update draws what changed
  // One line is scrolled by the terminal even on a screen of one row, where
  // it blanks the screen too: the line still reaches the scrollback.
  if (lines == 1 && terminalScrolls) {
    scrollTerminal();
  } else if (lines == 0 || lines >= screen.rows) {
    // Erasing pays only when the blanks are the defaults and the terminal
    // shows something else; blanks in colour are drawn as spaces anyway.
    bool defaultBlanks = (attribute & 0x7F) == kNormalAttribute;
    if (defaultBlanks && !shownBlank()) eraseDisplay();
  }
}

void bell() {
  if (attached()) put("\a");  // BEL
}

void requestRepaint() {
  repaintRequested.store(1, std::memory_order_relaxed);
}

void repaintIfRequested() {
  if (repaintRequested.load(std::memory_order_relaxed)) update(lastCursor);
}

}  // namespace platform::presenter
