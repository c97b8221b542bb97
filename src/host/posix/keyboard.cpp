#include "host/keyboard.h"

#include <termios.h>

#include "host/posix/files.h"
#include "host/posix/foreground.h"
#include "host/posix/terminal.h"

namespace host {

// Not from the background: the keys waiting there are another job's.
void emptyKeyboard() {
  if (posix::terminalFd() >= 0 && !posix::inTheBackground()) tcflush(posix::terminalFd(), TCIFLUSH);
}

Outcome readKeyboardLine(std::uint8_t* bytes, std::uint16_t count) {
  if (posix::terminalFd() < 0) return {0, Failure::none};
  return posix::readTypedLine(posix::terminalFd(), bytes, count);
}

}  // namespace host
