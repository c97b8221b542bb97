// What the signal handlers (hooks.cpp) tell the rest of the POSIX host.
#pragma once

namespace host::posix {

// The interrupt key came, and nobody took it yet.
bool interruptKeyPending();

// An update is on its way to the terminal: an ending signal that cuts it off
// makes the terminal sane again. Plain calls rather than an object with a
// destructor, which would bring in the exception runtime (an allocation at
// every start) for nothing.
void markUpdate(bool underWay);
// While a line is typed for the program to read, the terminal echoes it.
void echoWhileTyping(bool typing);

}  // namespace host::posix
