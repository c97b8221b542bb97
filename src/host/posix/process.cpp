#include "host/process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include "host/posix/terminal.h"
#include "host/posix/write_all.h"

namespace host {

namespace posix {

namespace {

// Whether the descriptor is closed. One poll asks after all three standard
// streams where a closed one is known to answer POLLNVAL (the budget of
// system calls counts it); fcntl elsewhere, which every system answers.
void reopenClosedStandardStreams() {
#ifdef __linux__
  struct pollfd standard[3] = {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}};
  poll(standard, 3, 0);
  for (const struct pollfd& stream : standard) {
    // open() takes the lowest free number, which is this one.
    if (stream.revents & POLLNVAL) ::open("/dev/null", O_RDWR);
  }
#else
  for (int fd = 0; fd <= 2; ++fd) {
    if (fcntl(fd, F_GETFD) < 0) ::open("/dev/null", O_RDWR);
  }
#endif
}

bool writeStandardOutput(const std::uint8_t* bytes, std::size_t count) {
  // SIGPIPE is ignored and SIGTTOU held from the hooks' start to the end, and
  // SIGXFSZ is ignored here, so that the exit status that follows is never
  // lost to a closed pipe, to a file-size limit (with a core left) or to a
  // background job's terminal: the write just fails.
  struct sigaction ignore = {};
  ignore.sa_handler = SIG_IGN;
  sigaction(SIGXFSZ, &ignore, nullptr);
  return writeAll(1, bytes, count, OnSignal::goesOn).error == 0;
}

void exitProcess(std::uint8_t status) {
  _exit(status);
}

}  // namespace

}  // namespace posix

void start() {
  // Asked only where it can matter: the budget of system calls a run.
  if (!posix::openTerminal()) posix::reopenClosedStandardStreams();
}

constexpr ProcessCalls kSystemProcess = {posix::writeStandardOutput, posix::exitProcess};
ProcessCalls process = kSystemProcess;

}  // namespace host
