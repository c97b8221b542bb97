// How the POSIX host's failures read in the host's terms.
#pragma once

#include <cstdint>

#include "host/files.h"

namespace host::posix {

// EIO is a read fault during a read, a write fault during a write or a close.
enum class Transfer : std::uint8_t { none, reading, writing };

// The one table of host failure -> failure.
Failure failureFor(int error, Transfer transfer);

// The one rule for a call that a signal interrupted (EINTR): the interrupt
// key's, or another signal's, after which the call is made again.
Failure interruptedCall();

}  // namespace host::posix
