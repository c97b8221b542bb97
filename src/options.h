// The two options, --help (or -h) and --version, each only as the one
// argument. The program takes no other: any other command line runs it as an
// empty one does.
#pragma once

namespace zerodiag {

enum class Answer {
  none,      // no option: the program runs
  answered,  // the answer went out whole
  failed,    // the answer could not be written (a full disk, a closed pipe)
};

// Prints what an option asks for; after an answer the program ends without
// having touched the screen or the terminal's settings.
Answer answerOption(int argc, const char* const* argv);

}  // namespace zerodiag
