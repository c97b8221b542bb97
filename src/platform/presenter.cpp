#include "platform/presenter.h"

#include <algorithm>
#include <cstdlib>
#include <atomic>
#include <cstring>

#include "platform/glyphs.h"
#include "platform/terminal.h"

namespace platform::presenter {

namespace {

// An update bigger than this (a repaint of a huge screen) takes more than one write.
constexpr std::size_t kOutCapacity = 16384;
constexpr int kNever = 1 << 20;  // the cost of a way that cannot be taken

std::uint8_t out[kOutCapacity];
std::size_t outLength;

// What the terminal shows, in screen-memory cells; valid once we drew all of it.
Cell shown[kMaxScreenSide * kMaxScreenSide];
bool shownValid;

int atColumn;  // the terminal's cursor, when known
int atRow;
bool cursorKnown;
std::uint8_t colours;  // the attribute the terminal draws in, when known
bool coloursKnown;
bool autowrapOff;
bool terminalScrolls;  // the screen is as tall as the terminal, so its scroll is ours
video::Position lastCursor;

std::atomic<std::uint8_t> repaintRequested{0};

// The PC's colour order (blue, green, cyan, red, ...) as ECMA-48 colour numbers.
constexpr std::uint8_t kEcmaColour[8] = {0, 4, 2, 6, 1, 5, 3, 7};

Cell* shownRow(int row) { return &shown[row * screen.columns]; }

void invalidate() {
  shownValid = false;
  cursorKnown = false;
  coloursKnown = false;
}

void flush() {
  if (outLength == 0) return;
  if (!terminal::writeUpdate(out, outLength)) invalidate();
  outLength = 0;
}

void put(const void* bytes, std::size_t count) {
  if (outLength + count > kOutCapacity) flush();
  std::memcpy(out + outLength, bytes, count);
  outLength += count;
}

void put(const char* text) { put(text, std::strlen(text)); }

int digits(int value) { return value >= 100 ? 3 : value >= 10 ? 2 : 1; }

// CSI [n] final, the count left out where it is the default 1.
int sequenceCost(int count) { return count == 1 ? 3 : 3 + digits(count); }

char* appendDecimal(char* at, int value) {
  char reversed[4];
  int n = 0;
  do {
    reversed[n++] = static_cast<char>('0' + value % 10);
    value /= 10;
  } while (value != 0);
  while (n > 0) *at++ = reversed[--n];
  return at;
}

void putSequence(int count, char final) {
  char bytes[8] = {'\x1b', '['};
  char* end = count == 1 ? bytes + 2 : appendDecimal(bytes + 2, count);
  *end++ = final;
  put(bytes, static_cast<std::size_t>(end - bytes));
}

void setColours(std::uint8_t attribute) {
  attribute &= 0x7F;  // blink is not shown
  if (!coloursKnown) {
    put("\x1b[0m");  // SGR 0: whatever the terminal had, start from its defaults
    colours = kNormalAttribute;
    coloursKnown = true;
  }
  if (attribute == colours) return;
  colours = attribute;
  if (attribute == kNormalAttribute) {
    put("\x1b[0m");  // SGR 0: the terminal's default colours
    return;
  }
  int foreground = attribute & 0x0F;
  int background = (attribute >> 4) & 0x07;
  char bytes[16] = {'\x1b', '['};  // SGR foreground;background
  char* end = appendDecimal(bytes + 2, (foreground & 8 ? 90 : 30) + kEcmaColour[foreground & 7]);
  *end++ = ';';
  end = appendDecimal(end, 40 + kEcmaColour[background]);
  *end++ = 'm';
  put(bytes, static_cast<std::size_t>(end - bytes));
}

void putGlyph(std::uint8_t character) {
  const Glyph& glyph = kGlyphs[character];
  put(glyph.bytes, glyph.length);
}

// Rewriting unchanged cells is often shorter than a cursor sequence; only
// cells in the colours already in force are worth it.
int rewriteCost(int row, int from, int to) {
  if (!coloursKnown || to - from > 6) return kNever;
  int cost = 0;
  for (int column = from; column < to; ++column) {
    const Cell& cell = shownRow(row)[column];
    if ((cell.attribute & 0x7F) != colours) return kNever;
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

int absoluteCost(int column, int row) {
  if (column == 0 && row == 0) return 3;
  return 3 + digits(row + 1) + (column == 0 ? 0 : 1 + digits(column + 1));
}

void putAbsolute(int column, int row) {
  char bytes[12] = {'\x1b', '['};  // CUP: cursor position, row;column counted from 1
  char* end = bytes + 2;
  if (column != 0 || row != 0) end = appendDecimal(end, row + 1);
  if (column != 0) {
    *end++ = ';';
    end = appendDecimal(end, column + 1);
  }
  *end++ = 'H';
  put(bytes, static_cast<std::size_t>(end - bytes));
}

void moveTo(int column, int row) {
  if (cursorKnown && atColumn == column && atRow == row) return;
  enum class Way { absolute, alongRow, nextLine, vertical } way = Way::absolute;
  int best = absoluteCost(column, row);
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
      putAbsolute(column, row);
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
  const Cell& cell = screen.at(column, row);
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
  if (lastColumn) {
    cursorKnown = false;
  } else {
    ++atColumn;
  }
}

void blankShown() {
  std::fill_n(shown, screen.columns * screen.rows, Cell{' ', kNormalAttribute});
}

void eraseDisplay() {
  setColours(kNormalAttribute);
  put("\x1b[H\x1b[2J");  // CUP home, ED 2: erase the whole display
  blankShown();
  shownValid = true;
  atColumn = 0;
  atRow = 0;
  cursorKnown = true;
}

void drawChanges() {
  if (!shownValid) eraseDisplay();
  for (int row = 0; row < screen.rows; ++row) {
    if (std::memcmp(shownRow(row), screen.rowStart(row), screen.columns * sizeof(Cell)) == 0) {
      continue;
    }
    for (int column = 0; column < screen.columns; ++column) {
      if (!(shownRow(row)[column] == screen.at(column, row))) drawCell(column, row);
    }
  }
}

void scrollTerminal() {
  drawChanges();  // the line about to leave reaches the scrollback as it is
  setColours(kNormalAttribute);  // the new line comes in with the default colours
  moveTo(0, screen.rows - 1);
  put("\n");  // LF on the bottom row: the terminal's own scroll
  std::copy_n(shown + screen.columns, screen.columns * (screen.rows - 1), shown);
  std::fill_n(shownRow(screen.rows - 1), screen.columns, Cell{' ', kNormalAttribute});
}

bool attached() { return terminal::fd() >= 0; }

}  // namespace

void start() {
  outLength = 0;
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
  drawChanges();
  moveTo(cursor.column, cursor.row);
  if (autowrapOff) {
    put("\x1b[?7h");  // DECAWM on again: the terminal is as it was between updates
    autowrapOff = false;
  }
  setColours(kNormalAttribute);
  flush();
}

void beforeScroll(std::uint8_t lines, video::Position topLeft, video::Position bottomRight) {
  if (!attached()) return;
  bool wholeScreen = topLeft == video::Position{0, 0} &&
                     bottomRight == video::Position{static_cast<std::uint8_t>(screen.columns - 1),
                                                    static_cast<std::uint8_t>(screen.rows - 1)};
  if (!wholeScreen) return;  // the next update draws what changed
  if (lines >= screen.rows) {
    eraseDisplay();
  } else if (lines == 1 && terminalScrolls) {
    scrollTerminal();
  }
}

void bell() {
  if (attached()) put("\a");  // BEL
}

void requestRepaint() { repaintRequested.store(1, std::memory_order_relaxed); }

void repaintIfRequested() {
  if (repaintRequested.load(std::memory_order_relaxed)) update(lastCursor);
}

}  // namespace platform::presenter
