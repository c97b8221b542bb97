// The one loop that writes a whole buffer to a handle, for every writer of
// the host: the files, the standard output, the console.
#pragma once

#include <cstddef>
#include <cstdint>

#include "host/files.h"

namespace host::windows {

struct Written {
  std::size_t count;
  Failure failure;  // none when all went
};

// handle: a HANDLE, kept out of this header so that its users need no <windows.h>.
Written writeAll(void* handle, const std::uint8_t* bytes, std::size_t count);

}  // namespace host::windows
