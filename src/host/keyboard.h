// The display's keyboard: its queue of typed keys.
#pragma once

#include <cstdint>

#include "host/files.h"

namespace host {

// Takes and discards every keystroke that waits.
void emptyKeyboard();
// One typed line as the display's line editing gives it, echoed while it is
// typed; 0 bytes at the end of the input or without a display.
Outcome readKeyboardLine(std::uint8_t* bytes, std::uint16_t count);

}  // namespace host
