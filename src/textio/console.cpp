/*
 * Draws program output into the text screen's cells and feeds typed lines to input, behind the
 * file records that the text operations use. startConsole measures the screen, then binds and
 * opens the two standard files; consoleWrite later draws what has collected in a file's buffer.
 * Drawing moves a local copy of the cursor, which is stored before the display is shown. The break
 * hook just marks a break, and pollBreak acts on it after a write-out.
 */
#include "textio/console.h"

#include <algorithm>

#include "pc/control_codes.h"
#include "pc/keyboard.h"
#include "pc/process.h"
#include "textio/services.h"
#include "textio/text.h"
#include "textio/text_file.h"

namespace textio {

namespace video = pc::video;

Console console;

namespace {

using pc::kBackspace;
using pc::kBell;
constexpr std::uint8_t kDefaultRows = 25;
constexpr std::uint8_t kBreakEcho[] = {'^', 'C', kCarriageReturn, kLineFeed};

// The bytes the console acts on, as bits: one test a byte, for the budget of
// instructions a statement write.
constexpr std::uint16_t kControls =
    1u << kBell | 1u << kBackspace | 1u << kLineFeed | 1u << kCarriageReturn;

// The bound is tested first because a shift by 32 or more, as for a letter, would be undefined.
bool isControl(std::uint8_t byte) {
  return byte <= kCarriageReturn && ((kControls >> byte) & 1u) != 0;
}

// The column is kept. On the bottom row the text moves up and the cursor stays.
void consoleLineFeed(ScreenPoint& cursor) {
  if (cursor.row < console.windowBottomRight.row) {
    ++cursor.row;
  } else {
    video::scrollUp(1, console.textAttribute, console.windowTopLeft, console.windowBottomRight);
  }
}

void drawControl(ScreenPoint& cursor, std::uint8_t byte) {
  switch (byte) {
    case kBell:
      video::teletype(kBell);
      break;
    case kBackspace:
      if (cursor.column > console.windowTopLeft.column) --cursor.column;
      break;
    case kLineFeed:
      consoleLineFeed(cursor);
      break;
    case kCarriageReturn:
      cursor.column = console.windowTopLeft.column;
      break;
  }
}

// The cursor never rests beyond the right column: past it, the next line starts at once.
void advance(ScreenPoint& cursor, int columns) {
  // This is the last column drawn, so it cannot pass the right edge: in an 80-column window, 2
  // characters from column 78 give 79, and the cursor wraps to column 0.
  cursor.column = static_cast<std::uint8_t>(cursor.column + columns - 1);
  if (cursor.column < console.windowBottomRight.column) {
    ++cursor.column;
    return;
  }
  cursor.column = console.windowTopLeft.column;
  consoleLineFeed(cursor);
}

}  // namespace

void startConsole() {
  if (!video::isTextMode(video::getMode().number)) video::setMode(video::kColourText80);
  std::uint8_t columns = video::getMode().columns;
  // An adapter without the service leaves the answer at 0; one with it may
  // truly answer 0, for a screen of one row, and gives its font's height too.
  video::FontInformation font = video::fontInformation();
  bool answered = font.lastRow != 0 || font.characterHeight != 0;
  std::uint8_t rows = answered ? static_cast<std::uint8_t>(font.lastRow + 1) : kDefaultRows;
  console.windowTopLeft = {0, 0};
  // Corners are inclusive: 80 columns by 25 rows end at {79, 24}.
  console.windowBottomRight = {static_cast<std::uint8_t>(columns - 1),
                               static_cast<std::uint8_t>(rows - 1)};
  console.textAttribute =
      video::readAttributeAtCursor() & static_cast<std::uint8_t>(~video::kBlinkBit);
  console.breakCheckOn = 1;
  console.breakPending = 0;
  // Hooked after both flags are set, or a break arriving in between would be wiped.
  pc::setBreakHook(breakHook);
  bindToConsole(standardInput);
  openForReading(standardInput);
  bindToConsole(standardOutput);
  openForWriting(standardOutput);
}

void clearScreen() {
  video::scrollUp(0, console.textAttribute, console.windowTopLeft, console.windowBottomRight);
  video::setCursor(console.windowTopLeft);
  video::show();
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
  video::Screen& screen = video::textArea();
  const std::uint8_t* bytes = file.buffer;
  const std::uint8_t* end = bytes + count;
  while (bytes < end) {
    if (isControl(*bytes)) {
      drawControl(cursor, *bytes++);
      continue;
    }
    // A run of ordinary characters goes into screen memory together, as far
    // as the row goes.
    int room = console.windowBottomRight.column - cursor.column + 1;
    // With the right edge at 79 and the cursor at 75 there is room for 5, so 10 plain characters
    // take two passes.
    int length = screen.putRunUntil(cursor.column, cursor.row, bytes,
                                    std::min<int>(static_cast<int>(end - bytes), room),
                                    console.textAttribute, kControls);
    bytes += length;
    advance(cursor, length);
  }
  video::setCursor(cursor);
  video::show();
  // Polled last, since the "^C" echo starts from the stored cursor and would otherwise overwrite
  // the new text.
  pollBreak();
  return 0;
}

// An empty result leaves bufferPos equal to bufferEnd, which the scans take as the end of the
// text.
std::uint16_t consoleRead(TextFile& file) {
  std::size_t got = pc::keyboard::readLine(file.buffer, file.bufferSize);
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
    video::writeCharacter(byte, console.textAttribute);
    advance(cursor, 1);
  }
  video::setCursor(cursor);
  video::show();
}

void pollBreak() {
  if (console.breakPending == 0) return;
  // Cleared before stopping: closing standardOutput can poll again, and a mark still set would
  // restart the stop.
  console.breakPending = 0;
  pc::keyboard::emptyBuffer();
  for (std::uint8_t byte : kBreakEcho) consolePutChar(byte);
  stopProgram(kBreakExitCode);
}

// Only touches atomics, as it may interrupt drawing; relaxed order suffices because the mark
// publishes no other data.
void breakHook() {
  if (console.breakCheckOn.load(std::memory_order_relaxed))
    console.breakPending.store(1, std::memory_order_relaxed);
}

}  // namespace textio
