#include "display/terminal_display.h"

#include <algorithm>
#include <cstring>

#include "display/charset.h"
#include "display/cursor_moves.h"
#include "display/update.h"
#include "host/display_sink.h"

namespace display {

namespace {

struct Presenter {
  Screen* memory;
  DisplayModel display;
  // The cells that may differ from what the display shows: the damage taken
  // from screen memory, or all of them after an erase.
  Rect pending;
  Position cursor;  // where the last update left the cursor
  bool attached;    // to a display at all, asked once: the budget of instructions a run
};

Presenter presenter;

constexpr Cell kBlank = {' ', kNormalAttribute};

Rect unite(Rect a, Rect b) {
  if (a.empty()) return b;
  if (b.empty()) return a;
  return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
          std::max(a.bottom, b.bottom)};
}

void forget() {
  DisplayModel& display = presenter.display;
  display.shownValid = false;
  display.cursorKnown = false;
  display.penKnown = false;
}

void setPen(std::uint8_t attribute) {
  DisplayModel& display = presenter.display;
  attribute &= static_cast<std::uint8_t>(~kBlinkBit);
  if (!display.penKnown) {
    outgoing.put("\x1b[0m");  // SGR 0: whatever the display had, start from its defaults
    display.pen = kNormalAttribute;
    display.penKnown = true;
  }
  if (attribute == display.pen) return;
  display.pen = attribute;
  putColours(outgoing, attribute);
}

void moveTo(int column, int row) {
  DisplayModel& display = presenter.display;
  Move move = cheapestMove(display, column, row);
  emitMove(outgoing, display, move.way, move.along, column, row);
  display.cursorColumn = column;
  display.cursorRow = row;
  display.cursorKnown = true;
}

void send() {
  if (!outgoing.send()) {
    forget();
    presenter.display.cutOff = true;
  }
}

bool samePen(const Cell& a, const Cell& b) {
  return ((a.attribute ^ b.attribute) & ~kBlinkBit) == 0;
}

// The same glyph in the same colours: blink is not shown.
bool looksTheSame(const Cell& a, const Cell& b) {
  return kCodePoints[a.character] == kCodePoints[b.character] && samePen(a, b);
}

// Draws the cells from column on, before end, that the display shows
// otherwise, as long as they take the first one's pen; gives the column after
// them. One move and one pen for the run rather than for each cell: the
// budget is instructions a run.
int drawRun(int column, int row, int end) {
  DisplayModel& display = presenter.display;
  const Cell* now = presenter.memory->rowStart(row);
  Cell* was = display.shownRow(row);
  int lastColumn = display.visibleColumns - 1;
  if (column == lastColumn && !display.autowrapOff) {
    // DECAWM off: displays differ in how they wrap at the last column, and
    // one that wraps at once would scroll at the bottom-right cell.
    outgoing.put("\x1b[?7l");
    display.autowrapOff = true;
  }
  moveTo(column, row - display.top);
  setPen(now[column].attribute);
  // The last column is a run of its own: the cursor does not move on from it.
  int stop = column == lastColumn ? end : std::min(end, lastColumn);
  const Cell& first = now[column];
  do {
    const Glyph& glyph = display.glyphs[now[column].character];
    outgoing.put(glyph.bytes, glyph.length);
    was[column] = now[column];
    ++column;
  } while (column < stop && samePen(now[column], first) && !looksTheSame(was[column], now[column]));
  // With autowrap off the cursor stays on the last column; on a display one
  // column wide, some (tmux) put it past the edge instead, where it writes
  // nothing until a CR or CUP brings it back.
  if (column <= lastColumn) {
    display.cursorColumn = column;
  } else if (display.visibleColumns == 1) {
    display.cursorKnown = false;
  }
  return column;
}

bool shownBlank() {
  const DisplayModel& display = presenter.display;
  const Cell* end = display.shown + presenter.memory->columns() * presenter.memory->rows();
  return display.shownValid && std::all_of(display.shown, end, [](const Cell& cell) {
           return looksTheSame(cell, kBlank);
         });
}

void eraseDisplay() {
  DisplayModel& display = presenter.display;
  // What the display shows is unknown: another program may have left it in
  // any state.
  bool unknown = !display.shownValid;
  if (display.cutOff) {
    // What reached the display may end inside a sequence or a glyph, with
    // autowrap left off: CAN ends the sequence, a no-break space at home
    // (DECAWM off, CUP) ends the glyph (an ASCII byte does not, everywhere),
    // then DECAWM on again; the erase takes the blank.
    outgoing.put("\x18\x1b[?7l\x1b[H\xC2\xA0\x1b[?7h");
    display.cutOff = false;
  }
  if (unknown) {
    // The state all else relies on: SGR 0 (default colours), IRM off (insert
    // mode), DECAWM on (autowrap), DECLRMM off (xterm's left and right
    // margins, gone with it), G0 designated ASCII (not line drawing, as a
    // binary file may leave it) and DECSTBM reset (no scroll region), which
    // also takes the cursor home. With no margins, origin mode (DECOM) makes
    // no difference, so it costs no bytes of its own.
    outgoing.put("\x1b[m\x1b[4l\x1b[?7h\x1b[?69l\x1b(B\x1b[r");
    display.pen = kNormalAttribute;
    display.penKnown = true;
  } else {
    setPen(kNormalAttribute);
    outgoing.put("\x1b[H");  // CUP home
  }
  outgoing.put("\x1b[2J");  // ED 2: erase the whole display
  fillCells(display.shown, presenter.memory->columns() * presenter.memory->rows(), kBlank);
  display.shownValid = true;
  display.cursorColumn = 0;
  display.cursorRow = 0;
  display.cursorKnown = true;
  presenter.pending = presenter.memory->whole();  // against blanks, every cell may differ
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

void drawChanges() {
  if (!presenter.display.shownValid) eraseDisplay();
  Rect area = unite(presenter.pending, presenter.memory->takeDamage());
  presenter.pending = {};
  DisplayModel& display = presenter.display;
  // Only what the display shows is drawn.
  area.right = std::min(area.right, display.visibleColumns);
  area.top = std::max(area.top, display.top);
  area.bottom = std::min(area.bottom, display.top + display.visibleRows);
  for (int row = area.top; row < area.bottom; ++row) {
    const Cell* now = presenter.memory->rowStart(row);
    Cell* was = display.shownRow(row);
    int column = firstDifference(was, now, area.left, area.right);
    while (column < area.right) {
      if (looksTheSame(was[column], now[column])) {
        was[column] = now[column];  // NUL for a blank, a blink bit: nothing to send
        ++column;
      } else {
        column = drawRun(column, row, area.right);
      }
      column = firstDifference(was, now, column, area.right);
    }
  }
}

void scrollDisplay() {
  drawChanges();             // the line about to leave reaches the scrollback as it is
  setPen(kNormalAttribute);  // the line that comes in takes the default colours
  int columns = presenter.memory->columns();
  int rows = presenter.memory->rows();
  moveTo(0, rows - 1);
  outgoing.put("\n");  // LF on the bottom row: the display's own scroll
  DisplayModel& display = presenter.display;
  std::copy_n(display.shown + columns, columns * (rows - 1), display.shown);
  fillCells(display.shownRow(rows - 1), columns, kBlank);
  presenter.pending = presenter.memory->whole();  // what is shown moved
}

void draw(Position cursor) {
  drawChanges();
  DisplayModel& display = presenter.display;
  moveTo(std::min<int>(cursor.column, display.visibleColumns - 1), cursor.row - display.top);
  if (display.autowrapOff) {
    outgoing.put("\x1b[?7h");  // DECAWM on again: the display is sane between updates
    display.autowrapOff = false;
  }
  setPen(kNormalAttribute);
  send();
}

// The display's size; screen memory keeps its own, and the display shows
// what fits of it.
void measureDisplay() {
  DisplayModel& display = presenter.display;
  const Screen& memory = *presenter.memory;
  std::uint16_t columns = memory.columns();
  std::uint16_t rows = memory.rows();
  bool known = host::displaySink.size(columns, rows);
  display.visibleColumns = std::min<int>(columns, memory.columns());
  display.visibleRows = std::min<int>(rows, memory.rows());
  display.top = 0;
  display.scrollsWithScreen = !known || rows == memory.rows();
}

// The display's top rows, unless the cursor's row would then be hidden.
int topFor(int cursorRow) {
  int rows = presenter.display.visibleRows;
  return cursorRow >= rows ? cursorRow - rows + 1 : 0;
}

void attach(Screen& screen) {
  presenter.memory = &screen;
  outgoing.length = 0;
  outgoing.piecesSent = false;
  outgoing.refused = false;
  presenter.pending = {};
  DisplayModel& display = presenter.display;
  display.columns = screen.columns();
  display.autowrapOff = false;
  display.cutOff = false;
  display.glyphs = glyphsFor(charsetNamed(host::displaySink.codeset())).data();
  presenter.attached = host::displaySink.attached();
  forget();
  measureDisplay();
}

void update(Position cursor) {
  presenter.cursor = cursor;
  if (!presenter.attached) return;
  std::uint8_t requests = host::displaySink.takeRequests();
  if (requests & host::kResize) {
    measureDisplay();
    forget();
  }
  // Others drew on the display meanwhile, or it was taken back from them.
  if (requests & host::kRepaint) forget();
  DisplayModel& display = presenter.display;
  int top = topFor(cursor.row);
  if (top != display.top) {
    display.top = top;
    forget();  // every row the display shows is another one now
  }
  draw(cursor);
  // An update the display refused, or took only in part, is drawn again at
  // once, whole: there may be no other update to come.
  if (presenter.display.cutOff) draw(cursor);
}

void beforeScrollUp(Rect window, std::uint8_t lines, std::uint8_t attribute) {
  if (!presenter.attached) return;
  Screen& memory = *presenter.memory;
  bool wholeScreen = window.left == 0 && window.top == 0 && window.right == memory.columns() &&
                     window.bottom == memory.rows();
  if (!wholeScreen) return;  // the next update draws what changed
  // One line is scrolled by the display even on a screen of one row, where it
  // blanks the screen too: the line still reaches the scrollback.
  if (lines == 1 && presenter.display.scrollsWithScreen) {
    scrollDisplay();
  } else if (lines == 0 || lines >= memory.rows()) {
    // Erasing pays only when the blanks are the defaults and the display
    // shows something else; blanks in colour are drawn as spaces anyway.
    bool defaultBlanks = (attribute & ~kBlinkBit) == kNormalAttribute;
    if (defaultBlanks && !shownBlank()) eraseDisplay();
  }
}

void bell() {
  if (presenter.attached) outgoing.put("\a");  // BEL
}

// Every update showed all there was.
void finish(Position) {}

}  // namespace

constexpr Display kTerminalDisplay = {attach, update, beforeScrollUp, bell, finish};

}  // namespace display
