// What the signal handlers (hooks.cpp) tell the rest of the POSIX host.
#pragma once

#include <signal.h>

namespace host::posix {

// The interrupt key came, and nobody took it yet: the one flag its handler
// sets, read inline, since every file service asks before it starts.
extern volatile sig_atomic_t interruptKeyCame;
inline bool interruptKeyPending() {
  return interruptKeyCame != 0;
}

// An update is on its way to the terminal: an ending signal that cuts it off
// makes the terminal sane again. Plain calls rather than an object with a
// destructor, which would bring in the exception runtime (an allocation at
// every start) for nothing.
void markUpdate(bool underWay);
// While a line is typed for the program to read, the terminal echoes it.
void echoWhileTyping(bool typing);

}  // namespace host::posix
