// Typed lines from the console's input.
#pragma once

#include <cstdint>

#include "host/files.h"

namespace host::windows {

// A typed line, as host::files.readTyped gives it.
// input: a HANDLE, kept out of this header so that its users need no <windows.h>.
Outcome readTypedLine(void* input, std::uint8_t* bytes, std::uint16_t count);

}  // namespace host::windows
