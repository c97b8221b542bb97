#include "options.h"

#include <cstdint>
#include <initializer_list>
#include <string_view>

#include "pc/process.h"

// The build passes the project's version.
#ifndef ZERODIAG_VERSION
#error "ZERODIAG_VERSION must be defined"
#endif

namespace zerodiag {

namespace {

// What differs by host: Windows' own programs answer /? with their usage, and
// there the manual is the text beside the program, not a manual page.
struct HostHelp {
  std::string_view usage;
  std::string_view helpSwitch;  // empty: none but --help
  std::string_view switchLine;
  std::string_view manual;
};
#ifdef _WIN32
constexpr HostHelp kHostHelp = {"Usage: zerodiag [--help | /? | --version]\n", "/?",
                                "  /?         the same as --help\n",
                                "The manual: MANUAL.txt, beside zerodiag.exe\n"};
#else
constexpr HostHelp kHostHelp = {"Usage: zerodiag [--help | --version]\n", "", "",
                                "The manual: man zerodiag\n"};
#endif

constexpr std::string_view kDescription =
    "Clears the screen, reads a 5 x 5 matrix of integers from null1.dat in the\n"
    "current directory, shows it, moves each row's rightmost zero onto the main\n"
    "diagonal and shows the result.\n"
    "\n"
    "  --help     print this help and exit\n";
constexpr std::string_view kOptionsEnd =
    "  --version  print the version and exit\n"
    "\n"
    "Each option works only as the sole argument; any other argument is ignored.\n";

constexpr std::string_view kVersion =
    "zerodiag " ZERODIAG_VERSION
    "\n"
    "Copyright (c) 2026 the zerodiag authors\n"
    "MIT License: free to use, copy, change and redistribute; NO WARRANTY.\n";

void print(std::string_view text) {
  pc::directConsoleOutput(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
}

}  // namespace

bool answerOption(int argc, const char* const* argv) {
  if (argc != 2) return false;
  const std::string_view argument = argv[1];
  if (argument == "--help" || (!kHostHelp.helpSwitch.empty() && argument == kHostHelp.helpSwitch)) {
    for (std::string_view part :
         {kHostHelp.usage, kDescription, kHostHelp.switchLine, kOptionsEnd, kHostHelp.manual}) {
      print(part);
    }
  } else if (argument == "--version") {
    print(kVersion);
  } else {
    return false;
  }
  return true;
}

}  // namespace zerodiag
