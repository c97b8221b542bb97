// The terminal display: screen memory on a terminal that takes ECMA-48, only
// the cells that changed, the cheapest cursor moves, colours only where they
// change, one write an update.
#pragma once

#include "display/display.h"

namespace display {

extern const Display kTerminalDisplay;

}  // namespace display
