// The console the program runs in, as the display and its keyboard: opened
// once, its modes and output code page taken for the run and given back.
// Without a console (none attached) it is quietly absent.
#pragma once

namespace host::windows {

// At start; a console that takes no escape sequences is refused with a
// message, before anything of it is taken.
void openConsole();
// The modes and the code page that the run needs; what was there is recorded.
void takeConsole();
// Puts back what takeConsole recorded; from any thread, and only once.
void giveConsoleBack();

}  // namespace host::windows
