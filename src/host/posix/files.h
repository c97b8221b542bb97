// The POSIX host's files as the keyboard reads them too.
#pragma once

#include <cstdint>

#include "host/files.h"

namespace host::posix {

// A typed line from a terminal, as host::files.readTyped gives it.
Outcome readTypedLine(int fd, std::uint8_t* bytes, std::uint16_t count);

}  // namespace host::posix
