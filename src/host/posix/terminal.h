// The user's terminal, /dev/tty, as a device: opened once, asked its size,
// written whole. Without a controlling terminal it is quietly absent. What
// happened to it (a resize, others drawing on it) is noted here by the
// signal handlers, for the display to take at its next update.
#pragma once

#include <cstddef>
#include <cstdint>

namespace host::posix {

// Whether it shows that none of the standard descriptors is closed: it
// opened above them, at the lowest number free.
bool openTerminal();
// That descriptor is the terminal from now on; -1: none.
void attachTerminal(int fd);
// The terminal's descriptor, or -1.
int terminalFd();
bool inForeground();

// Its size, asked once and again after a resize.
bool terminalSize(std::uint16_t& columns, std::uint16_t& rows);
// An update or a piece of one; the update is under way until a piece ends it.
bool writeTerminal(const std::uint8_t* bytes, std::size_t count, bool ends);
// An ending signal that cut an update off makes the terminal sane again.
bool updateUnderWay();

// Async-signal-safe: the display's requests (host::DisplayRequest).
void askDisplayFor(std::uint8_t request);
std::uint8_t takeDisplayRequests();
// Whether the display has requests to take.
bool displayAsked();

}  // namespace host::posix
