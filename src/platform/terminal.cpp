#include "platform/terminal.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>

#include "platform/host.h"
#include "platform/signals.h"

namespace platform::terminal {

namespace {

int ttyFd = -1;
// The terminal's size, asked once for each terminal: the screen does not
// follow a resize during a run.
int sizedFd = -1;
bool sizeKnown;
struct winsize window;

// Written by the program's thread with the terminal signals held off, read by
// the handlers.
volatile sig_atomic_t wanted = 0;
volatile sig_atomic_t taken = 0;
volatile sig_atomic_t updating = 0;  // an update is on its way to the terminal
struct termios original;

bool inForeground() {
  return ttyFd >= 0 && tcgetpgrp(ttyFd) == getpgrp();
}

// Async-signal-safe: called from the handlers too.
void takeNow() {
  if (!wanted || taken || !inForeground()) return;
  struct termios settings;
  if (tcgetattr(ttyFd, &settings) != 0) return;
  original = settings;
  settings.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHOCTL);
  // The interrupt key must not throw away what was drawn; the keyboard buffer
  // is emptied on purpose when a break is acted on.
  settings.c_lflag |= NOFLSH;
  if (tcsetattr(ttyFd, TCSANOW, &settings) == 0) taken = 1;
}

void giveBackNow() {
  if (!taken) return;
  // SIGTTOU is blocked while the program runs, so this never stops the process.
  tcsetattr(ttyFd, TCSANOW, &original);
  taken = 0;
}

// A running job that fg brings to the foreground gets no SIGCONT: it finds
// out here, at its next update, and takes the terminal then.
bool broughtToForeground() {
  if (!wanted || taken) return false;
  signals::Shield shield;
  takeNow();
  return taken;
}

}  // namespace

void open() {
  ttyFd = ::open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
  // Above the standard numbers, which belong to the DOS handle table.
  if (ttyFd >= 0 && ttyFd <= 2) {
    int moved = fcntl(ttyFd, F_DUPFD_CLOEXEC, 3);
    ::close(ttyFd);
    ttyFd = moved;
  }
  sizedFd = -1;
}

void attach(int fd) {
  ttyFd = fd;
  sizedFd = -1;
}

int fd() {
  return ttyFd;
}

bool size(std::uint16_t& columns, std::uint16_t& rows) {
  if (ttyFd < 0) return false;
  if (sizedFd != ttyFd) {
    sizedFd = ttyFd;
    sizeKnown = ioctl(ttyFd, TIOCGWINSZ, &window) == 0 && window.ws_col != 0 && window.ws_row != 0;
  }
  if (!sizeKnown) return false;
  columns = window.ws_col;
  rows = window.ws_row;
  return true;
}

void take() {
  wanted = 1;
  takeNow();
}

void giveBack() {
  wanted = 0;
  giveBackNow();
}

void takeFromSignal() {
  takeNow();
}

void giveBackFromSignal() {
  if (updating && ttyFd >= 0) {
    // CAN ends a sequence cut off in the middle; then SGR 0 (default colours)
    // and DECAWM on (autowrap), as the terminal was before the update.
    static const char kSane[] = "\x18\x1b[0m\x1b[?7h";
    // Not waiting for a terminal that holds its output (Ctrl-S): the signal
    // must take effect now, not after a Ctrl-Q.
    int flags = fcntl(ttyFd, F_GETFL);
    if (flags >= 0) fcntl(ttyFd, F_SETFL, flags | O_NONBLOCK);
    ::write(ttyFd, kSane, sizeof kSane - 1);
    if (flags >= 0) fcntl(ttyFd, F_SETFL, flags);
  }
  giveBackNow();
}

bool writeUpdate(const std::uint8_t* bytes, std::size_t count) {
  if (ttyFd < 0) return false;
  // The shell wrote on the screen meanwhile: this update would land in the
  // wrong places, so it is refused, and the whole screen is drawn anew.
  if (broughtToForeground()) return false;
  updating = 1;
  std::size_t done = 0;
  while (done < count) {
    ssize_t put = host.write(ttyFd, bytes + done, count - done);
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0) break;
    done += static_cast<std::size_t>(put);
  }
  updating = 0;
  return done == count;
}

}  // namespace platform::terminal
