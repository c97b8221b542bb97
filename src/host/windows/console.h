// The console the program runs in, as the display and its keyboard: opened
// once, its modes and output code page taken for the run and given back.
// Without a console (none attached) it is quietly absent.
#pragma once

#include <cstdint>

#include "host/host.h"

namespace host::windows {

// At start; a console that takes no escape sequences is refused with a
// message, before anything of it is taken.
void openConsole();
// The modes and the code page that the run needs; what was there is recorded.
void takeConsole();
// Puts back what takeConsole recorded; from any thread, and only once.
void giveConsoleBack();

// A typed line from the console's input, as readKeyboardLine gives it.
// input: a HANDLE, kept out of this header so that its users need no <windows.h>.
Outcome readTypedLine(void* input, std::uint8_t* bytes, std::uint16_t capacity);

}  // namespace host::windows
