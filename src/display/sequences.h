// The few ECMA-48 sequences the terminal display sends, each emitted by one
// function over a sink: the update on its way to the terminal, or a counter,
// whose count is the sequence's price.
#pragma once

#include <cstddef>
#include <cstdint>

#include "display/screen.h"

namespace display {

// Counts the bytes it is given: what they would cost.
struct Counter {
  int bytes = 0;
  constexpr void put(const void*, std::size_t count) { bytes += static_cast<int>(count); }
  constexpr void put(const char* text) { bytes += static_cast<int>(__builtin_strlen(text)); }
};

// What the bytes that emit sends into a sink cost, at compile time too.
template <typename Emit>
constexpr int priceOf(Emit emit) {
  Counter counter;
  emit(counter);
  return counter.bytes;
}

namespace sequence_detail {

constexpr char kEscape = '\x1b';

constexpr int digits(int value) {
  return value >= 100 ? 3 : value >= 10 ? 2 : 1;
}

// Written backwards from its last digit; gives the end of what was written.
constexpr char* putDecimal(char* at, int value) {
  char* end = at + digits(value);
  for (char* digit = end; digit != at; value /= 10) *--digit = static_cast<char>('0' + value % 10);
  return end;
}

template <typename Sink>
constexpr void putFrom(Sink& sink, const char* sequence, const char* end) {
  sink.put(sequence, static_cast<std::size_t>(end - sequence));
}

}  // namespace sequence_detail

// What reached the display after a cut-off may end inside a sequence or a
// glyph, with autowrap left off: CAN ends the sequence, a no-break space at
// home (DECAWM off, CUP) ends the glyph (an ASCII byte does not, everywhere),
// then DECAWM on again; the erase takes the blank.
constexpr char kAfterCutOff[] = "\x18\x1b[?7l\x1b[H\xC2\xA0\x1b[?7h";
// The state all else relies on: SGR 0 (default colours), IRM off (insert
// mode), DECAWM on (autowrap), DECLRMM off (xterm's left and right margins,
// gone with it), G0 designated ASCII (not line drawing, as a binary file may
// leave it) and DECSTBM reset (no scroll region), which also takes the cursor
// home. With no margins, origin mode (DECOM) makes no difference, so it costs
// no bytes of its own.
constexpr char kSaneState[] = "\x1b[m\x1b[4l\x1b[?7h\x1b[?69l\x1b(B\x1b[r";
constexpr char kEraseAll[] = "\x1b[2J";  // ED 2: erase the whole display
// DECAWM off: displays differ in how they wrap at the last column, and one
// that wraps at once would scroll at the bottom-right cell. DECAWM on again
// at the end of the update.
constexpr char kAutowrapOff[] = "\x1b[?7l";
constexpr char kAutowrapOn[] = "\x1b[?7h";

// CSI [n] final (CUF, CUB, CUU, CUD): n is left out where it is the default 1.
template <typename Sink>
constexpr void putSequence(Sink& sink, int count, char final) {
  using namespace sequence_detail;
  char sequence[8] = {kEscape, '['};
  char* end = count == 1 ? sequence + 2 : putDecimal(sequence + 2, count);
  *end++ = final;
  putFrom(sink, sequence, end);
}

// CUP: cursor position, row;column counted from 1, each left out where it is 1.
template <typename Sink>
constexpr void putPosition(Sink& sink, int column, int row) {
  using namespace sequence_detail;
  char sequence[12] = {kEscape, '['};
  char* end = sequence + 2;
  if (column != 0 || row != 0) end = putDecimal(end, row + 1);
  if (column != 0) {
    *end++ = ';';
    end = putDecimal(end, column + 1);
  }
  *end++ = 'H';
  putFrom(sink, sequence, end);
}

// SGR for a PC text attribute: SGR 0, the display's defaults, for the normal
// attribute; otherwise foreground;background (bright foregrounds as 90-97).
template <typename Sink>
constexpr void putColours(Sink& sink, std::uint8_t attribute) {
  using namespace sequence_detail;
  // The PC's colour order (blue, green, cyan, red, ...) as ECMA-48 colour numbers.
  constexpr std::uint8_t kEcmaColour[8] = {0, 4, 2, 6, 1, 5, 3, 7};
  constexpr std::uint8_t kBrightBit = 0x08;
  attribute &= static_cast<std::uint8_t>(~kBlinkBit);
  if (attribute == kNormalAttribute) {
    sink.put("\x1b[0m");  // SGR 0: the display's default colours
    return;
  }
  int foreground = attribute & 0x0F;
  int background = (attribute >> 4) & 0x07;
  char sequence[16] = {kEscape, '['};  // SGR foreground;background
  char* end =
      putDecimal(sequence + 2, (foreground & kBrightBit ? 90 : 30) + kEcmaColour[foreground & 7]);
  *end++ = ';';
  end = putDecimal(end, 40 + kEcmaColour[background]);
  *end++ = 'm';
  putFrom(sink, sequence, end);
}

}  // namespace display
