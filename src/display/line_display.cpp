#include "display/line_display.h"

#include "display/charset.h"
#include "display/update.h"
#include "host/display_sink.h"

namespace display {

namespace {

constexpr int kNoRow = -1;

struct Lines {
  const Screen* memory;
  const Glyph* glyphs;
  // Rows from the top that went out already; the cursor's row is never among
  // them until it is left or the program ends.
  int printed;
  Position cursor;  // where the last update left it
  // The row a line is typed on: its first cells on the paper as they were
  // typed, and the paper's column, where the print head stands.
  int typedRow;
  int typedCells;
  int head;
  Cell onPaper[kMaxScreenSide];
};

Lines lines;

bool sameGlyph(const Cell& a, const Cell& b) {
  return kCodePoints[a.character] == kCodePoints[b.character];
}

void put(const Cell& cell) {
  const Glyph& glyph = lines.glyphs[cell.character];
  outgoing.put(glyph.bytes, glyph.length);
}

// The print head to column: back over cells with BS, on over them by
// printing them again as the paper has them. Out of line: the budget of the
// page's .wasm.
[[gnu::noinline]] void moveHead(int column) {
  for (; lines.head > column; --lines.head) outgoing.put("\b");  // BS
  for (; lines.head < column; ++lines.head) put(lines.onPaper[lines.head]);
}

// The typed row's first `upTo` cells on the paper as screen memory has them,
// the head left at upTo: back to the first that changed, then printed anew,
// blanks over what was erased.
void bringTypedRow(int upTo) {
  const Cell* now = lines.memory->rowStart(lines.typedRow);
  int end = upTo > lines.typedCells ? upTo : lines.typedCells;
  int first = 0;
  while (first < end && first < lines.typedCells && sameGlyph(lines.onPaper[first], now[first])) {
    ++first;
  }
  int last = end;
  while (last > first && last > upTo && sameGlyph(lines.onPaper[last - 1], now[last - 1])) --last;
  if (first < last) {
    moveHead(first);
    for (int column = first; column < last; ++column) lines.onPaper[column] = now[column];
    if (last > lines.typedCells) lines.typedCells = last;
    moveHead(last);
  }
  moveHead(upTo);
}

// A row's text without its trailing blanks, then CR LF; what of it was
// typed is on the paper already.
void printRow(int row) {
  const Cell* cells = lines.memory->rowStart(row);
  int end = lines.memory->columns();
  while (end > 0 && kCodePoints[cells[end - 1].character] == U' ') --end;
  if (row == lines.typedRow) {
    bringTypedRow(end > lines.head ? end : lines.head);
    lines.typedRow = kNoRow;
  } else {
    for (int column = 0; column < end; ++column) put(cells[column]);
  }
  outgoing.put("\r\n");
}

void printUpTo(int row) {
  for (; lines.printed < row; ++lines.printed) printRow(lines.printed);
}

void attach(Screen& screen) {
  lines.memory = &screen;
  lines.glyphs = glyphsFor(charsetNamed(host::displaySink.codeset())).data();
  lines.printed = 0;
  lines.cursor = {0, 0};
  lines.typedRow = kNoRow;
}

// Whether the paper is the run's now. What others drew (a typed line, echoed
// by the terminal) is on the paper already, up to the cursor's row; nothing
// printed can be drawn again, but the row being typed goes on on the line
// the paper is at. Another job's paper gets nothing, and the rows wait.
bool takeRequests(Position cursor) {
  std::uint8_t requests = host::displaySink.takeRequests();
  if (requests & host::kAway) {
    outgoing.discard();
    return false;
  }
  if (requests & host::kRepaint) {
    lines.printed = cursor.row;
    lines.typedRow = kNoRow;
  }
  return true;
}

void printTyped(Position cursor) {
  printUpTo(cursor.row);
  if (cursor.row < lines.printed) return;
  if (lines.typedRow != cursor.row) {
    lines.typedRow = cursor.row;
    lines.typedCells = 0;
    lines.head = 0;
  }
  bringTypedRow(cursor.column);
}

// What was printed goes out; what the paper refused is printed again at
// once, as things stand then (a run stopped by its write from the
// background is in the foreground now), and else waits for the next update.
void print(Position cursor, void (*rows)(Position cursor)) {
  lines.cursor = cursor;
  if (!host::displaySink.attached()) return;
  for (int attempt = 0; attempt < 2; ++attempt) {
    if (!takeRequests(cursor)) return;
    Lines before = lines;
    rows(cursor);
    if (outgoing.send()) return;
    lines = before;
  }
}

void update(Position cursor) {
  print(cursor, [](Position at) { printUpTo(at.row); });
}

// The row being typed goes out as it is typed, a teletype's echo; a row
// printed already stays as it went.
void typing(Position cursor) {
  print(cursor, printTyped);
}

// Lines once printed stay as they are: what screen memory shows is not the paper's.
bool beforeScrollUp(Rect window, std::uint8_t count, std::uint8_t) {
  if (!host::displaySink.attached()) return false;
  const Screen& memory = *lines.memory;
  bool wholeScreen = window.left == 0 && window.top == 0 && window.right == memory.columns() &&
                     window.bottom == memory.rows();
  if (!wholeScreen) return false;
  if (count == 0) {
    lines.printed = 0;  // a clear: what follows goes on fresh paper
    lines.typedRow = kNoRow;
    return false;
  }
  // The rows leaving the top go out first, if they had not.
  int leaving = count < memory.rows() ? count : memory.rows();
  printUpTo(leaving);
  lines.printed -= leaving;
  if (lines.typedRow != kNoRow) lines.typedRow -= leaving;
  return false;
}

void bell() {
  if (host::displaySink.attached()) outgoing.put("\a");  // BEL
}

// And the cursor's row, unless it holds nothing.
void printAll(Position cursor) {
  printUpTo(cursor.row);
  const Cell* cells = lines.memory->rowStart(cursor.row);
  for (int column = 0; column < lines.memory->columns(); ++column) {
    if (kCodePoints[cells[column].character] != U' ' || lines.typedRow == cursor.row) {
      printRow(cursor.row);
      lines.printed = cursor.row + 1;
      break;
    }
  }
}

void finish(Position cursor) {
  print(cursor, printAll);
}

}  // namespace

constexpr Display kLineDisplay = {attach, update, beforeScrollUp, bell, finish, typing};

}  // namespace display
