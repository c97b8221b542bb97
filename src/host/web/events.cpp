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

void startPacing() {
  pacing.lastYield = now();
}

void letPageRunIfDue() {
  if (now() - pacing.lastYield < kLongestHoldMilliseconds) return;
  yieldToPage();
  resumeAfterPage();
}

void resumeAfterPage() {
  pacing.lastYield = now();
  handle(takePageEvents());
}

}  // namespace host::web
