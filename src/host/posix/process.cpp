#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include "host/host.h"
#include "host/posix/terminal.h"
#include "host/posix/write_all.h"
#include "host/seams.h"

namespace host {

void start() {
  // One call asks after all three standard streams: a closed one answers POLLNVAL.
  struct pollfd standard[3] = {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}};
  poll(standard, 3, 0);
  for (const struct pollfd& stream : standard) {
    // open() takes the lowest free number, which is this one.
    if (stream.revents & POLLNVAL) ::open("/dev/null", O_RDWR);
  }
  posix::openTerminal();
}

void writeStandardOutput(const std::uint8_t* bytes, std::size_t count) {
  if (toTestStandardOutput(bytes, count)) return;
  // SIGPIPE is ignored and SIGTTOU held from the hooks' start to the end, so
  // that the exit status that follows is never lost to a closed pipe or to a
  // background job's terminal.
  posix::writeAll(1, bytes, count, posix::InterruptKey::waits);
}

void exitProcess(std::uint8_t status) {
  testExit(status);
  _exit(status);
}

}  // namespace host
