#include "display/terminal_display.h"

#include <algorithm>
#include <cstring>

#include "display/charset.h"
#include "display/cursor_moves.h"
#include "display/straight_update.h"
#include "display/update.h"
#include "host/display_sink.h"

namespace display {

namespace {

struct Presenter {
  Screen* memory;
  // The cells that may differ from what the display shows: the damage taken
  // from screen memory, or all of them after an erase.
  Rect pending;
  Position cursor;     // where the last update left the cursor
  bool attached;       // to a display at all, asked once: the budget of instructions a run
  DisplayModel model;  // last, its cells last of all: the budget of page faults a run
};

ZERODIAG_LARGE_AREA alignas(kPageBytes) Presenter presenter;
static_assert(sizeof(Presenter) - kCellsUnusedAt80x25 <= kPageBytes);

constexpr Cell kBlank = {' ', kNormalAttribute};

// The repaint of the screen nearly every run has, in which every cell takes
// its own move (a CUP as long as any there), its own colours (a bright
// foreground on a background) and the widest glyph, is one write: the update
// buffer holds it, with all that an update sends at most once.
constexpr int kCommonColumns = 80;
constexpr int kCommonRows = 25;
constexpr std::uint8_t kWidestColours = 0x7F;  // SGR 97;47: two digits each
constexpr int kWorstCell =
    priceOf([](Counter& sink) { putPosition(sink, kCommonColumns - 1, kCommonRows - 1); }) +
    priceOf([](Counter& sink) { putColours(sink, kWidestColours); }) +
    static_cast<int>(sizeof(Glyph::bytes));
constexpr int kOncePerUpdate = priceOf([](Counter& sink) {
  for (const char* sequence : {kAfterCutOff, kSaneState, kEraseAll, kAutowrapOff, kAutowrapOn})
    sink.put(sequence);
  putColours(sink, kNormalAttribute);
  putPosition(sink, kCommonColumns - 1, kCommonRows - 1);
});
static_assert(kCommonColumns * kCommonRows * kWorstCell + kOncePerUpdate <= kUpdateCapacity);

Rect unite(Rect a, Rect b) {
  if (a.empty()) return b;
  if (b.empty()) return a;
  return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
          std::max(a.bottom, b.bottom)};
}

void forget() {
  DisplayModel& model = presenter.model;
  model.shownValid = false;
  model.cursorKnown = false;
  model.penKnown = false;
}

void setPen(std::uint8_t attribute) {
  DisplayModel& model = presenter.model;
  attribute &= static_cast<std::uint8_t>(~kBlinkBit);
  if (!model.penKnown) {
    outgoing.put("\x1b[0m");  // SGR 0: whatever the display had, start from its defaults
    model.pen = kNormalAttribute;
    model.penKnown = true;
  }
  if (attribute == model.pen) return;
  model.pen = attribute;
  putColours(outgoing, attribute);
}

void moveTo(int column, int row) {
  DisplayModel& model = presenter.model;
  Move move = cheapestMove(model, column, row);
  emitMove(outgoing, model, move.way, move.along, column, row);
  model.cursorColumn = column;
  model.cursorRow = row;
  model.cursorKnown = true;
}

void send() {
  if (!outgoing.send()) {
    forget();
    presenter.model.cutOff = true;
  }
}

// Draws the cells from column on, before end, that the display shows
// otherwise, as long as they take the first one's pen; gives the column after
// them. One move and one pen for the run rather than for each cell: the
// budget is instructions a run.
int drawRun(int column, int row, int end) {
  DisplayModel& model = presenter.model;
  const Cell* now = presenter.memory->rowStart(row);
  Cell* was = model.shownRow(row);
  int lastColumn = model.visibleColumns - 1;
  if (column == lastColumn && !model.autowrapOff) {
    outgoing.put(kAutowrapOff);
    model.autowrapOff = true;
  }
  moveTo(column, row - model.top);
  setPen(now[column].attribute);
  // The last column is a run of its own: the cursor does not move on from it.
  int stop = column == lastColumn ? end : std::min(end, lastColumn);
  const Cell& first = now[column];
  do {
    const Glyph& glyph = model.glyphs[now[column].character];
    outgoing.putGlyph(&glyph, glyph.length);
    was[column] = now[column];
    ++column;
  } while (column < stop && samePen(now[column], first) && !looksTheSame(was[column], now[column]));
  // With autowrap off the cursor stays on the last column; on a display one
  // column wide, some (tmux) put it past the edge instead, where it writes
  // nothing until a CR or CUP brings it back.
  if (column <= lastColumn) {
    model.cursorColumn = column;
  } else if (model.visibleColumns == 1) {
    model.cursorKnown = false;
  }
  return column;
}

bool shownBlank() {
  const DisplayModel& model = presenter.model;
  const Cell* end = model.shown + presenter.memory->columns() * presenter.memory->rows();
  return model.shownValid &&
         std::all_of(model.shown, end, [](const Cell& cell) { return looksTheSame(cell, kBlank); });
}

// The display erased, and the model with it, each cell blank.
void eraseDisplay(Cell blank) {
  DisplayModel& model = presenter.model;
  // What the display shows is unknown: another program may have left it in
  // any state.
  bool unknown = !model.shownValid;
  if (model.cutOff) {
    outgoing.put(kAfterCutOff);
    model.cutOff = false;
  }
  if (unknown) {
    outgoing.put(kSaneState);
    model.pen = kNormalAttribute;
    model.penKnown = true;
  } else {
    setPen(kNormalAttribute);
    outgoing.put("\x1b[H");  // CUP home
  }
  outgoing.put(kEraseAll);
  fillCells(model.shown, presenter.memory->columns() * presenter.memory->rows(), blank);
  model.shownValid = true;
  model.cursorColumn = 0;
  model.cursorRow = 0;
  model.cursorKnown = true;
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
  if (!presenter.model.shownValid) eraseDisplay(kBlank);
  Rect area = unite(presenter.pending, presenter.memory->takeDamage());
  presenter.pending = {};
  DisplayModel& model = presenter.model;
  // Only what the display shows is drawn.
  area.right = std::min(area.right, model.visibleColumns);
  area.top = std::max(area.top, model.top);
  area.bottom = std::min(area.bottom, model.top + model.visibleRows);
  for (int row = area.top; row < area.bottom; ++row) {
    const Cell* now = presenter.memory->rowStart(row);
    Cell* was = model.shownRow(row);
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
  DisplayModel& model = presenter.model;
  std::copy_n(model.shown + columns, columns * (rows - 1), model.shown);
  fillCells(model.shownRow(rows - 1), columns, kBlank);
  presenter.pending = presenter.memory->whole();  // what is shown moved
}

void draw(Position cursor) {
  DisplayModel& model = presenter.model;
  drawChanges();
  moveTo(std::min<int>(cursor.column, model.visibleColumns - 1), cursor.row - model.top);
  if (model.autowrapOff) {
    outgoing.put(kAutowrapOn);  // the display is sane between updates
    model.autowrapOff = false;
  }
  setPen(kNormalAttribute);
  send();
}

// The display's size; screen memory keeps its own, and the display shows
// what fits of it.
void measureDisplay() {
  DisplayModel& model = presenter.model;
  const Screen& memory = *presenter.memory;
  std::uint16_t columns = memory.columns();
  std::uint16_t rows = memory.rows();
  bool known = host::displaySink.size(columns, rows);
  model.visibleColumns = std::min<int>(columns, memory.columns());
  model.visibleRows = std::min<int>(rows, memory.rows());
  model.top = 0;
  model.scrollsWithScreen = !known || rows == memory.rows();
}

// The display's top rows, unless the cursor's row would then be hidden.
int topFor(int cursorRow) {
  int rows = presenter.model.visibleRows;
  return cursorRow >= rows ? cursorRow - rows + 1 : 0;
}

void attach(Screen& screen) {
  presenter.memory = &screen;
  presenter.pending = {};
  DisplayModel& model = presenter.model;
  model.columns = screen.columns();
  model.autowrapOff = false;
  model.cutOff = false;
  model.glyphs = glyphsFor(charsetNamed(host::displaySink.codeset())).data();
  presenter.attached = host::displaySink.attached();
  forget();
  measureDisplay();
}

// Any other update, and what was asked for it. Out of line, so that the
// straight update's way is not laid out around the general diff's: the
// budget of instructions a statement write.
[[gnu::noinline]] void drawAsked(Position cursor, std::uint8_t requests) {
  DisplayModel& model = presenter.model;
  if (requests & host::kResize) {
    measureDisplay();
    forget();
  }
  // Others drew on the display meanwhile, or it was taken back from them.
  if (requests & host::kRepaint) forget();
  int top = topFor(cursor.row);
  if (top != model.top) {
    model.top = top;
    forget();  // every row the display shows is another one now
  }
  draw(cursor);
}

void update(Position cursor) {
  presenter.cursor = cursor;
  if (!presenter.attached) return;
  DisplayModel& model = presenter.model;
  // An update the display refused, or took only in part, is drawn again at
  // once, whole, as things stand then (a run stopped by its write from the
  // background is in the foreground now): there may be no other to come.
  for (int attempt = 0; attempt < 2; ++attempt) {
    std::uint8_t requests = host::displaySink.takeRequests();
    if (requests & host::kAway) {
      // Another job's terminal: nothing of the run's reaches it, and once it
      // is the run's again, what it shows is unknown.
      outgoing.discard();
      model.autowrapOff = false;
      forget();
      return;
    }
    // What nearly every statement makes, first and straight, for the budget of
    // instructions a statement write: nothing asked, nothing else pending.
    if (requests == 0 && presenter.pending.empty() && topFor(cursor.row) == model.top &&
        drawStraight(model, *presenter.memory, cursor, outgoing)) {
      send();
    } else {
      drawAsked(cursor, requests);
    }
    if (!model.cutOff) return;
  }
}

bool beforeScrollUp(Rect window, std::uint8_t lines, std::uint8_t attribute) {
  if (!presenter.attached) return false;
  Screen& memory = *presenter.memory;
  bool wholeScreen = window.left == 0 && window.top == 0 && window.right == memory.columns() &&
                     window.bottom == memory.rows();
  if (!wholeScreen) return false;  // the next update draws what changed
  // One line is scrolled by the display even on a screen of one row, where it
  // blanks the screen too: the line still reaches the scrollback.
  if (lines == 1 && presenter.model.scrollsWithScreen) {
    scrollDisplay();
    return false;
  }
  // Erasing pays only when the blanks are the defaults and the display
  // shows something else; blanks in colour are drawn as spaces anyway.
  bool defaultBlanks = (attribute & ~kBlinkBit) == kNormalAttribute;
  if ((lines != 0 && lines < memory.rows()) || !defaultBlanks || shownBlank()) return false;
  // The erase makes the whole screen what the scroll leaves, blanks in that
  // attribute: no cell of it need be compared again, for the budget of
  // instructions a run.
  eraseDisplay({' ', attribute});
  presenter.pending = {};
  return true;
}

void bell() {
  if (presenter.attached) outgoing.put("\a");  // BEL
}

// Every update showed all there was.
void finish(Position) {}

}  // namespace

constexpr Display kTerminalDisplay = {attach, update, beforeScrollUp, bell, finish, update};

}  // namespace display
