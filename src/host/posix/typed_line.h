// A line typed on the display's own terminal, edited by the program rather
// than by the terminal (typed_line.cpp tells why).
#pragma once

#include <cstdint>

namespace host::posix {

struct Typed {
  std::uint32_t length;
  int error;  // 0, or the system's error: EINTR when a signal ended the wait
  // The line went to the caller, ended or interrupted by the interrupt key;
  // otherwise what was typed so far waits for the next call, which shows it
  // again on the display drawn anew.
  bool handedOver;
};

// Whether the program edits the typed lines of this descriptor: it holds the
// settings of the display's terminal, and the descriptor is that terminal.
bool editedHere(int fd);
// count is at least 2: room for a character and the line end.
Typed editLine(int fd, std::uint8_t* bytes, std::uint16_t count);

}  // namespace host::posix
