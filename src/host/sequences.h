// The bytes of one screen update on their way to the display, and the few
// ECMA-48 sequences the presenter sends, each with what it costs in bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "host/screen.h"

namespace host {

// The longest a cell can take: a cursor move (CUP), colours (SGR) and a glyph.
constexpr std::size_t kWorstCell = 10 + 8 + 3;
// A console output call hands over at most one buffer of 128 bytes, each of
// which may scroll the screen once: a line drawn and sent for each.
constexpr std::size_t kScrollsPerUpdate = 128;
// Room for the largest update, so that every update is one write: every cell
// of the largest screen drawn alone, and a line of them for each scroll.
constexpr std::size_t kUpdateCapacity =
    (kMaxScreenSide * kMaxScreenSide + kScrollsPerUpdate * kMaxScreenSide) * kWorstCell + 1024;

struct Update {
  std::uint8_t bytes[kUpdateCapacity];
  std::size_t length;
  bool overflowed;  // by construction never; the update is then drawn anew

  // Inline, so that the copy of a few bytes of known length is a move or two
  // rather than a call of memcpy: some 4,000 instructions a run.
  void put(const void* data, std::size_t count) {
    if (length + count > kUpdateCapacity) {
      overflowed = true;
      return;
    }
    std::memcpy(bytes + length, data, count);
    length += count;
  }
  void put(const char* text) { put(text, std::strlen(text)); }
};

// CSI [n] final (CUF, CUB, CUU, CUD): n is left out where it is the default 1.
int sequenceCost(int count);
void putSequence(Update& update, int count, char final);

// CUP: cursor position, row;column counted from 1, each left out where it is 1.
int positionCost(int column, int row);
void putPosition(Update& update, int column, int row);

// SGR for a PC text attribute: SGR 0, the display's defaults, for the normal
// attribute; otherwise foreground;background (bright foregrounds as 90-97).
void putColours(Update& update, std::uint8_t attribute);

}  // namespace host
