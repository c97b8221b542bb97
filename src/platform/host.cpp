/*
 * Fills the replaceable call table from a constant one that keeps the real calls.
 */
#include "platform/host.h"

#include <fcntl.h>
#include <unistd.h>

namespace platform {

namespace {
// ::open is variadic, so its address does not fit the table's three-argument pointer.
int hostOpen(const char* path, int flags, mode_t mode) {
  return ::open(path, flags, mode);
}
}  // namespace

const HostCalls kRealHost = {hostOpen, ::read,  ::write,     ::close,
                             ::lseek,  ::fstat, ::ftruncate, ::_exit};

HostCalls host = kRealHost;

}  // namespace platform
