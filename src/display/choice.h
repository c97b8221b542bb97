// Which display serves the user's terminal.
#pragma once

#include <string_view>

#include "display/display.h"

namespace display {

// The line display for a terminal that cannot address the cursor, which
// TERM names as one of the terminfo database's entries without cursor
// addressing (dumb, unknown, ...); the terminal display (ECMA-48) for any
// other name, and for none (a console, a page).
const Display& displayFor(std::string_view terminalType);

}  // namespace display
