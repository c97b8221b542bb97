// The PC's video firmware and its text screen: screen memory of (character,
// attribute) cells as large as the display, and the services the console
// uses. The display shows screen memory only when told to: show().
#pragma once

#include <cstdint>

#include "display/screen.h"

namespace pc::video {

using display::kBlinkBit;
using display::kNormalAttribute;
using Cell = display::Cell;
using Position = display::Position;
using Screen = display::Screen;

struct Mode {
  std::uint8_t number;
  std::uint8_t columns;
};

constexpr std::uint8_t kColourText80 = 3;
constexpr std::uint8_t kMonochromeText = 7;

bool isTextMode(std::uint8_t mode);

// The video adapter as the program finds it.
struct Adapter {
  std::uint8_t mode;
  std::uint8_t columns;
  std::uint8_t rows;
  bool fontService;        // it answers the font-information query
  std::uint8_t attribute;  // of every cell, blank
};
// Text mode 3 as large as the display, 80 x 25 when it does not say, blank
// cells in the normal attribute.
Adapter adapterAtStart();
// The screen as the program finds it, and the display that shows it.
void start(const Adapter& adapter);

// The text screen memory of the current mode; the colour and the monochrome
// text areas are one memory here. The console writes runs of characters
// straight into it.
Screen& textArea();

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
// Teletype output: the bell (7) rings; backspace, line feed and carriage
// return move the cursor; any other character is drawn at the cursor in the
// cell's own attribute and the cursor moves on, to the next line past the
// right edge, the screen scrolling up past the bottom.
void teletype(std::uint8_t character);

// Brings the display up to date with screen memory and the cursor.
void show();
// The same while a line is typed at the cursor, which shows as it is typed.
void showTyping();
// The program ends: the display shows what it still had to.
void finish();

}  // namespace pc::video
