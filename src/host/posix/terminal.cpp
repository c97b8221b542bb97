#include "host/posix/terminal.h"

#include <fcntl.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>

#include "host/display.h"
#include "host/host.h"
#include "host/posix/files.h"
#include "host/posix/signals.h"
#include "host/posix/testing.h"
#include "host/posix/write_all.h"
#include "host/seams.h"

namespace host {

namespace posix {

namespace {

struct Terminal {
  int fd = -1;
  // The size, asked once and again only after a resize.
  bool sized;
  bool sizeKnown;
  struct winsize size;
  // Each screen byte in the terminal's character set, which the locale names.
  const Glyph* glyphs;
};

Terminal terminal;

}  // namespace

void openTerminal() {
  terminal = {};
  terminal.glyphs = glyphsFor(terminalCharset()).data();
  terminal.fd = ::open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
  // Above the standard numbers, which belong to the DOS handle table.
  if (terminal.fd >= 0 && terminal.fd <= 2) {
    int moved = fcntl(terminal.fd, F_DUPFD_CLOEXEC, 3);
    ::close(terminal.fd);
    terminal.fd = moved;
  }
}

int terminalFd() {
  return testDisplay() ? -1 : terminal.fd;
}

bool inForeground() {
  return terminalFd() >= 0 && tcgetpgrp(terminal.fd) == getpgrp();
}

}  // namespace posix

using posix::terminal;

bool displayAttached() {
  const testing::FakeDisplay* fake = testDisplay();
  return fake ? fake->write != nullptr : terminal.fd >= 0;
}

bool displaySize(std::uint16_t& columns, std::uint16_t& rows) {
  if (const testing::FakeDisplay* fake = testDisplay())
    return testDisplaySize(*fake, columns, rows);
  if (terminal.fd < 0) return false;
  if (!terminal.sized) {
    terminal.sized = true;
    terminal.sizeKnown = ioctl(terminal.fd, TIOCGWINSZ, &terminal.size) == 0 &&
                         terminal.size.ws_col != 0 && terminal.size.ws_row != 0;
  }
  if (!terminal.sizeKnown) return false;
  columns = terminal.size.ws_col;
  rows = terminal.size.ws_row;
  return true;
}

void forgetDisplaySize() {
  terminal.sized = false;
}

bool writeDisplay(const std::uint8_t* bytes, std::size_t count) {
  if (const testing::FakeDisplay* fake = testDisplay())
    return writeTestDisplay(*fake, bytes, count);
  if (terminal.fd < 0) return false;
  posix::markUpdate(true);
  bool whole = posix::writeAll(terminal.fd, bytes, count, posix::InterruptKey::waits).error == 0;
  posix::markUpdate(false);
  return whole;
}

const Glyph* displayGlyphs() {
  const testing::FakeDisplay* fake = testDisplay();
  return fake ? testDisplayGlyphs(*fake) : terminal.glyphs;
}

void emptyKeyboard() {
  if (posix::terminalFd() >= 0) tcflush(terminal.fd, TCIFLUSH);
}

Outcome readKeyboardLine(std::uint8_t* bytes, std::uint16_t capacity) {
  if (posix::terminalFd() < 0) return {0, kSuccess};
  return posix::readTypedLine(terminal.fd, bytes, capacity);
}

void posix::testing::useTerminal(int fd) {
  host::testing::useDisplay(nullptr);
  terminal = {};
  terminal.fd = fd;
  terminal.glyphs = glyphsFor(Charset::kUtf8).data();
}

}  // namespace host
