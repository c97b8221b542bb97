// The user's terminal, /dev/tty: its size, its settings while the program's
// hooks are in force, and the writes that show the screen on it. Without a
// controlling terminal all of this is quietly absent.
#pragma once

#include <cstddef>
#include <cstdint>

namespace platform::terminal {

void open();
// Uses fd as the terminal (tests: a pipe or a pseudo-terminal); -1 detaches.
void attach(int fd);
int fd();

// The terminal's size, or false when it is not known.
bool size(std::uint16_t& columns, std::uint16_t& rows);

// Echo off while the program runs, so that typed keys don't draw on the
// screen; only a foreground process touches the settings. Called with the
// signals whose handlers touch the terminal held.
void take();
void giveBack();
void takeFromSignal();
void giveBackFromSignal();

// One screen update: all bytes, however many calls the kernel needs.
// Returns false when the terminal refused them.
bool writeUpdate(const std::uint8_t* bytes, std::size_t count);

}  // namespace platform::terminal
