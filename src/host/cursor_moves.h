// The cheapest way for the display's cursor to reach a cell, priced as a value
// apart from being sent: the presenter asks for the price, then emits the move.
#pragma once

#include <cstdint>

#include "host/display_model.h"
#include "host/sequences.h"

namespace host {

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
Move cheapestMove(const DisplayModel& display, int column, int row);
// Sends the move and leaves the model's cursor at (column, row).
void emitMove(Update& update, DisplayModel& display, const Move& move, int column, int row);

}  // namespace host
