// The PC's keyboard: the display's input queue.
#pragma once

#include <cstddef>
#include <cstdint>

namespace pc::keyboard {

// Takes and discards every keystroke that waits.
void emptyBuffer();
// One typed line, ended by CR LF, and echoed on the screen as DOS echoes what
// is typed; 0 at the end of the input or without a display. The interrupt key
// ends a wait here as it ends a file service.
std::size_t readLine(std::uint8_t* bytes, std::uint16_t capacity);

// What was typed, drawn on the screen by the firmware's teletype output.
void echo(const std::uint8_t* bytes, std::size_t count);

}  // namespace pc::keyboard
