// Whether the run holds its terminal. Only a run in the foreground touches
// it: a run in the background sets nothing, flushes nothing and draws
// nothing there, and finds out by asking when fg gave the terminal back.
#pragma once

#include <cstdint>

namespace host::posix {

enum class Hold : std::uint8_t {
  held,       // the run's, as it was at the last look
  takenBack,  // the run's again just now: it shows what others drew there
  elsewhere,  // another job's: the run is in the background
  // Another job's, and the terminal stops a job in the background that
  // writes to it (stty tostop): the run's first write stops it, as any
  // program's output would, and what fg then finds it draws anew.
  stopsAtWrite,
};
// Whether another job holds the terminal now.
bool inTheBackground();
// Where the terminal stands, at an update.
Hold holdTerminal();
// A write that comes while the run is in the background: with tostop the
// run stops here until it is continued. Either way the bytes, made for what
// the terminal showed, are not written.
void stopForOutput();

// A running job that fg brings to the foreground gets no SIGCONT: a run that
// waits in the background asks, each time its wait ends, until holdTerminal
// finds the terminal its own again. Only a run that wants the settings and has
// not got them asks.
void askForTheForeground();

}  // namespace host::posix
