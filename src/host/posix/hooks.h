// What the POSIX host's signal handlers (hooks.cpp) offer the rest of it.
#pragma once

namespace host::posix {

// A running job that fg brings to the foreground gets no SIGCONT: it finds
// out at its next update, where this takes the terminal's settings if so.
// Whether it did: the display then shows what others drew there.
bool takeTerminalBack();

}  // namespace host::posix
