#include "host/process.h"

#include "host/web/events.h"
#include "host/web/page.h"

namespace host {

namespace web {

namespace {

// The standard output is the terminal.
bool writeStandardOutput(const std::uint8_t* bytes, std::size_t count) {
  writeToTerminal(bytes, count);
  return true;
}

void exitProcess(std::uint8_t status) {
  endRun(status);
}

}  // namespace

}  // namespace web

// A fresh instance of the module for each run: nothing to reopen. A short
// run draws its whole screen before the page has its thread back: one
// frame (the first frame's budget, bench/).
void start() {
  web::startPacing();
}

constexpr ProcessCalls kSystemProcess = {web::writeStandardOutput, web::exitProcess};
ProcessCalls process = kSystemProcess;

}  // namespace host
