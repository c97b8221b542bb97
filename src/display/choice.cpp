#include "display/choice.h"

#include "display/line_display.h"
#include "display/terminal_display.h"

namespace display {

namespace {

// Shells in an editor's buffer, CI logs, serial consoles and printing
// terminals name these; a name the database gives cursor addressing to, or
// a name it lacks, gets the terminal display, as every terminal in use
// takes ECMA-48.
constexpr std::string_view kTeletypes[] = {"dumb",     "unknown", "emacs",
                                           "glasstty", "lpr",     "printer"};

}  // namespace

const Display& displayFor(std::string_view terminalType) {
  for (std::string_view teletype : kTeletypes) {
    if (terminalType == teletype) return kLineDisplay;
  }
  return kTerminalDisplay;
}

}  // namespace display
