#include "textio/writer.h"

#include <algorithm>
#include <cstring>

#include "textio/status.h"

namespace textio {

namespace {

// Blanks when bytes is null.
bool fill(TextFile& file, const std::uint8_t* bytes, std::int32_t count) {
  if (ioStatus != 0) return false;
  if (file.mode != modeOutput) {
    ioStatus = 105;
    return false;
  }
  while (count > 0) {
    std::int32_t room = file.bufferSize - file.bufferPos;
    std::int32_t k = std::min(count, room);
    std::uint8_t* at = file.buffer + file.bufferPos;
    if (bytes) {
      std::memcpy(at, bytes, static_cast<std::size_t>(k));
      bytes += k;
    } else {
      std::memset(at, ' ', static_cast<std::size_t>(k));
    }
    file.bufferPos = static_cast<std::uint16_t>(file.bufferPos + k);
    count -= k;
    if (file.bufferPos == file.bufferSize) callInOut(file);
  }
  return true;
}

}  // namespace

void writeText(TextFile& file, Text text, std::int16_t width) {
  std::uint8_t length = lengthOf(text);
  if (width > length) padWithBlanks(file, width - length);
  if (length > 0) putBytes(file, bytesOf(text), length);
}

void writeInteger(TextFile& file, std::int32_t value, std::int16_t width) {
  NumberText number = formatInteger(value);
  if (width > number.length) padWithBlanks(file, width - number.length);
  putBytes(file, reinterpret_cast<const std::uint8_t*>(number.bytes), number.length);
}

void writeLineEnd(TextFile& file) {
  if (putBytes(file, kLineEnd, 2) && file.flushOp) callFlush(file);
}

NumberText formatInteger(std::int32_t value) {
  // The magnitude as unsigned, so that the most negative value has one too.
  std::uint32_t magnitude = static_cast<std::uint32_t>(value);
  if (value < 0) magnitude = 0u - magnitude;
  char reversed[10];
  int digits = 0;
  do {
    reversed[digits++] = static_cast<char>('0' + magnitude % 10);
    magnitude /= 10;
  } while (magnitude != 0);
  NumberText number = {};
  if (value < 0) number.bytes[number.length++] = '-';
  while (digits > 0) number.bytes[number.length++] = reversed[--digits];
  return number;
}

void padWithBlanks(TextFile& file, std::int32_t count) {
  fill(file, nullptr, count);
}

bool putBytes(TextFile& file, const std::uint8_t* bytes, std::int32_t count) {
  return fill(file, bytes, count);
}

}  // namespace textio
