/*
 * Keeps the terminal's one descriptor, its cached size and the state shared with signal handlers.
 * attachTerminal resets all of it; while the descriptor is negative, size and write calls return
 * false. Handlers post requests through askDisplayFor, and takeDisplayRequests collects them,
 * which is also how a resize reaches terminalSize.
 */
#include "host/posix/terminal.h"

#include <fcntl.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <atomic>
#include <csignal>

#include "host/display_sink.h"
#include "host/posix/write_all.h"

namespace host::posix {

namespace {

struct Terminal {
  int fd = -1;
  // The size, asked once and again only after a resize.
  bool sized;
  bool sizeKnown;
  struct winsize size;
  // Shared with the signal handlers.
  volatile sig_atomic_t updating;
  std::atomic<std::uint8_t> requests;
};

Terminal terminal;

}  // namespace

bool openTerminal() {
  constexpr int kFirstAboveStandard = 3;
  int fd = ::open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
  // open gives the lowest free number, so 3 or more proves that 0, 1 and 2 are all in use.
  bool standardOpen = fd >= kFirstAboveStandard;
  // Above the standard numbers, which belong to the DOS handle table.
  if (fd >= 0 && fd < kFirstAboveStandard) {
    // If this fails, moved is -1 and the run goes on without a terminal.
    int moved = fcntl(fd, F_DUPFD_CLOEXEC, kFirstAboveStandard);
    ::close(fd);
    fd = moved;
  }
  attachTerminal(fd);
  return standardOpen;
}

void attachTerminal(int fd) {
  terminal.fd = fd;
  terminal.sized = false;
  terminal.updating = 0;
  terminal.requests = 0;
}

int terminalFd() {
  return terminal.fd;
}

bool inForeground() {
  return terminal.fd >= 0 && tcgetpgrp(terminal.fd) == getpgrp();
}

bool terminalSize(std::uint16_t& columns, std::uint16_t& rows) {
  if (terminal.fd < 0) return false;
  if (!terminal.sized) {
    // Set before the answer is known, so a failed or zero size is not asked again either.
    terminal.sized = true;
    terminal.sizeKnown = ioctl(terminal.fd, TIOCGWINSZ, &terminal.size) == 0 &&
                         terminal.size.ws_col != 0 && terminal.size.ws_row != 0;
  }
  if (!terminal.sizeKnown) return false;
  columns = terminal.size.ws_col;
  rows = terminal.size.ws_row;
  return true;
}

bool writeTerminal(const std::uint8_t* bytes, std::size_t count, bool ends) {
  if (terminal.fd < 0) return false;
  terminal.updating = 1;
  bool whole = writeAll(terminal.fd, bytes, count, OnSignal::goesOn).error == 0;
  // An update may span several writes: the mark stays up until the last, and comes down even if
  // that one fails.
  if (ends) terminal.updating = 0;
  return whole;
}

bool updateUnderWay() {
  return terminal.updating != 0;
}

void askDisplayFor(std::uint8_t request) {
  terminal.requests.fetch_or(request, std::memory_order_relaxed);
}

bool displayAsked() {
  return terminal.requests.load(std::memory_order_relaxed) != 0;
}

std::uint8_t takeDisplayRequests() {
  // Read and cleared in one step, so a request from a handler is never lost in between.
  std::uint8_t taken = terminal.requests.exchange(0, std::memory_order_relaxed);
  if (taken & kResize) terminal.sized = false;
  return taken;
}

}  // namespace host::posix
