// The PC's video firmware and text screen on Linux: screen memory of
// (character, attribute) cells, as large as the terminal, and the services
// the console uses. Setting the cursor brings the terminal up to date.
#pragma once

#include <cstdint>

#include "platform/screen.h"

namespace platform::video {

struct Position {
  std::uint8_t column;
  std::uint8_t row;
  bool operator==(const Position&) const = default;
};

struct Mode {
  std::uint8_t number;
  std::uint8_t columns;
};

constexpr std::uint8_t kColourText80 = 3;
constexpr std::uint8_t kMonochromeText = 7;

// The screen as the program finds it: text mode 3, the terminal's size
// (80 x 25 when unknown), blank cells in attribute 0x07.
void start();

// What a test finds the screen in instead.
struct Preset {
  std::uint8_t mode;
  std::uint8_t columns;
  std::uint8_t rows;
  bool fontService;  // the adapter answers the font-information query
  std::uint8_t attribute;
};
void preset(const Preset& machine);

// Screen memory of the current mode; on Linux the colour and the monochrome
// text areas are one memory.
inline Screen& textArea() {
  return screen;
}

Mode getMode();
void setMode(std::uint8_t mode);
// What the font-information query answers: the number of the last text row
// and the character height in scan lines. An adapter without the service
// leaves both as the caller preset them, 0.
struct FontInformation {
  std::uint8_t lastRow;
  std::uint8_t characterHeight;
};
FontInformation fontInformation();
std::uint8_t readAttributeAtCursor();
// lines 0 blanks the window.
void scrollUp(std::uint8_t lines, std::uint8_t attribute, Position topLeft, Position bottomRight);
Position getCursor();
void setCursor(Position cursor);
void writeCharacter(std::uint8_t character, std::uint8_t attribute);
// Only the bell (7) is asked of it.
void teletype(std::uint8_t character);

}  // namespace platform::video
