// The console: the text screen behind standardInput and standardOutput, the
// drawing of every byte, and the break key.
#pragma once

#include <atomic>
#include <cstdint>

#include "platform/video.h"
#include "textio/text_file.h"

namespace textio {

using ScreenPoint = platform::video::Position;

extern std::uint8_t textAttribute;
extern ScreenPoint windowTopLeft;
extern ScreenPoint windowBottomRight;  // inclusive
// Set at an unforeseen moment by breakHook: one-byte flags, no lock.
extern std::atomic<std::uint8_t> breakCheckOn;
extern std::atomic<std::uint8_t> breakPending;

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

// The console's part of a fresh start.
void resetConsoleState();

}  // namespace textio
