#include "textio/reader.h"

#include <cstring>

#include "textio/io_status.h"
#include "textio/text_file.h"

namespace textio {

namespace {

constexpr std::uint8_t kBlank = 0x20;

// Separators and the rest of a line are passed over a word of eight bytes at a
// time; only the word in which the scan stops, and what is left after the last
// whole word, are taken byte by byte: the budget is the reading rate and
// the instructions per MiB read, against the C baseline. A word is only
// asked whether some byte of it stops the scan, which does not depend on the
// order the machine keeps its bytes in.
using Word = std::uint64_t;
constexpr Word kOnes = 0x0101010101010101;
constexpr Word kHighBits = kOnes * 0x80;
constexpr Word kLowBits = ~kHighBits;
constexpr std::uint16_t kWordSize = sizeof(Word);

Word wordAt(const std::uint8_t* at) {
  Word word;
  std::memcpy(&word, at, sizeof word);
  return word;
}

// Nonzero exactly when a byte of the word is zero: a borrow can only start at a
// zero byte, so no byte before the first zero one is marked.
constexpr Word hasZero(Word word) {
  return (word - kOnes) & ~word & kHighBits;
}

constexpr Word hasByte(Word word, std::uint8_t byte) {
  return hasZero(word ^ (kOnes * byte));
}

// A byte above kBlank has its top bit set, or its low seven bits plus
// 0x7F - kBlank reach that bit; the sum never carries out of its byte.
constexpr Word hasAboveBlank(Word word) {
  return (((word & kLowBits) + (kLowBits - kOnes * kBlank)) | word) & kHighBits;
}

constexpr Word endsSeparators(Word word) {
  return hasAboveBlank(word) | hasByte(word, kEndOfTextMark);
}

constexpr Word endsLineSearch(Word word) {
  return hasByte(word, kCarriageReturn) | hasByte(word, kEndOfTextMark);
}

// pos moved past the whole words before end in which no byte ends the scan.
template <Word (*ends)(Word)>
std::uint16_t passWords(const std::uint8_t* bytes, std::uint16_t pos, std::uint16_t end) {
  const std::uint8_t* at = bytes + pos;
  for (int words = (end - pos) / kWordSize; words > 0 && !ends(wordAt(at)); --words) {
    at += kWordSize;
  }
  return static_cast<std::uint16_t>(at - bytes);
}

bool isSeparator(std::uint8_t byte) {
  return byte <= kBlank && byte != kEndOfTextMark;
}

// Between numbers there are mostly a few separators: the first word's worth
// of them one by one, before the words, for the budget of instructions a
// number read; after a refill, words at once, for the instructions per MiB
// of separators read.
constexpr int kSeparatorsOneByOne = kWordSize;

bool feedNumber(Scanner& scanner, TextFile& file) {
  const std::uint8_t* bytes = file.buffer;
  std::uint16_t pos = file.bufferPos;
  const std::uint16_t end = file.bufferEnd;
  bool finished = false;
  if (scanner.phase == ScanPhase::startingSkip) {
    for (int i = 0; i < kSeparatorsOneByOne && pos < end && isSeparator(bytes[pos]); ++i) ++pos;
    scanner.phase = ScanPhase::skipping;
  }
  if (scanner.phase == ScanPhase::skipping) {
    if (pos < end && isSeparator(bytes[pos])) {
      pos = passWords<endsSeparators>(bytes, pos, end);
      while (pos < end && isSeparator(bytes[pos])) ++pos;
    }
    if (pos < end) {
      if (bytes[pos] == kEndOfTextMark) {
        finished = true;  // left in place: the text ends here
      } else {
        scanner.phase = ScanPhase::collecting;
      }
    }
  }
  if (!finished && scanner.phase == ScanPhase::collecting) {
    while (pos < end && bytes[pos] > kBlank) {
      scanner.token[scanner.length++] = bytes[pos++];
      if (scanner.length == kMaxNumberLength) break;
    }
    // A separator stops the token and stays; so does a full token.
    finished = pos < end || scanner.length == kMaxNumberLength;
  }
  file.bufferPos = pos;
  return finished;
}

bool feedLine(Scanner& scanner, TextFile& file) {
  const std::uint8_t* bytes = file.buffer;
  std::uint16_t pos = file.bufferPos;
  const std::uint16_t end = file.bufferEnd;
  bool finished = false;
  if (scanner.phase == ScanPhase::searching) {
    pos = passWords<endsLineSearch>(bytes, pos, end);
    while (pos < end && bytes[pos] != kCarriageReturn && bytes[pos] != kEndOfTextMark) ++pos;
    if (pos < end && bytes[pos] == kEndOfTextMark) {
      finished = true;
    } else if (pos < end) {
      ++pos;
      scanner.phase = ScanPhase::afterCarriageReturn;
    }
  }
  if (!finished && scanner.phase == ScanPhase::afterCarriageReturn && pos < end) {
    if (bytes[pos] == kLineFeed) ++pos;
    finished = true;
  }
  file.bufferPos = pos;
  return finished;
}

int hexDigit(std::uint8_t byte) {
  if (byte >= '0' && byte <= '9') return byte - '0';
  if (byte >= 'A' && byte <= 'F') return byte - 'A' + 10;
  if (byte >= 'a' && byte <= 'f') return byte - 'a' + 10;
  return -1;
}

// The scan with its feed known, so that the feed is inlined: the budget of
// instructions a number read.
template <bool (*feed)(Scanner&, TextFile&)>
bool scanWith(TextFile& file, Scanner& scanner) {
  if (ioStatus != 0) return false;
  if (file.mode != modeInput) {
    ioStatus = kFileNotOpenForInput;
    return false;
  }
  if (file.bufferPos == file.bufferEnd) callInOut(file);
  while (file.bufferPos != file.bufferEnd) {
    if (feed(scanner, file)) return true;
    callInOut(file);  // a failed refill brings no bytes and ends the scan
  }
  return true;
}

bool feedAny(Scanner& scanner, TextFile& file) {
  return scanner.feed(scanner, file);
}

}  // namespace

bool scanInput(TextFile& file, Scanner& scanner) {
  return scanWith<feedAny>(file, scanner);
}

std::int32_t readInteger(TextFile& file) {
  // The token is filled as far as its length says.
  Scanner scanner;
  scanner.feed = feedNumber;
  scanner.phase = ScanPhase::startingSkip;
  scanner.length = 0;
  scanWith<feedNumber>(file, scanner);
  if (scanner.length == 0) return 0;
  std::optional<std::int32_t> value = textToInteger(scanner.token, scanner.length);
  if (!value) {
    ioStatus = kInvalidNumber;
    return 0;
  }
  return *value;
}

void skipLine(TextFile& file) {
  Scanner scanner;
  scanner.feed = feedLine;
  scanner.phase = ScanPhase::searching;
  scanner.length = 0;
  if (scanWith<feedLine>(file, scanner) && file.flushOp) callFlush(file);
}

std::optional<std::int32_t> textToInteger(const std::uint8_t* token, std::uint8_t length) {
  const std::uint8_t* at = token;
  const std::uint8_t* end = token + length;
  bool negative = false;
  if (*at == '+' || *at == '-') negative = *at++ == '-';
  if (at == end) return std::nullopt;
  std::uint32_t value = 0;
  if (*at == '$') {
    if (++at == end) return std::nullopt;
    for (; at < end; ++at) {
      int digit = hexDigit(*at);
      if (digit < 0 || value > 0x0FFFFFFFu) return std::nullopt;  // a 1 bit would drop out
      value = value * 16 + static_cast<std::uint32_t>(digit);
    }
    // Two's complement in 32 bits; a "-" negates modulo 2^32.
    if (negative) value = 0u - value;
    return static_cast<std::int32_t>(value);
  }
  // Past the limit when above its tenth, or at it with a digit above its last.
  const std::uint32_t limit = negative ? 2147483648u : 2147483647u;
  const std::uint32_t tenth = limit / 10;
  const std::uint32_t lastDigit = limit % 10;
  for (; at < end; ++at) {
    if (*at < '0' || *at > '9') return std::nullopt;
    std::uint32_t digit = *at - '0';
    if (value > tenth || (value == tenth && digit > lastDigit)) return std::nullopt;
    value = value * 10 + digit;
  }
  return static_cast<std::int32_t>(negative ? 0u - value : value);
}

}  // namespace textio
