// The two options, --help and --version, each only as the one argument. The
// program takes no other: any other command line runs it as an empty one does.
#pragma once

namespace zerodiag {

// Prints what an option asks for and says whether it did; the program then
// ends without having touched the screen or the terminal's settings.
bool answerOption(int argc, const char* const* argv);

}  // namespace zerodiag
