// Typed lines from the console's input.
#pragma once

#include <cstdint>

#include "host/files.h"

namespace host::windows {

// A typed line from the console's input: host::files.readTypedLine.
Outcome readTypedLine(File file, std::uint8_t* bytes, std::uint16_t count);

}  // namespace host::windows
