#include "host/display_sink.h"

#include <cstdlib>

#include "host/posix/hooks.h"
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
// now: a resize in the background signalled the shell, not the run.
std::uint8_t takeRequests() {
  if (takeTerminalBack()) askDisplayFor(kRepaint | kResize);
  return takeDisplayRequests();
}

}  // namespace

}  // namespace posix

constexpr DisplaySink kSystemDisplaySink = {posix::attached,      posix::terminalType,
                                            posix::localeCodeset, posix::terminalSize,
                                            posix::writeTerminal, posix::takeRequests};
DisplaySink displaySink = kSystemDisplaySink;

}  // namespace host
