// Shows screen memory on the terminal: only the cells that changed, short
// cursor movement, one write per update.
#pragma once

#include <cstdint>

#include "platform/video.h"

namespace platform::presenter {

// The terminal's content is unknown from here on: the next update repaints.
void start();
// Brings the terminal up to date with screen memory, the cursor at cursor.
void update(video::Position cursor);
// Told before screen memory scrolls the window up by lines (0: blanks it),
// blanking in attribute; a whole-screen scroll or clear is done by the
// terminal itself, so scrolled lines reach its scrollback.
void beforeScroll(std::uint8_t lines, std::uint8_t attribute, video::Position topLeft,
                  video::Position bottomRight);
void bell();

// Async-signal-safe: the next update repaints the whole screen.
void requestRepaint();
// Repaints now if that was asked for.
void repaintIfRequested();

}  // namespace platform::presenter
