// The user's terminal, /dev/tty, as a device: opened once, asked its size,
// written whole. Without a controlling terminal it is quietly absent.
#pragma once

#include <cstddef>
#include <cstdint>

namespace host::posix {

void openTerminal();
// The terminal's descriptor, or -1.
int terminalFd();
bool inForeground();

}  // namespace host::posix
