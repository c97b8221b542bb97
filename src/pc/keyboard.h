// The PC's keyboard: the display's queue of typed keys, and typed lines as
// DOS reads them.
#pragma once

#include <cstddef>
#include <cstdint>

#include "host/files.h"

namespace pc::keyboard {

// Takes and discards every keystroke that waits.
void emptyBuffer();
// One typed line from the keyboard, ended by CR LF, and echoed on the screen
// as DOS echoes what is typed; 0 at the end of the input or without a
// display. The interrupt key ends a wait here as it ends a file service.
std::size_t readLine(std::uint8_t* bytes, std::uint16_t capacity);

// A line as the terminal's line editing ended it (LF) ended as a text line
// is (CR LF), where the capacity leaves room; gives the length it then has.
std::size_t endAsTextLine(std::uint8_t* bytes, std::size_t length, std::size_t capacity);
// The line, then its end: the cursor goes to the next line.
void showEndedLine(const std::uint8_t* bytes, std::size_t length);

// One typed line from a terminal's file, as readLine gives the keyboard's,
// with the host's failure.
host::Outcome readLineFrom(host::File terminal, std::uint8_t* bytes, std::uint16_t capacity);

}  // namespace pc::keyboard
