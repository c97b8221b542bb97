#include "display/cursor_moves.h"

namespace display {

namespace {

// Rewriting more cells than this never beats CUF.
constexpr int kLongestRewrite = 6;

struct Priced {
  Along along;
  int cost;
};

// Rewriting cells the display shows is often shorter than a cursor sequence;
// only cells in the pen already in force are worth it.
bool rewritable(const DisplayModel& model, int row, int from, int to) {
  if (!model.penKnown || to - from > kLongestRewrite) return false;
  const Cell* cells = model.shownOnDisplayRow(row);
  for (int column = from; column < to; ++column) {
    if ((cells[column].attribute & ~kBlinkBit) != model.pen) return false;
  }
  return true;
}

// Inline with the way and the along known, so that a price is the
// arithmetic of its bytes: the budget of instructions a run.
[[gnu::always_inline]] inline Priced priced(const DisplayModel& model, Along along, int row,
                                            int from, int to) {
  Counter counter;
  move_detail::emitAlong(counter, model, along, row, from, to);
  return {along, counter.bytes};
}

Priced cheaper(Priced a, Priced b) {
  return b.cost < a.cost ? b : a;
}

Priced alongRow(const DisplayModel& model, int row, int from, int to) {
  if (from == to) return {Along::stay, 0};
  if (to == 0) return priced(model, Along::carriageReturn, row, from, to);
  if (to > from) {
    Priced forward = priced(model, Along::forward, row, from, to);
    if (!rewritable(model, row, from, to)) return forward;
    return cheaper(priced(model, Along::rewrite, row, from, to), forward);
  }
  Priced back = cheaper(priced(model, Along::backspaces, row, from, to),
                        priced(model, Along::backward, row, from, to));
  Priced viaReturn = priced(model, Along::returnThenForward, row, from, to);
  if (rewritable(model, row, 0, to)) {
    viaReturn = cheaper(priced(model, Along::returnThenRewrite, row, from, to), viaReturn);
  }
  return cheaper(back, viaReturn);
}

[[gnu::always_inline]] inline Move move(const DisplayModel& model, Move::Way way, Along along,
                                        int column, int row) {
  Counter counter;
  emitMove(counter, model, way, along, column, row);
  return {way, along, counter.bytes};
}

}  // namespace

Move cheapestMove(const DisplayModel& model, int column, int row) {
  if (model.cursorKnown && model.cursorColumn == column && model.cursorRow == row) {
    return {Move::Way::stay, Along::stay, 0};
  }
  if (model.cursorKnown) {
    // The two moves of almost every update, which nothing beats, without
    // pricing the others: the start of the next row, CR LF; and a few cells
    // on along the row, over cells shown in the pen in force, drawn again
    // at a byte each (CUF and CUP take three bytes at least).
    if (row == model.cursorRow + 1 && column == 0) {
      return move(model, Move::Way::nextLine, Along::stay, column, row);
    }
    int ahead = column - model.cursorColumn;
    if (row == model.cursorRow && ahead > 0 && ahead <= 3 &&
        rewritable(model, row, model.cursorColumn, column)) {
      Move rewrite = move(model, Move::Way::alongRow, Along::rewrite, column, row);
      if (rewrite.cost == ahead) return rewrite;
    }
  }
  Move best = move(model, Move::Way::absolute, Along::stay, column, row);
  if (!model.cursorKnown) return best;
  auto consider = [&](Move::Way way, Priced along) {
    Move candidate = move(model, way, along.along, column, row);
    if (candidate.cost < best.cost) best = candidate;
  };
  int rows = row - model.cursorRow;
  if (rows == 0) {
    consider(Move::Way::alongRow, alongRow(model, row, model.cursorColumn, column));
    return best;
  }
  if (rows == 1) consider(Move::Way::nextLine, alongRow(model, row, 0, column));
  consider(Move::Way::vertical, alongRow(model, row, model.cursorColumn, column));
  return best;
}

}  // namespace display
