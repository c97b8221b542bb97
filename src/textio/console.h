// The console: the text screen behind standardInput and standardOutput, the
// drawing of every byte, and the break key.
#pragma once

#include <atomic>
#include <cstdint>

#include "pc/video.h"
#include "textio/file_record.h"

namespace textio {

using ScreenPoint = pc::video::Position;

// Set once by startConsole; only breakPending changes afterwards.
struct Console {
  std::uint8_t textAttribute;
  ScreenPoint windowTopLeft;
  ScreenPoint windowBottomRight;  // inclusive
  // Set at an unforeseen moment by breakHook: one-byte flags, no lock.
  std::atomic<std::uint8_t> breakCheckOn;
  std::atomic<std::uint8_t> breakPending;
};

extern Console console;

void startConsole();
void clearScreen();

void bindToConsole(TextFile& file);
std::uint16_t consoleOpen(TextFile& file);
std::uint16_t consoleWrite(TextFile& file);
std::uint16_t consoleRead(TextFile& file);
std::uint16_t consoleNoOp(TextFile& file);

// Draws one byte at the cursor, past any file's buffer.
void consolePutChar(std::uint8_t byte);
// Acts on a marked break: "^C", a line end, stop with 255.
void pollBreak();
void breakHook();

}  // namespace textio
