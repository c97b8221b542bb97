// What a test replaces of the POSIX host besides host/testing.h's.
#pragma once

namespace host::posix::testing {

// fd stands for /dev/tty (a pseudo-terminal's end); -1: no terminal at all.
void useTerminal(int fd);

}  // namespace host::posix::testing
