#include "options.h"

#include <cstdint>
#include <initializer_list>
#include <string_view>

#include "pc/process.h"

// The build passes the project's version and its address for bug reports.
#ifndef ZERODIAG_VERSION
#error "ZERODIAG_VERSION must be defined"
#endif
#ifndef ZERODIAG_BUG_ADDRESS
#error "ZERODIAG_BUG_ADDRESS must be defined"
#endif

namespace zerodiag {

namespace {

// What differs by host: Windows' own programs answer /? with their usage, and
// there the manual is the text beside the program, not a manual page.
struct HostHelp {
  std::string_view usage;
  std::string_view helpSwitch;  // empty: none but -h and --help
  std::string_view switchLine;
  std::string_view manual;
};
#ifdef _WIN32
constexpr HostHelp kHostHelp = {"Usage: zerodiag [-h | --help | /? | --version]\n", "/?",
                                "  /?             the same as --help\n",
                                "The manual: MANUAL.txt, beside zerodiag.exe\n"};
#else
constexpr HostHelp kHostHelp = {"Usage: zerodiag [-h | --help | --version]\n", "", "",
                                "The manual, with every code: man zerodiag\n"};
#endif

constexpr std::string_view kDescription =
    "Clears the screen, reads a 5 x 5 matrix of integers from null1.dat in the\n"
    "current directory, shows it, moves each row's rightmost zero onto the main\n"
    "diagonal and shows the result.\n"
    "\n"
    "  -h, --help     print this help and exit\n";
constexpr std::string_view kOptionsEnd =
    "  --version      print the version and exit\n"
    "\n"
    "Each option works only as the sole argument; any other argument is ignored.\n"
    "\n"
    "Exit status: 0 when the matrix was shown, 255 after Ctrl-C, otherwise the code\n"
    "of a run-time error, which a message such as \"Runtime error 002 at 0000:0010.\"\n"
    "names; the common ones:\n"
    "  002  there is no null1.dat in the current directory\n"
    "  106  an item of null1.dat is not a number\n"
    "\n";
constexpr std::string_view kReportBugs = "Report bugs to: " ZERODIAG_BUG_ADDRESS "\n";

constexpr std::string_view kVersion =
    "zerodiag " ZERODIAG_VERSION
    "\n"
    "Copyright (c) 2026 the zerodiag authors\n"
    "MIT License: free to use, copy, change and redistribute; NO WARRANTY.\n";

bool print(std::string_view text) {
  return pc::directConsoleOutput(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
}

bool asksForHelp(std::string_view argument) {
  return argument == "--help" || argument == "-h" ||
         (!kHostHelp.helpSwitch.empty() && argument == kHostHelp.helpSwitch);
}

}  // namespace

Answer answerOption(int argc, const char* const* argv) {
  if (argc != 2) return Answer::none;
  const std::string_view argument = argv[1];
  bool written = true;
  if (asksForHelp(argument)) {
    for (std::string_view part : {kHostHelp.usage, kDescription, kHostHelp.switchLine, kOptionsEnd,
                                  kHostHelp.manual, kReportBugs}) {
      // Nothing more once a part is lost: the reader would get a torn text.
      written = written && print(part);
    }
  } else if (argument == "--version") {
    written = print(kVersion);
  } else {
    return Answer::none;
  }
  return written ? Answer::answered : Answer::failed;
}

}  // namespace zerodiag
