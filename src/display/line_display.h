// The line display: screen memory on a terminal that cannot address the
// cursor, as a teletype would print it. Each line of text goes out once, in
// order, when the cursor leaves its row or the program ends, ended by CR LF:
// no escape sequence, no clear, no colour.
#pragma once

#include "display/display.h"

namespace display {

extern const Display kLineDisplay;

}  // namespace display
