#include "textio/writer.h"

#include <algorithm>
#include <cstring>

#include "textio/io_status.h"

namespace textio {

namespace {

constexpr std::uint8_t kBlank = ' ';

// The buffer filled in pieces, each as large as the room left: a full buffer
// goes to the device in the middle of the statement.
template <typename Fill>
bool putInPieces(TextFile& file, std::int32_t count, Fill fill) {
  if (ioStatus != 0) return false;
  if (file.mode != modeOutput) {
    ioStatus = kFileNotOpenForOutput;
    return false;
  }
  while (count > 0) {
    std::int32_t room = file.bufferSize - file.bufferPos;
    std::int32_t piece = std::min(count, room);
    fill(file.buffer + file.bufferPos, static_cast<std::size_t>(piece));
    file.bufferPos = static_cast<std::uint16_t>(file.bufferPos + piece);
    count -= piece;
    if (file.bufferPos == file.bufferSize) callInOut(file);
  }
  return true;
}

// Where a statement's next count bytes go when they fit in the room left
// without filling it (a full buffer goes to the device at once), and the file
// takes them: the common case, put in place for the budget of instructions a
// statement write. Null where the general way must take them.
std::uint8_t* roomFor(TextFile& file, std::int32_t count) {
  if (ioStatus != 0 || file.mode != modeOutput || file.bufferPos + count >= file.bufferSize) {
    return nullptr;
  }
  std::uint8_t* at = file.buffer + file.bufferPos;
  file.bufferPos = static_cast<std::uint16_t>(file.bufferPos + count);
  return at;
}

}  // namespace

void writeText(TextFile& file, Text text, std::int16_t width) {
  std::uint8_t length = lengthOf(text);
  if (width > length) padWithBlanks(file, width - length);
  if (length > 0) putBytes(file, bytesOf(text), length);
}

void writeInteger(TextFile& file, std::int32_t value, std::int16_t width) {
  NumberText number = formatInteger(value);
  std::int32_t blanks = width > number.length ? width - number.length : 0;
  if (std::uint8_t* at = roomFor(file, blanks + number.length)) {
    for (std::int32_t i = 0; i < blanks; ++i) *at++ = kBlank;
    for (std::uint8_t i = 0; i < number.length; ++i)
      *at++ = static_cast<std::uint8_t>(number.bytes[i]);
    return;
  }
  if (blanks > 0) padWithBlanks(file, blanks);
  putBytes(file, reinterpret_cast<const std::uint8_t*>(number.bytes), number.length);
}

void writeLineEnd(TextFile& file) {
  if (std::uint8_t* at = roomFor(file, sizeof kLineEnd)) {
    at[0] = kLineEnd[0];
    at[1] = kLineEnd[1];
  } else if (!putBytes(file, kLineEnd, sizeof kLineEnd)) {
    return;
  }
  if (file.flushOp) callFlush(file);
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
  putInPieces(file, count,
              [](std::uint8_t* at, std::size_t piece) { std::memset(at, kBlank, piece); });
}

bool putBytes(TextFile& file, const std::uint8_t* bytes, std::int32_t count) {
  return putInPieces(file, count, [&bytes](std::uint8_t* at, std::size_t piece) {
    std::memcpy(at, bytes, piece);
    bytes += piece;
  });
}

}  // namespace textio
