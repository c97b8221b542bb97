// How the Windows host's failures read in the PC's terms.
#pragma once

#include <cstdint>

#include "host/host.h"

namespace host::windows {

// The one table of Windows error (GetLastError's number) -> code.
Failure failureFor(std::uint32_t error);

}  // namespace host::windows
