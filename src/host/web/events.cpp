#include "host/web/events.h"

#include "host/display_sink.h"
#include "host/web/display_sink.h"
#include "host/web/hooks.h"
#include "host/web/page.h"

namespace host::web {

namespace {

// The longest a run holds the page's only thread: Ctrl-C must reach it.
constexpr double kLongestHoldMilliseconds = 50;

struct Pacing {
  double lastYield;
};

Pacing pacing;

void handle(std::uint8_t events) {
  if (events & kResized) askDisplayFor(kResize);
  if (events & kInterruptKeyPressed) pressInterruptKey();
}

}  // namespace

void letPageRunIfDue() {
  if (now() - pacing.lastYield < kLongestHoldMilliseconds) return;
  yieldToPage();
  pacing.lastYield = now();
  handle(takePageEvents());
}

Outcome readTypedLine(std::uint8_t* bytes, std::uint16_t count) {
  int got = readLineFromPage(bytes, count);
  pacing.lastYield = now();
  handle(takePageEvents());
  // The widget echoed the line where the display's cursor stood.
  askDisplayFor(kRepaint);
  if (got < 0) return {0, Failure::interrupted};
  return {static_cast<std::uint32_t>(got), Failure::none};
}

}  // namespace host::web
