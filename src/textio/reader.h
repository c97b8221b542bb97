// Number and line reading from a text file open for input. A scanner runs
// over the buffered bytes in order and keeps its phase across refills; the
// file is refilled only when its buffer is exhausted and a byte is needed.
#pragma once

#include <cstdint>
#include <optional>

#include "textio/file_record.h"
#include "textio/text.h"

namespace textio {

constexpr std::uint8_t kMaxNumberLength = 32;

enum class ScanPhase : std::uint8_t {
  startingSkip,  // the separators before a number, from where the last item ended
  skipping,      // the same, after a refill
  collecting,
  searching,
  afterCarriageReturn,
};

struct Scanner {
  // Runs over the file's buffered bytes; true once the scan is finished.
  bool (*feed)(Scanner& scanner, TextFile& file);
  ScanPhase phase;
  std::uint8_t length;  // of the token collected so far
  std::uint8_t token[kMaxNumberLength];
};

// 0, with no failure, at the end of the text; 0 and 106 for a token that is no number.
std::int32_t readInteger(TextFile& file);
// Past the next CR (and an LF right after it), or up to the end of the text.
void skipLine(TextFile& file);
// Whether the scan ran.
bool scanInput(TextFile& file, Scanner& scanner);
// A token of 1 to 32 bytes: optional sign, then decimal digits or "$" and hex digits.
std::optional<std::int32_t> textToInteger(const std::uint8_t* token, std::uint8_t length);

}  // namespace textio
