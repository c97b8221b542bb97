// How screen memory is shown: one table of operations, chosen at start for
// the kind of terminal that the host's display sink names (choice.h).
#pragma once

#include <cstdint>

#include "display/screen.h"

namespace display {

struct Display {
  // Shows this screen memory from now on; what the display showed before is unknown.
  void (*attach)(Screen& screen);
  // Brings the display up to date with screen memory, the cursor at cursor.
  void (*update)(Position cursor);
  // Told before screen memory's window scrolls up by lines (0: is blanked),
  // in attribute: a scroll of the whole screen is the display's own, so that
  // the line leaving the top reaches its scrollback. Whether the display then
  // shows the window as the scroll leaves it, so that nothing of it need be
  // compared again.
  bool (*beforeScrollUp)(Rect window, std::uint8_t lines, std::uint8_t attribute);
  void (*bell)();
  // The program ends: whatever of screen memory is still to be shown is.
  void (*finish)(Position cursor);
  // As update, while a line is typed at the cursor: a display that shows a
  // row only once it is finished shows the cursor's row as typed so far.
  void (*typing)(Position cursor);
};

// Every display is attached through here: the one chosen shows this screen
// memory from now on, and nothing of an update to another is still on its way.
void attach(const Display& chosen, Screen& screen);

}  // namespace display
