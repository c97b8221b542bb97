// A line typed on the display's own terminal, edited by the program rather
// than by the terminal (typed_line.cpp tells why).
#pragma once

#include <cstdint>

#include "host/files.h"

namespace host::posix {

// Whether the program edits the typed lines of this descriptor: it holds the
// settings of the display's terminal, and the descriptor is that terminal.
bool editedHere(int fd);
// count is at least 2: room for a character and the line end. The bytes
// hold the line so far on every return: the line, ended (none); what was
// typed before the interrupt key (interrupted); or, with `again`, the line
// still being typed, for the caller to show before it calls again.
Outcome editLine(int fd, std::uint8_t* bytes, std::uint16_t count);
// The line edited so far, as editLine hands it over with `again`; its length.
std::uint32_t lineSoFar(std::uint8_t* bytes, std::uint16_t count);

}  // namespace host::posix
