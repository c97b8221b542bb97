// The PC's keyboard: the display's queue of typed keys, and typed lines as
// DOS reads them.
#pragma once

#include <cstddef>
#include <cstdint>

#include "host/files.h"
#include "pc/services.h"
#include "pc/typed_on_screen.h"
#include "pc/video.h"

namespace pc::keyboard {

// Takes and discards every keystroke that waits.
void emptyBuffer();
// One typed line, ended by CR LF, and echoed on the screen as DOS echoes what
// is typed; 0 at the end of the input or without a display. The interrupt key
// ends a wait here as it ends a file service.
std::size_t readLine(std::uint8_t* bytes, std::uint16_t capacity);

// A line as the terminal's line editing ended it (LF) ended as a text line
// is (CR LF), where the capacity leaves room; gives the length it then has.
std::size_t endAsTextLine(std::uint8_t* bytes, std::size_t length, std::size_t capacity);
// The line, then its end: the cursor goes to the next line.
void showEndedLine(const std::uint8_t* bytes, std::size_t length);

// One typed line through read (a host call of a terminal's typed line), as
// readLine gives it.
template <typename Read>
host::Outcome readTypedLine(std::uint8_t* bytes, std::uint16_t capacity, Read read) {
  video::startTypedLine();
  // One byte is kept for the LF that follows the CR of the line's end, so
  // that the line ends where it was typed to.
  host::Outcome line = asService([&] {
    host::Outcome typed =
        read(bytes, static_cast<std::uint16_t>(capacity > 1 ? capacity - 1 : capacity));
    // The line as typed so far, on the screen while it is typed; what was
    // typed before the interrupt key stays there, ^C after it.
    if (typed.failure == host::Failure::again) {
      video::showTypedLine(bytes, typed.value);
      video::showTyping();
    } else if (typed.failure == host::Failure::interrupted) {
      video::showTypedLine(bytes, typed.value);
    }
    return typed;
  });
  if (line.failure != host::Failure::none) return line;
  line.value = static_cast<std::uint32_t>(endAsTextLine(bytes, line.value, capacity));
  showEndedLine(bytes, line.value);
  return line;
}

}  // namespace pc::keyboard
