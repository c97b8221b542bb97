#include "host/display_sink.h"

#include <cstdlib>

#include "host/posix/foreground.h"
#include "host/posix/locale.h"
#include "host/posix/terminal.h"

namespace host {

namespace posix {

namespace {

bool attached() {
  return terminalFd() >= 0;
}

std::string_view terminalType() {
  const char* type = std::getenv("TERM");
  return type == nullptr ? std::string_view() : std::string_view(type);
}

// Taken back, the terminal shows what others drew there, at the size it has
// now: a resize in the background signalled the shell, not the run. Another
// job's, it shows nothing of the run's, and what was asked waits.
std::uint8_t takeRequests() {
  switch (holdTerminal()) {
    case Hold::elsewhere:
      return kAway;
    case Hold::takenBack:
      askDisplayFor(kRepaint | kResize);
      break;
    case Hold::held:
    case Hold::stopsAtWrite:
      break;
  }
  return takeDisplayRequests();
}

// What the run writes while it is in the background reaches nothing; the
// display draws all anew once it is in the foreground.
bool write(const std::uint8_t* bytes, std::size_t count, bool ends) {
  if (inTheBackground()) {
    stopForOutput();
    return false;
  }
  return writeTerminal(bytes, count, ends);
}

}  // namespace

}  // namespace posix

constexpr DisplaySink kSystemDisplaySink = {posix::attached,      posix::terminalType,
                                            posix::localeCodeset, posix::terminalSize,
                                            posix::write,         posix::takeRequests};
DisplaySink displaySink = kSystemDisplaySink;

}  // namespace host
