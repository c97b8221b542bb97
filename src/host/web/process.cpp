#include "host/host.h"
#include "host/seams.h"
#include "host/web/page.h"

namespace host {

// A fresh instance of the module for each run: nothing to reopen.
void start() {}

// The standard output is the terminal.
void writeStandardOutput(const std::uint8_t* bytes, std::size_t count) {
  if (toTestStandardOutput(bytes, count)) return;
  web::writeToTerminal(bytes, count);
}

void exitProcess(std::uint8_t status) {
  testExit(status);
  web::endRun(status);
}

}  // namespace host
