#include "host/web/page.h"

#include <emscripten.h>

// Module.page is the page's side (page.js), set on the run's instance before
// its main starts.

// clang-format off
EM_JS(void, zd_page_write, (const std::uint8_t* bytes, std::size_t count), {
  // The widget parses later: it gets a copy.
  Module.page.write(HEAPU8.slice(bytes, bytes + count));
});

EM_JS(void, zd_page_size, (std::uint16_t* columns, std::uint16_t* rows), {
  const size = Module.page.size();
  HEAPU16[columns >> 1] = size.columns;
  HEAPU16[rows >> 1] = size.rows;
});

EM_JS(int, zd_page_events, (), {
  return Module.page.takeEvents();
});

// Listed in ASYNCIFY_IMPORTS: the run sleeps until the page's next task.
EM_JS(void, zd_page_yield, (), {
  return Asyncify.handleSleep(wakeUp => Module.page.afterEvents(wakeUp));
});

// Listed in ASYNCIFY_IMPORTS: the page hands over a key, at once when one
// waits.
EM_JS(int, zd_page_read_key, (int starts_line), {
  return Asyncify.handleSleep(wakeUp => Module.page.readKey(starts_line !== 0, wakeUp));
});

EM_JS(void, zd_page_line_taken, (), {
  Module.page.lineTaken();
});

EM_JS(void, zd_page_discard_keys, (), {
  Module.page.discardKeys();
});

EM_JS(int, zd_page_is_typed, (const char* name), {
  return Module.page.isTyped(UTF8ToString(name)) ? 1 : 0;
});

// The run ends here for good: the page has its status, and a throw through
// every frame of the run, which the module's callMain takes for the exit,
// leaves nothing to resume.
EM_JS(void, zd_page_end, (int status), {
  Module.page.ended(status);
  throw "unwind";
});
// clang-format on

namespace host::web {

void writeToTerminal(const std::uint8_t* bytes, std::size_t count) {
  zd_page_write(bytes, count);
}

void terminalSize(std::uint16_t& columns, std::uint16_t& rows) {
  zd_page_size(&columns, &rows);
}

std::uint8_t takePageEvents() {
  return static_cast<std::uint8_t>(zd_page_events());
}

void yieldToPage() {
  zd_page_yield();
}

double now() {
  return emscripten_get_now();
}

int readKeyFromPage(bool startsLine) {
  return zd_page_read_key(startsLine ? 1 : 0);
}

void lineTaken() {
  zd_page_line_taken();
}

void discardTypedKeys() {
  zd_page_discard_keys();
}

bool isTyped(const char* name) {
  return zd_page_is_typed(name) != 0;
}

void endRun(std::uint8_t status) {
  zd_page_end(status);
  __builtin_unreachable();
}

}  // namespace host::web
