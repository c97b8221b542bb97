#include "display/line_display.h"

#include "display/charset.h"
#include "display/update.h"
#include "host/display_sink.h"

namespace display {

namespace {

struct Lines {
  const Screen* memory;
  const Glyph* glyphs;
  // Rows from the top that went out already; the cursor's row is never among
  // them until it is left or the program ends.
  int printed;
  Position cursor;  // where the last update left it
};

Lines lines;

// A row's text without its trailing blanks, then CR LF.
void printRow(int row) {
  const Cell* cells = lines.memory->rowStart(row);
  int end = lines.memory->columns();
  while (end > 0 && kCodePoints[cells[end - 1].character] == U' ') --end;
  for (int column = 0; column < end; ++column) {
    const Glyph& glyph = lines.glyphs[cells[column].character];
    outgoing.put(glyph.bytes, glyph.length);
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
}

void update(Position cursor) {
  lines.cursor = cursor;
  if (!host::displaySink.attached()) return;
  // What others drew (a typed line, echoed by the terminal) is on the paper
  // already, up to the cursor's row; nothing printed can be drawn again.
  if (host::displaySink.takeRequests() & host::kRepaint) lines.printed = cursor.row;
  printUpTo(cursor.row);
  outgoing.send();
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
    return false;
  }
  // The rows leaving the top go out first, if they had not.
  int leaving = count < memory.rows() ? count : memory.rows();
  printUpTo(leaving);
  lines.printed -= leaving;
  return false;
}

void bell() {
  if (host::displaySink.attached()) outgoing.put("\a");  // BEL
}

void finish(Position cursor) {
  if (!host::displaySink.attached()) return;
  printUpTo(cursor.row);
  // The cursor's row, unless it holds nothing.
  const Cell* cells = lines.memory->rowStart(cursor.row);
  for (int column = 0; column < lines.memory->columns(); ++column) {
    if (kCodePoints[cells[column].character] != U' ') {
      printRow(cursor.row);
      lines.printed = cursor.row + 1;
      break;
    }
  }
  outgoing.send();
}

}  // namespace

constexpr Display kLineDisplay = {attach, update, beforeScrollUp, bell, finish};

}  // namespace display
