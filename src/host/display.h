// Between the presenter, which both hosts share, and the host's own display:
// what each host gives the presenter, and what the host's handlers may ask of
// it. Nothing above host/ sees this.
#pragma once

#include <cstddef>
#include <cstdint>

#include "host/charset.h"

namespace host {

// Given by the host.
bool displayAttached();
// One update, all of it, however many calls the system needs; false when the
// display refused it, or took only a part.
bool writeDisplay(const std::uint8_t* bytes, std::size_t count);
// The display's character set: each screen byte as the bytes to send.
const Glyph* displayGlyphs();
// Takes the display's settings if the run came to the foreground since it
// gave them back (fg); true then: the display shows what others drew there,
// and is drawn anew.
bool takeDisplayBack();

// The size asked again at the next displaySize: the display was resized.
void forgetDisplaySize();

// Given by the presenter. Async-signal-safe: the next update draws the whole
// screen anew, for a display that something else drew on meanwhile, or that
// changed its size.
void requestRepaint();
void requestResize();
// For a call that waits long: draws the whole screen now if either was asked.
void repaintIfRequested();

}  // namespace host
