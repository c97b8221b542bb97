// The one loop that writes a whole buffer to a handle, for every writer of
// the host: the files, the standard output, the console.
#pragma once

#include <cstddef>
#include <cstdint>

#include "host/host.h"

namespace host::windows {

struct Written {
  std::size_t count;
  Failure failure;  // kSuccess when all went
};

enum class InterruptKey : std::uint8_t {
  endsTheWrite,  // a file service: the key, pending or arriving, stops it
  waits,         // the message and the display: they go out whole regardless
};

// handle: a HANDLE, kept out of this header so that its users need no <windows.h>.
Written writeAll(void* handle, const std::uint8_t* bytes, std::size_t count, InterruptKey key);

}  // namespace host::windows
