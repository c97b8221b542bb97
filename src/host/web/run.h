// The run as the page lets it go on: the page's events reach the run only
// while it waits or yields, and are handled here.
#pragma once

#include <cstdint>

#include "host/host.h"

namespace host::web {

// The interrupt key came and the program has not taken it yet.
bool interruptKeyPending();
// The key's press as the hooks answer it.
void pressInterruptKey();

// Lets the browser run, when enough time went by since it last did, so that
// a key or a resize reaches a long read.
void letPageRunIfDue();
// A line typed into the terminal, as readKeyboardLine gives it.
Outcome readTypedLine(std::uint8_t* bytes, std::uint16_t capacity);

}  // namespace host::web
