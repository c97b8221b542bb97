// The bytes of one screen update on their way to the terminal, and the few
// ECMA-48 sequences the presenter sends, each with what it costs. Only the
// presenter uses this.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "platform/glyphs.h"
#include "platform/screen.h"
#include "platform/terminal.h"

namespace platform::presenter::stream {

// Room for the largest update, so that every update is one write: each cell
// of the largest screen drawn with a cursor move (CUP), colours (SGR) and a
// glyph of its own, and a line of them for each scroll of one console buffer.
constexpr std::size_t kWorstCell = 10 + 8 + 3;
constexpr std::size_t kScrollsPerUpdate = 128;
constexpr std::size_t kCapacity =
    (kMaxScreenSide * kMaxScreenSide + kScrollsPerUpdate * kMaxScreenSide) * kWorstCell + 1024;

inline std::uint8_t bytes[kCapacity];
inline std::size_t length;
inline bool refused;  // the terminal did not take all that was sent since the last look

// The attribute the terminal draws in, when known.
inline std::uint8_t pen;
inline bool penKnown;

inline void send() {
  if (length != 0 && !terminal::writeUpdate(bytes, length)) refused = true;
  length = 0;
}

inline void put(const void* data, std::size_t count) {
  if (length + count > kCapacity) send();  // a safeguard: the room is enough
  std::memcpy(bytes + length, data, count);
  length += count;
}

inline void put(const char* text) {
  put(text, std::strlen(text));
}

inline void putGlyph(std::uint8_t character) {
  const Glyph& glyph = kGlyphs[character];
  put(glyph.bytes, glyph.length);
}

inline int digits(int value) {
  return value >= 100 ? 3 : value >= 10 ? 2 : 1;
}

inline char* appendDecimal(char* at, int value) {
  char reversed[4];
  int n = 0;
  do {
    reversed[n++] = static_cast<char>('0' + value % 10);
    value /= 10;
  } while (value != 0);
  while (n > 0) *at++ = reversed[--n];
  return at;
}

// CSI [n] final, the count left out where it is the default 1.
inline int sequenceCost(int count) {
  return count == 1 ? 3 : 3 + digits(count);
}

inline void putSequence(int count, char final) {
  char sequence[8] = {'\x1b', '['};
  char* end = count == 1 ? sequence + 2 : appendDecimal(sequence + 2, count);
  *end++ = final;
  put(sequence, static_cast<std::size_t>(end - sequence));
}

// CUP: cursor position, row;column counted from 1, each left out where it is 1.
inline int positionCost(int column, int row) {
  if (column == 0 && row == 0) return 3;
  return 3 + digits(row + 1) + (column == 0 ? 0 : 1 + digits(column + 1));
}

inline void putPosition(int column, int row) {
  char sequence[12] = {'\x1b', '['};
  char* end = sequence + 2;
  if (column != 0 || row != 0) end = appendDecimal(end, row + 1);
  if (column != 0) {
    *end++ = ';';
    end = appendDecimal(end, column + 1);
  }
  *end++ = 'H';
  put(sequence, static_cast<std::size_t>(end - sequence));
}

// The PC's colour order (blue, green, cyan, red, ...) as ECMA-48 colour numbers.
constexpr std::uint8_t kEcmaColour[8] = {0, 4, 2, 6, 1, 5, 3, 7};

// Sent only where the attribute changes; blink is not shown.
inline void setColours(std::uint8_t attribute) {
  attribute &= 0x7F;
  if (!penKnown) {
    put("\x1b[0m");  // SGR 0: whatever the terminal had, start from its defaults
    pen = kNormalAttribute;
    penKnown = true;
  }
  if (attribute == pen) return;
  pen = attribute;
  if (attribute == kNormalAttribute) {
    put("\x1b[0m");  // SGR 0: the terminal's default colours
    return;
  }
  int foreground = attribute & 0x0F;
  int background = (attribute >> 4) & 0x07;
  char sequence[16] = {'\x1b', '['};  // SGR foreground;background, bright as 90-97
  char* end = appendDecimal(sequence + 2, (foreground & 8 ? 90 : 30) + kEcmaColour[foreground & 7]);
  *end++ = ';';
  end = appendDecimal(end, 40 + kEcmaColour[background]);
  *end++ = 'm';
  put(sequence, static_cast<std::size_t>(end - sequence));
}

}  // namespace platform::presenter::stream
