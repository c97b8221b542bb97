// How the Windows host's failures read in the host's terms.
#pragma once

#include <cstdint>

#include "host/files.h"

namespace host::windows {

// The one table of Windows error (GetLastError's number) -> failure.
Failure failureFor(std::uint32_t error);

}  // namespace host::windows
