/*
 * Discards or reads the input waiting at the terminal's descriptor, a negative one meaning no
 * terminal.
 */
#include "platform/keyboard.h"

#include <termios.h>
#include <unistd.h>

#include <cerrno>

#include "platform/process.h"
#include "platform/terminal.h"

namespace platform::keyboard {

void emptyBuffer() {
  if (terminal::fd() >= 0) tcflush(terminal::fd(), TCIFLUSH);
}

std::size_t readLine(std::uint8_t* bytes, std::size_t capacity) {
  for (;;) {
    enterPendingInterruptKey();
    if (terminal::fd() < 0) return 0;
    ssize_t got = ::read(terminal::fd(), bytes, capacity);
    if (got >= 0) return static_cast<std::size_t>(got);
    // Any other failure reads as the end of the input; after a signal the loop looks for the
    // interrupt key before reading again.
    if (errno != EINTR) return 0;
    serviceSignals();
  }
}

}  // namespace platform::keyboard
