// The console the program runs in, as the display and its keyboard: opened
// once, its modes and output code page taken for the run and given back.
// Without a console (none attached) it is quietly absent.
#pragma once

#include <cstddef>
#include <cstdint>

#include "host/files.h"

namespace host::windows {

// At start; a console that takes no escape sequences, or a system older than
// the display is made for, is refused with a message, before anything of the
// console is taken.
void openConsole();
// Whether a Windows of this version (RtlGetVersion's numbers) is one the
// display is made for. Wine says it is whichever version its prefix names (as
// Wine first makes one: 7), while its console takes the display's sequences whatever it
// says: under Wine (wine) the version does not decide.
bool systemTakesTheDisplay(std::uint32_t majorVersion, std::uint32_t build, bool wine);
// The modes and the code page that the run needs; what was there is recorded.
void takeConsole();
// Puts back what takeConsole recorded; from any thread, and only once.
void giveConsoleBack();

// A console that is the program's alone and shows a window of its own was
// made for it, as for a double-click, and closes with it: there the run ends
// with a line under the display that asks for a key, and waits for one. A
// console that was there before (a shell's), and one with no window of its
// own (Wine's on a terminal, a pseudo-console), are left at once.
void holdTheWindow();
// From the console's event handler: the interrupt key came after the run.
void keyForTheWindow();

bool consoleAttached();
// The window's size, as last asked.
bool consoleSize(std::uint16_t& columns, std::uint16_t& rows);
bool writeConsole(const std::uint8_t* bytes, std::size_t count, bool ends);
// The display's requests (host::DisplayRequest): a typed line's echo, and a
// window whose size changed since the last update, asked anew each time.
std::uint8_t takeConsoleRequests();
// The console's input, or null.
void* consoleInput();

// While a line is typed for the program to read, the console echoes it.
void echoWhileTyping(bool typing);
void askDisplayFor(std::uint8_t request);

}  // namespace host::windows
