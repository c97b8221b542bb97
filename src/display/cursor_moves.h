// The cheapest way for the display's cursor to reach a cell. A move is chosen
// by its price, which is what its emitter sends into a counter: the price
// and the bytes sent cannot disagree.
#pragma once

#include <cstdint>
#include <cstdlib>

#include "display/display_model.h"
#include "display/sequences.h"

namespace display {

// How to get along one row from a column to another.
enum class Along : std::uint8_t {
  stay,
  carriageReturn,     // CR, to column 0
  rewrite,            // the glyphs the display shows already, in the pen in force
  forward,            // CUF
  backspaces,         // BS, one a column
  backward,           // CUB
  returnThenRewrite,  // CR, then the row's first glyphs again
  returnThenForward,  // CR, then CUF
};

struct Move {
  enum class Way : std::uint8_t {
    stay,
    absolute,  // CUP
    alongRow,  // on the cursor's row
    nextLine,  // CR LF, then along the row below
    vertical,  // CUU or CUD, then along the row
  };
  Way way;
  Along along;
  int cost;  // in bytes
};

// In the display's cells.
Move cheapestMove(const DisplayModel& model, int column, int row);

namespace move_detail {

// The cells from..to of the display's row again, as the display shows them.
template <typename Sink>
void rewrite(Sink& sink, const DisplayModel& model, int row, int from, int to) {
  const Cell* cells = model.shownOnDisplayRow(row);
  for (int column = from; column < to; ++column) {
    const Glyph& glyph = model.glyphs[cells[column].character];
    sink.put(glyph.bytes, glyph.length);
  }
}

// Inline wherever it is priced, so that a price is the arithmetic of its
// bytes, not a call that formats them: the budget of instructions a run.
template <typename Sink>
[[gnu::always_inline]] inline void emitAlong(Sink& sink, const DisplayModel& model, Along along,
                                             int row, int from, int to) {
  switch (along) {
    case Along::stay:
      break;
    case Along::carriageReturn:
      sink.put("\r");
      break;
    case Along::rewrite:
      rewrite(sink, model, row, from, to);
      break;
    case Along::forward:
      putSequence(sink, to - from, 'C');  // CUF: cursor forward
      break;
    case Along::backspaces:
      for (int i = to; i < from; ++i) sink.put("\b");
      break;
    case Along::backward:
      putSequence(sink, from - to, 'D');  // CUB: cursor backward
      break;
    case Along::returnThenRewrite:
      sink.put("\r");
      rewrite(sink, model, row, 0, to);
      break;
    case Along::returnThenForward:
      sink.put("\r");
      putSequence(sink, to, 'C');  // CUF: cursor forward
      break;
  }
}

}  // namespace move_detail

// Sends the move from where the model has the cursor to (column, row); the
// model is left as it is.
template <typename Sink>
[[gnu::always_inline]] inline void emitMove(Sink& sink, const DisplayModel& model, Move::Way way,
                                            Along along, int column, int row) {
  using move_detail::emitAlong;
  switch (way) {
    case Move::Way::stay:
      break;
    case Move::Way::absolute:
      putPosition(sink, column, row);
      break;
    case Move::Way::alongRow:
      emitAlong(sink, model, along, row, model.cursorColumn, column);
      break;
    case Move::Way::nextLine:
      sink.put("\r\n");  // never on the display's bottom row, so it never scrolls
      emitAlong(sink, model, along, row, 0, column);
      break;
    case Move::Way::vertical: {
      int rows = row - model.cursorRow;
      putSequence(sink, std::abs(rows), rows > 0 ? 'B' : 'A');  // CUD / CUU: cursor down / up
      emitAlong(sink, model, along, row, model.cursorColumn, column);
      break;
    }
  }
}

}  // namespace display
