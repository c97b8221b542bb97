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
// without filling it (a full buffer goes to the device at once), with room
// for `touched` bytes from there, and the file takes them: the common case,
// put in place for the budget of instructions a statement write. Null where
// the general way must take them.
std::uint8_t* roomFor(TextFile& file, std::int32_t count, std::int32_t touched) {
  if (ioStatus != 0 || file.mode != modeOutput || file.bufferPos + count >= file.bufferSize ||
      file.bufferPos + touched > file.bufferSize) {
    return nullptr;
  }
  std::uint8_t* at = file.buffer + file.bufferPos;
  file.bufferPos = static_cast<std::uint16_t>(file.bufferPos + count);
  return at;
}

// The magnitude as unsigned, so that the most negative value has one too.
std::uint32_t magnitudeOf(std::int32_t value) {
  std::uint32_t magnitude = static_cast<std::uint32_t>(value);
  return value < 0 ? 0u - magnitude : magnitude;
}

// The decimal digits of a magnitude.
int digitsOf(std::uint32_t magnitude) {
  int digits = 1;
  for (std::uint64_t power = 10; power <= magnitude; power *= 10) ++digits;
  return digits;
}

}  // namespace

void writeText(TextFile& file, Text text, std::int16_t width) {
  std::uint8_t length = lengthOf(text);
  if (width > length) padWithBlanks(file, width - length);
  if (length > 0) putBytes(file, bytesOf(text), length);
}

void writeInteger(TextFile& file, std::int32_t value, std::int16_t width) {
  std::uint32_t magnitude = magnitudeOf(value);
  std::int32_t length = digitsOf(magnitude) + (value < 0 ? 1 : 0);
  std::int32_t field = std::max<std::int32_t>(width, length);
  // A field of a few blanks is one store of them (bytes past the field are
  // free room), then the digits backwards from its end.
  constexpr std::int32_t kBlanksAtOnce = 8;
  if (std::uint8_t* at = field <= kBlanksAtOnce ? roomFor(file, field, kBlanksAtOnce) : nullptr) {
    std::memcpy(at, "        ", kBlanksAtOnce);
    std::uint8_t* digit = at + field;
    do {
      *--digit = static_cast<std::uint8_t>('0' + magnitude % 10);
      magnitude /= 10;
    } while (magnitude != 0);
    if (value < 0) *--digit = '-';
    return;
  }
  NumberText number = formatInteger(value);
  if (field > length) padWithBlanks(file, field - length);
  putBytes(file, reinterpret_cast<const std::uint8_t*>(number.bytes), number.length);
}

void writeLineEnd(TextFile& file) {
  if (std::uint8_t* at = roomFor(file, sizeof kLineEnd, sizeof kLineEnd)) {
    at[0] = kLineEnd[0];
    at[1] = kLineEnd[1];
  } else if (!putBytes(file, kLineEnd, sizeof kLineEnd)) {
    return;
  }
  if (file.flushOp) callFlush(file);
}

NumberText formatInteger(std::int32_t value) {
  std::uint32_t magnitude = magnitudeOf(value);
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
