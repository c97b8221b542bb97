// The page's terminal widget as the display.
#include "host/display_sink.h"

#include "host/web/display_sink.h"
#include "host/web/page.h"

namespace host {

namespace web {

namespace {

struct Widget {
  std::uint8_t requests;
};

Widget widget;

// The page is its terminal.
bool attached() {
  return true;
}

// xterm.js takes what xterm takes.
std::string_view terminalType() {
  return "xterm";
}

std::string_view codeset() {
  return "UTF-8";
}

// Asked anew each time: the page's events change it only while the run yields.
bool size(std::uint16_t& columns, std::uint16_t& rows) {
  terminalSize(columns, rows);
  return true;
}

bool write(const std::uint8_t* bytes, std::size_t count, bool) {
  writeToTerminal(bytes, count);
  return true;
}

std::uint8_t takeRequests() {
  std::uint8_t requests = widget.requests;
  widget.requests = 0;
  return requests;
}

}  // namespace

void askDisplayFor(std::uint8_t requests) {
  widget.requests |= requests;
}

}  // namespace web

constexpr DisplaySink kSystemDisplaySink = {web::attached, web::terminalType, web::codeset,
                                            web::size,     web::write,        web::takeRequests};
DisplaySink displaySink = kSystemDisplaySink;

}  // namespace host
