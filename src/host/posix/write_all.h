// The one loop that writes a whole buffer to a descriptor, for every writer
// of the host: the files, the standard output, the display.
#pragma once

#include <cstddef>
#include <cstdint>

namespace host::posix {

struct Written {
  std::size_t count;
  int error;  // 0 when all went
};

enum class OnSignal : std::uint8_t {
  ends,    // a file service: a write that a signal interrupted ends with EINTR
  goesOn,  // the message and the display: they go out whole regardless
};

// A partial write goes on with the rest.
Written writeAll(int fd, const std::uint8_t* bytes, std::size_t count, OnSignal onSignal);

}  // namespace host::posix
