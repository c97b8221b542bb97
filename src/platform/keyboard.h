// The PC keyboard on Linux: the terminal's input queue.
#pragma once

#include <cstddef>
#include <cstdint>

namespace platform::keyboard {

// Takes and discards every keystroke that waits.
void emptyBuffer();
// One line as the terminal's line discipline gives it; 0 at the end of the
// input or without a terminal. The interrupt key ends a wait here as it ends
// a file service.
std::size_t readLine(std::uint8_t* bytes, std::size_t capacity);

}  // namespace platform::keyboard
