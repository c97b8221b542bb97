/*
 * Opens a pseudo-terminal pair, attaches the slave side to the POSIX host as its terminal and
 * keeps the master side for typing. The constructor also puts the system display sink in force,
 * and the destructor puts back the one without a display.
 */
#include "pseudo_terminal.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <stdlib.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include "host/display_sink.h"
#include "host/posix/terminal.h"
#include "no_display.h"
#include "program_fixture.h"

namespace zdtest {

PseudoTerminal::PseudoTerminal(int columns, int rows, bool raw) {
  // O_NOCTTY keeps the pair from becoming the test process's controlling terminal.
  master_ = posix_openpt(O_RDWR | O_NOCTTY);
  EXPECT_GE(master_, 0);
  EXPECT_EQ(grantpt(master_), 0);
  EXPECT_EQ(unlockpt(master_), 0);
  slave_ = open(ptsname(master_), O_RDWR | O_NOCTTY);
  EXPECT_GE(slave_, 0);
  struct winsize size = {};
  size.ws_col = static_cast<unsigned short>(columns);
  size.ws_row = static_cast<unsigned short>(rows);
  EXPECT_EQ(ioctl(slave_, TIOCSWINSZ, &size), 0);
  if (raw) {
    struct termios settings;
    EXPECT_EQ(tcgetattr(slave_, &settings), 0);
    // Raw mode hands over each key at once, without waiting for Enter.
    cfmakeraw(&settings);
    EXPECT_EQ(tcsetattr(slave_, TCSANOW, &settings), 0);
  }
  host::posix::attachTerminal(slave_);
  host::displaySink = host::kSystemDisplaySink;
  // The screen's glyphs as they are sent, whatever the test's own locale.
  host::displaySink.codeset = [] { return std::string_view("UTF-8"); };
}

PseudoTerminal::~PseudoTerminal() {
  // Detached first, so the host does not hold a closed descriptor.
  host::posix::attachTerminal(-1);
  host::displaySink = kNoDisplay;
  close(slave_);
  close(master_);
}

void PseudoTerminal::type(const std::string& keys) {
  EXPECT_EQ(write(master_, keys.data(), keys.size()), static_cast<ssize_t>(keys.size()));
}

std::string PseudoTerminal::programSideName() const {
  return ptsname(master_);
}

bool PseudoTerminal::keysWaiting(int milliseconds) {
  struct pollfd waiting = {slave_, POLLIN, 0};
  // A timeout gives 0 and an error -1, so both count as no keys.
  return poll(&waiting, 1, milliseconds) == 1;
}

}  // namespace zdtest
