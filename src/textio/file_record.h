// The text file record and the device-operation contract; the operations on
// it are text_file.h's.
#pragma once

#include <cstdint>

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

}  // namespace textio
