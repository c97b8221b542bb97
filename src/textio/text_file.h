// The text file record, its life cycle and the device-operation contract.
#pragma once

#include <cstdint>

#include "textio/text.h"

namespace textio {

constexpr std::uint16_t kTextBufferSize = 128;
constexpr std::uint16_t kMaxNameLength = 79;

constexpr std::uint16_t modeClosed = 0xD7B0;
constexpr std::uint16_t modeInput = 0xD7B1;
constexpr std::uint16_t modeOutput = 0xD7B2;
constexpr std::uint16_t modeInOut = 0xD7B3;  // asked for by the append open only

struct TextFile;
// Every device operation gives a status: 0, or the code of its failure.
using DeviceOp = std::uint16_t (*)(TextFile& file);

struct TextFile {
  std::uint16_t handle;
  std::uint16_t mode;
  std::uint16_t bufferSize;
  std::uint16_t reserved;
  std::uint16_t bufferPos;  // input: next byte to take; output: bytes waiting
  std::uint16_t bufferEnd;  // input: valid bytes in the buffer
  std::uint8_t* buffer;
  DeviceOp openOp;
  DeviceOp inOutOp;  // refill (input) or write-out (output)
  DeviceOp flushOp;  // at the end of each statement
  DeviceOp closeOp;
  std::uint8_t userData[16];
  char name[kMaxNameLength + 1];
  std::uint8_t ownBuffer[kTextBufferSize];
};

// Binding, the opens and closeFile run whatever ioStatus holds.
void assignFile(TextFile& file, Text name);
void openForReading(TextFile& file);
void openForWriting(TextFile& file);
void openForAppending(TextFile& file);
void closeFile(TextFile& file);

// Ends a read or write statement: output so far reaches its device.
void finishStatement(TextFile& file);
void callInOut(TextFile& file);
void callFlush(TextFile& file);

}  // namespace textio
