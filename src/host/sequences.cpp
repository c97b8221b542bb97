/*
 * Builds each escape sequence in a small local array and appends it to the update with a single
 * put, so one that finds no room is left out whole, never cut. The cost functions count the bytes
 * their put counterparts write, so the two must change together.
 */
#include "host/sequences.h"

#include <cstring>

namespace host {

namespace {

constexpr char kEscape = '\x1b';

// Good for 0 to 999: 1000 would count as three digits and be written as 000.
int digits(int value) {
  return value >= 100 ? 3 : value >= 10 ? 2 : 1;
}

// Written backwards from its last digit; gives the end of what was written.
char* putDecimal(char* at, int value) {
  char* end = at + digits(value);
  for (char* digit = end; digit != at; value /= 10) *--digit = static_cast<char>('0' + value % 10);
  return end;
}

void putFrom(Update& update, const char* sequence, const char* end) {
  update.put(sequence, static_cast<std::size_t>(end - sequence));
}

// The PC's colour order (blue, green, cyan, red, ...) as ECMA-48 colour numbers.
constexpr std::uint8_t kEcmaColour[8] = {0, 4, 2, 6, 1, 5, 3, 7};
constexpr std::uint8_t kBrightBit = 0x08;

}  // namespace

int sequenceCost(int count) {
  return count == 1 ? 3 : 3 + digits(count);
}

void putSequence(Update& update, int count, char final) {
  char sequence[8] = {kEscape, '['};
  char* end = count == 1 ? sequence + 2 : putDecimal(sequence + 2, count);
  *end++ = final;
  putFrom(update, sequence, end);
}

int positionCost(int column, int row) {
  if (column == 0 && row == 0) return 3;
  // Column 9, row 0 is ESC [ 1;10 H: 3 + 1 + 3 = 7 bytes.
  return 3 + digits(row + 1) + (column == 0 ? 0 : 1 + digits(column + 1));
}

void putPosition(Update& update, int column, int row) {
  char sequence[12] = {kEscape, '['};
  char* end = sequence + 2;
  if (column != 0 || row != 0) end = putDecimal(end, row + 1);
  if (column != 0) {
    *end++ = ';';
    end = putDecimal(end, column + 1);
  }
  *end++ = 'H';
  putFrom(update, sequence, end);
}

void putColours(Update& update, std::uint8_t attribute) {
  // Cleared before the comparison, so a normal attribute with this bit set still takes the short
  // form.
  attribute &= static_cast<std::uint8_t>(~kBlinkBit);
  if (attribute == kNormalAttribute) {
    update.put("\x1b[0m");  // SGR 0: the display's default colours
    return;
  }
  int foreground = attribute & 0x0F;
  int background = (attribute >> 4) & 0x07;
  char sequence[16] = {kEscape, '['};  // SGR foreground;background
  // Attribute 0x1E has foreground 14, bright, giving 90 + 3, and background 1, giving 40 + 4:
  // 93;44.
  char* end =
      putDecimal(sequence + 2, (foreground & kBrightBit ? 90 : 30) + kEcmaColour[foreground & 7]);
  *end++ = ';';
  end = putDecimal(end, 40 + kEcmaColour[background]);
  *end++ = 'm';
  putFrom(update, sequence, end);
}

}  // namespace host
