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

std::uint8_t takeRequests() {
  std::uint8_t requests = takeDisplayRequests();
  if (takeTerminalBack()) requests |= kRepaint;
  return requests;
}

}  // namespace

}  // namespace posix

constexpr DisplaySink kSystemDisplaySink = {posix::attached,      posix::terminalType,
                                            posix::localeCodeset, posix::terminalSize,
                                            posix::writeTerminal, posix::takeRequests};
DisplaySink displaySink = kSystemDisplaySink;

}  // namespace host
