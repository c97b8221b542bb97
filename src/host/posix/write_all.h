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

enum class InterruptKey : std::uint8_t {
  endsTheWrite,  // a file service: the key, pending or arriving, stops it
  waits,         // the message and the display: they go out whole regardless
};

// A partial write goes on with the rest; a write that a signal interrupted is
// made again, unless the interrupt key ends it (error EINTR then).
Written writeAll(int fd, const std::uint8_t* bytes, std::size_t count, InterruptKey key);

}  // namespace host::posix
