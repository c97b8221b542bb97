// The bytes of one screen update on their way to the display's sink: gathered
// whole, so that an update is one write.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace display {

// Room for a repaint of a whole 80 x 25 screen in which every cell takes its
// own move and colours, so that such an update too is one write (the
// terminal display holds it); the rare larger one, of a far larger screen or
// of a scroll storm, goes in pieces. The budget this protects is bss: a
// buffer for the worst update of the largest screen would be many times this.
constexpr std::size_t kUpdateCapacity = 64 * 1024;

// A glyph is copied whole, its bytes and its length after them, however many
// of the bytes count, so that the copy is one move: the room past the end
// that this needs.
constexpr std::size_t kGlyphCopy = 4;

struct Update {
  std::size_t length;
  bool piecesSent;  // the update went on past a full buffer
  bool refused;     // a piece did not reach the display whole
  // Last, so that the fields above share a page with the bytes an update
  // uses: the budget of page faults a run.
  std::uint8_t bytes[kUpdateCapacity + kGlyphCopy];

  // Inline, so that the copy of a few bytes of known length is a move or two
  // rather than a call of memcpy: the budget is instructions a run.
  void put(const void* data, std::size_t count) {
    if (length + count > kUpdateCapacity) sendPiece();
    std::memcpy(bytes + length, data, count);
    length += count;
  }
  void put(const char* text) { put(text, std::strlen(text)); }
  // One glyph, the first count of its kGlyphCopy bytes: the budget of
  // instructions a statement write.
  void putGlyph(const void* glyph, std::size_t count) {
    if (length + count > kUpdateCapacity) sendPiece();
    std::memcpy(bytes + length, glyph, kGlyphCopy);
    length += count;
  }

  // Nothing of an earlier update is on its way.
  void discard() {
    length = 0;
    piecesSent = false;
    refused = false;
  }
  // The bytes so far, with more of the update to follow.
  void sendPiece();
  // The rest, which ends the update; whether all of it reached the display.
  bool send();
};

// The one update on its way: a run has one display.
extern Update outgoing;

}  // namespace display
