// A pseudo-terminal pair standing in for the user's terminal: the program's
// side is the POSIX host's /dev/tty, the test's side types and reads.
#pragma once

#include <string>

namespace zdtest {

class PseudoTerminal {
 public:
  // columns and rows 0 leave the size unknown; raw turns off line editing.
  PseudoTerminal(int columns, int rows, bool raw = false);
  ~PseudoTerminal();  // no terminal again
  PseudoTerminal(const PseudoTerminal&) = delete;
  PseudoTerminal& operator=(const PseudoTerminal&) = delete;

  // As if typed on the keyboard.
  void type(const std::string& keys);
  // Whether typed keys wait to be read, after waiting up to milliseconds.
  bool keysWaiting(int milliseconds);
  // The program's side, and its name, for a link to it named null1.dat.
  int programSide() const { return slave_; }
  std::string programSideName() const;

 private:
  int master_ = -1;
  int slave_ = -1;
};

}  // namespace zdtest
