#include "host/display.h"
#include "host/failures.h"
#include "host/web/page.h"
#include "host/web/run.h"

namespace host::web {

namespace {

// The longest a run holds the page's only thread: Ctrl-C must reach it.
constexpr double kLongestHoldMilliseconds = 50;

struct Pacing {
  double lastYield;
};

Pacing pacing;

void handle(std::uint8_t events) {
  if (events & kResized) {
    forgetDisplaySize();
    requestResize();
  }
  if (events & kInterruptKeyPressed) pressInterruptKey();
}

}  // namespace

void letPageRunIfDue() {
  double time = now();
  if (time - pacing.lastYield < kLongestHoldMilliseconds) return;
  yieldToPage();
  pacing.lastYield = now();
  handle(takePageEvents());
}

Outcome readTypedLine(std::uint8_t* bytes, std::uint16_t capacity) {
  if (interruptKeyPending()) return {0, kInterrupted};
  int got = readLineFromPage(bytes, capacity);
  pacing.lastYield = now();
  handle(takePageEvents());
  // The widget echoed the line where the display's cursor stood.
  requestRepaint();
  if (got < 0) {
    pressInterruptKey();
    return {0, kInterrupted};
  }
  return {static_cast<std::uint32_t>(got), kSuccess};
}

}  // namespace host::web
