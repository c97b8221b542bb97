// How the POSIX host's failures read in the PC's terms.
#pragma once

#include <cstdint>

#include "host/host.h"

namespace host::posix {

// EIO is a read fault during a read, a write fault during a write or a close.
enum class Transfer : std::uint8_t { none, reading, writing };

// The one table of host failure -> code.
Failure failureFor(int error, Transfer transfer);

// A typed line from a terminal, as readKeyboardLine gives it.
Outcome readTypedLine(int fd, std::uint8_t* bytes, std::uint16_t capacity);

}  // namespace host::posix
