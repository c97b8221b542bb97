// The update nearly every statement makes, sent without a diff: cells written
// along one row from the display's cursor, in the pen it holds, the cursor
// left after them or at the start of the next row.
#pragma once

#include "display/display_model.h"
#include "display/screen.h"
#include "display/update.h"

namespace display {

// Puts into update what the general diff would send for such a change, the
// cells' glyphs and CR LF, without comparing the rest or pricing a move, and
// takes screen memory's damage: whether it was such a change. If not,
// nothing was touched, and the general diff draws it.
bool drawStraight(DisplayModel& model, Screen& memory, Position cursor, Update& update);

}  // namespace display
