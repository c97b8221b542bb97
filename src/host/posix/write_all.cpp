#include "host/posix/write_all.h"

#include <unistd.h>

#include <cerrno>

namespace host::posix {

Written writeAll(int fd, const std::uint8_t* bytes, std::size_t count, OnSignal onSignal) {
  std::size_t done = 0;
  while (done < count) {
    ssize_t put = ::write(fd, bytes + done, count - done);
    if (put < 0 && errno == EINTR && onSignal == OnSignal::goesOn) continue;
    if (put < 0) return {done, errno};
    if (put == 0) return {done, EIO};  // a descriptor that takes nothing would hold us forever
    done += static_cast<std::size_t>(put);
  }
  return {done, 0};
}

}  // namespace host::posix
