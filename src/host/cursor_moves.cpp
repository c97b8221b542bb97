#include "host/cursor_moves.h"

#include <cstdlib>

namespace host {

namespace {

constexpr int kNever = 1 << 20;  // the cost of a way that cannot be taken
// Rewriting more cells than this never beats CUF.
constexpr int kLongestRewrite = 6;

struct Priced {
  Along along;
  int cost;
};

// Rewriting cells the display shows is often shorter than a cursor sequence;
// only cells in the pen already in force are worth it.
int rewriteCost(const DisplayModel& display, int row, int from, int to) {
  if (!display.penKnown || to - from > kLongestRewrite) return kNever;
  int cost = 0;
  const Cell* cells = display.shownOnDisplayRow(row);
  for (int column = from; column < to; ++column) {
    if ((cells[column].attribute & ~kBlinkBit) != display.pen) return kNever;
    cost += display.glyphs[cells[column].character].length;
  }
  return cost;
}

Priced cheaper(Priced a, Priced b) {
  return b.cost < a.cost ? b : a;
}

Priced alongRow(const DisplayModel& display, int row, int from, int to) {
  if (from == to) return {Along::stay, 0};
  if (to == 0) return {Along::carriageReturn, 1};
  if (to > from) {
    return cheaper({Along::rewrite, rewriteCost(display, row, from, to)},
                   {Along::forward, sequenceCost(to - from)});
  }
  int count = from - to;
  Priced back = cheaper({Along::backspaces, count}, {Along::backward, sequenceCost(count)});
  Priced viaReturn = cheaper({Along::returnThenRewrite, 1 + rewriteCost(display, row, 0, to)},
                             {Along::returnThenForward, 1 + sequenceCost(to)});
  return cheaper(back, viaReturn);
}

void emitAlong(Update& update, const DisplayModel& display, Along along, int row, int from,
               int to) {
  auto rewrite = [&](int first) {
    const Cell* cells = display.shownOnDisplayRow(row);
    for (int column = first; column < to; ++column) {
      const Glyph& glyph = display.glyphs[cells[column].character];
      update.put(glyph.bytes, glyph.length);
    }
  };
  switch (along) {
    case Along::stay:
      break;
    case Along::carriageReturn:
      update.put("\r");
      break;
    case Along::rewrite:
      rewrite(from);
      break;
    case Along::forward:
      putSequence(update, to - from, 'C');  // CUF: cursor forward
      break;
    case Along::backspaces:
      for (int i = to; i < from; ++i) update.put("\b");
      break;
    case Along::backward:
      putSequence(update, from - to, 'D');  // CUB: cursor backward
      break;
    case Along::returnThenRewrite:
      update.put("\r");
      rewrite(0);
      break;
    case Along::returnThenForward:
      update.put("\r");
      putSequence(update, to, 'C');  // CUF: cursor forward
      break;
  }
}

}  // namespace

Move cheapestMove(const DisplayModel& display, int column, int row) {
  if (display.cursorKnown && display.cursorColumn == column && display.cursorRow == row) {
    return {Move::Way::stay, Along::stay, 0};
  }
  if (display.cursorKnown) {
    // The two moves of almost every update, which nothing beats, without
    // pricing the others (some 9,000 instructions a run): the start of the
    // next row, CR LF; and a few cells on along the row, over cells shown in
    // the pen in force, drawn again at a byte each (CUF and CUP take three
    // bytes at least).
    if (row == display.cursorRow + 1 && column == 0) return {Move::Way::nextLine, Along::stay, 2};
    int ahead = column - display.cursorColumn;
    if (row == display.cursorRow && ahead > 0 && ahead <= 3 &&
        rewriteCost(display, row, display.cursorColumn, column) == ahead) {
      return {Move::Way::alongRow, Along::rewrite, ahead};
    }
  }
  Move best = {Move::Way::absolute, Along::stay, positionCost(column, row)};
  if (!display.cursorKnown) return best;
  auto consider = [&](Move::Way way, Priced along, int extra) {
    if (along.cost + extra < best.cost) best = {way, along.along, along.cost + extra};
  };
  int rows = row - display.cursorRow;
  if (rows == 0) {
    consider(Move::Way::alongRow, alongRow(display, row, display.cursorColumn, column), 0);
    return best;
  }
  if (rows == 1) consider(Move::Way::nextLine, alongRow(display, row, 0, column), 2);
  consider(Move::Way::vertical, alongRow(display, row, display.cursorColumn, column),
           sequenceCost(std::abs(rows)));
  return best;
}

void emitMove(Update& update, DisplayModel& display, const Move& move, int column, int row) {
  switch (move.way) {
    case Move::Way::stay:
      break;
    case Move::Way::absolute:
      putPosition(update, column, row);
      break;
    case Move::Way::alongRow:
      emitAlong(update, display, move.along, row, display.cursorColumn, column);
      break;
    case Move::Way::nextLine:
      update.put("\r\n");  // never on the display's bottom row, so it never scrolls
      emitAlong(update, display, move.along, row, 0, column);
      break;
    case Move::Way::vertical: {
      int rows = row - display.cursorRow;
      putSequence(update, std::abs(rows), rows > 0 ? 'B' : 'A');  // CUD / CUU: cursor down / up
      emitAlong(update, display, move.along, row, display.cursorColumn, column);
      break;
    }
  }
  display.cursorColumn = column;
  display.cursorRow = row;
  display.cursorKnown = true;
}

}  // namespace host
