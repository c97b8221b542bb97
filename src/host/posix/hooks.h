// What the POSIX host's signal handlers (hooks.cpp) offer the rest of it.
#pragma once

namespace host::posix {

// A running job that fg brings to the foreground gets no SIGCONT: it finds
// out at its next update, where this takes the terminal's settings if so.
// Whether it did: the display then shows what others drew there.
bool takeTerminalBack();
// A run that waits in the background asks, until it is in the foreground
// again: each time its wait ends, and takeTerminalBack then takes the
// terminal. Only a run that wants the settings and has not got them asks.
void askForTheForeground();

}  // namespace host::posix
