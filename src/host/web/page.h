// What the page gives a run: its terminal widget, its keys, null1.dat as the
// page holds it, and the end of the run. Every call into the page's script
// is made here, so that the imports are named once.
#pragma once

#include <cstddef>
#include <cstdint>

namespace host::web {

// Sent to the widget as they are: the display's UTF-8 and sequences.
void writeToTerminal(const std::uint8_t* bytes, std::size_t count);
// The widget's size in cells.
void terminalSize(std::uint16_t& columns, std::uint16_t& rows);

// What the page took from the user while the run let it.
enum PageEvent : std::uint8_t {
  kInterruptKeyPressed = 1,  // Ctrl-C, Ctrl-Break or the page's break button
  kResized = 2,
};
// The PageEvent bits since the last call.
std::uint8_t takePageEvents();

// Lets the browser run its events: the keys and resizes reach the run here.
void yieldToPage();
// Milliseconds since some start, for pacing the yields.
double now();

// The next key typed in the terminal, a byte of what the widget sends (UTF-8
// and the sequences of keys that are no text), or -1 for the interrupt key;
// waits for one. startsLine: the run waits at the start of a line, which the
// page says to the user.
int readKeyFromPage(bool startsLine);
// The line the user typed went to the program.
void lineTaken();
// The keys typed ahead of any read.
void discardTypedKeys();
// Whether the page has the user type the file of this name.
bool isTyped(const char* name);

// The page shows the status; the run's instance never runs again.
[[noreturn]] void endRun(std::uint8_t status);

}  // namespace host::web
