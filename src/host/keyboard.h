// The display's keyboard: its queue of typed keys.
#pragma once

#include <cstdint>

#include "host/files.h"

namespace host {

// Takes and discards every keystroke that waits.
void emptyKeyboard();
// The display's keyboard as a file, whose typed lines files.readTypedLine
// reads as any terminal's; false without a display.
bool keyboardFile(File& keyboard);

}  // namespace host
