#include "host/keyboard.h"

#include <termios.h>

#include "host/posix/foreground.h"
#include "host/posix/terminal.h"

namespace host {

// Not from the background: the keys waiting there are another job's.
void emptyKeyboard() {
  if (posix::terminalFd() >= 0 && !posix::inTheBackground()) tcflush(posix::terminalFd(), TCIFLUSH);
}

bool keyboardFile(File& keyboard) {
  keyboard = posix::terminalFd();
  return posix::terminalFd() >= 0;
}

}  // namespace host
