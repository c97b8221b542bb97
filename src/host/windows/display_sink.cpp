#include "host/display_sink.h"

#include "host/windows/console.h"

namespace host {

namespace windows {

namespace {

// The console needs no name: it takes the display's sequences.
std::string_view terminalType() {
  return {};
}

// The console's output code page is UTF-8 for the whole run.
std::string_view codeset() {
  return "UTF-8";
}

}  // namespace

}  // namespace windows

constexpr DisplaySink kSystemDisplaySink = {windows::consoleAttached, windows::terminalType,
                                            windows::codeset,         windows::consoleSize,
                                            windows::writeConsole,    windows::takeConsoleRequests};
DisplaySink displaySink = kSystemDisplaySink;

}  // namespace host
