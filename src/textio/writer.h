// The write operations: format into the file's buffer, hand a full buffer to
// the device in the middle of a statement, never cut a value.
#pragma once

#include <cstdint>

#include "textio/text.h"
#include "textio/text_file.h"

namespace textio {

struct NumberText {
  std::uint8_t length;  // 1 to 11
  char bytes[11];
};

// Right-aligned in width characters, blanks on the left; a width not above
// the length writes the value alone.
void writeText(TextFile& file, Text text, std::int16_t width);
void writeInteger(TextFile& file, std::int32_t value, std::int16_t width);
// CR LF, and the line goes to the device at once.
void writeLineEnd(TextFile& file);

NumberText formatInteger(std::int32_t value);
void padWithBlanks(TextFile& file, std::int32_t count);
// Whether the bytes went into the buffer (no earlier failure, file open for output).
bool putBytes(TextFile& file, const std::uint8_t* bytes, std::int32_t count);

}  // namespace textio
