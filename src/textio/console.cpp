#include "textio/console.h"

#include <algorithm>

#include "platform/keyboard.h"
#include "platform/process.h"
#include "textio/status.h"

namespace textio {

namespace video = platform::video;

std::uint8_t textAttribute;
ScreenPoint windowTopLeft;
ScreenPoint windowBottomRight;
std::atomic<std::uint8_t> breakCheckOn;
std::atomic<std::uint8_t> breakPending;

namespace {

constexpr std::uint8_t kBell = 7;
constexpr std::uint8_t kBackspace = 8;
constexpr std::uint8_t kLineFeed = 10;
constexpr std::uint8_t kCarriageReturn = 13;
constexpr std::uint8_t kDefaultRows = 25;

bool isControl(std::uint8_t byte) {
  return byte == kBell || byte == kBackspace || byte == kLineFeed || byte == kCarriageReturn;
}

void consoleLineFeed(ScreenPoint& cursor) {
  if (cursor.row < windowBottomRight.row) {
    ++cursor.row;
  } else {
    video::scrollUp(1, textAttribute, windowTopLeft, windowBottomRight);
  }
}

void drawControl(ScreenPoint& cursor, std::uint8_t byte) {
  switch (byte) {
    case kBell:
      video::teletype(kBell);
      break;
    case kBackspace:
      if (cursor.column > windowTopLeft.column) --cursor.column;
      break;
    case kLineFeed:
      consoleLineFeed(cursor);
      break;
    case kCarriageReturn:
      cursor.column = windowTopLeft.column;
      break;
  }
}

// The cursor never rests beyond the right column: past it, the next line starts at once.
void advance(ScreenPoint& cursor, int columns) {
  cursor.column = static_cast<std::uint8_t>(cursor.column + columns - 1);
  if (cursor.column < windowBottomRight.column) {
    ++cursor.column;
    return;
  }
  cursor.column = windowTopLeft.column;
  consoleLineFeed(cursor);
}

}  // namespace

void startConsole() {
  video::Mode mode = video::getMode();
  bool textMode = mode.number <= video::kColourText80 || mode.number == video::kMonochromeText;
  if (!textMode) video::setMode(video::kColourText80);
  std::uint8_t columns = video::getMode().columns;
  // An adapter without the service leaves the answer at 0; one with it may
  // truly answer 0, for a screen of one row, and gives its font's height too.
  video::FontInformation font = video::fontInformation();
  bool answered = font.lastRow != 0 || font.characterHeight != 0;
  std::uint8_t rows = answered ? static_cast<std::uint8_t>(font.lastRow + 1) : kDefaultRows;
  windowTopLeft = {0, 0};
  windowBottomRight = {static_cast<std::uint8_t>(columns - 1), static_cast<std::uint8_t>(rows - 1)};
  textAttribute = video::readAttributeAtCursor() & 0x7F;
  breakCheckOn = 1;
  breakPending = 0;
  platform::setBreakHook(breakHook);
  bindToConsole(standardInput);
  openForReading(standardInput);
  bindToConsole(standardOutput);
  openForWriting(standardOutput);
}

void clearScreen() {
  video::scrollUp(0, textAttribute, windowTopLeft, windowBottomRight);
  video::setCursor(windowTopLeft);
}

void bindToConsole(TextFile& file) {
  file.mode = modeClosed;
  file.bufferSize = kTextBufferSize;
  file.buffer = file.ownBuffer;
  file.openOp = consoleOpen;
  file.name[0] = '\0';
}

std::uint16_t consoleOpen(TextFile& file) {
  if (file.mode == modeInput) {
    file.inOutOp = consoleRead;
    file.flushOp = consoleNoOp;
    file.closeOp = consoleNoOp;
    return 0;
  }
  file.mode = modeOutput;
  file.inOutOp = consoleWrite;
  file.flushOp = consoleWrite;
  file.closeOp = consoleNoOp;
  return 0;
}

std::uint16_t consoleWrite(TextFile& file) {
  std::uint16_t count = file.bufferPos;
  file.bufferPos = 0;
  ScreenPoint cursor = video::getCursor();
  platform::Screen& screen = video::textArea();
  for (std::uint16_t i = 0; i < count;) {
    std::uint8_t byte = file.buffer[i];
    if (isControl(byte)) {
      drawControl(cursor, byte);
      ++i;
      continue;
    }
    // A run of ordinary characters goes into screen memory together.
    int room = windowBottomRight.column - cursor.column + 1;
    int run = 0;
    while (run < room && i + run < count && !isControl(file.buffer[i + run])) ++run;
    platform::Cell* cells = screen.span(cursor.column, cursor.row, run);
    for (int k = 0; k < run; ++k) cells[k] = {file.buffer[i + k], textAttribute};
    i = static_cast<std::uint16_t>(i + run);
    advance(cursor, run);
  }
  video::setCursor(cursor);
  pollBreak();
  return 0;
}

std::uint16_t consoleRead(TextFile& file) {
  std::size_t got = platform::keyboard::readLine(file.buffer, file.bufferSize);
  // A typed line ends with CR, as a text line does; the terminal gives LF.
  if (got > 0 && file.buffer[got - 1] == '\n') {
    file.buffer[got - 1] = '\r';
    if (got < file.bufferSize) file.buffer[got++] = '\n';
  }
  file.bufferPos = 0;
  file.bufferEnd = static_cast<std::uint16_t>(got);
  return 0;
}

std::uint16_t consoleNoOp(TextFile&) {
  return 0;
}

void consolePutChar(std::uint8_t byte) {
  ScreenPoint cursor = video::getCursor();
  if (isControl(byte)) {
    drawControl(cursor, byte);
  } else {
    video::writeCharacter(byte, textAttribute);
    advance(cursor, 1);
  }
  video::setCursor(cursor);
}

void pollBreak() {
  if (breakPending == 0) return;
  breakPending = 0;
  platform::keyboard::emptyBuffer();
  for (std::uint8_t byte : {'^', 'C', '\r', '\n'}) consolePutChar(byte);
  stopProgram(255);
}

void breakHook() {
  if (breakCheckOn.load(std::memory_order_relaxed))
    breakPending.store(1, std::memory_order_relaxed);
}

void resetConsoleState() {
  textAttribute = 0;
  windowTopLeft = {0, 0};
  windowBottomRight = {0, 0};
  breakCheckOn = 0;
  breakPending = 0;
}

}  // namespace textio
