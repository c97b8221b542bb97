// The line being typed, drawn into screen memory as it stands: from the
// cursor where it began, each character as the screen shows it (the PC's
// glyph of it, ^ and its letter for a control, blanks to the next tab stop,
// ? for what the screen lacks), wrapping at the right edge and scrolling at
// the bottom as the teletype does. Drawn anew at every change, by the same
// cut into characters as the erase takes them back, the screen never shows
// another line than the one typed; the display sends only what changed.
#pragma once

#include <cstddef>
#include <cstdint>

namespace pc::video {

// A line begins at the cursor.
void startTypedLine();
// The line as it stands now, its line end left out; the cursor after it.
void showTypedLine(const std::uint8_t* bytes, std::size_t length);

}  // namespace pc::video
