// The run as the page lets it go on: the page's events reach the run only
// while it waits or yields, and are handled here.
#pragma once

#include <cstdint>

#include "host/files.h"

namespace host::web {

// Lets the browser run, when enough time went by since it last did, so that
// a key or a resize reaches a long read.
void letPageRunIfDue();
// A line typed into the terminal, as host::files.readTyped gives it.
Outcome readTypedLine(std::uint8_t* bytes, std::uint16_t count);

}  // namespace host::web
