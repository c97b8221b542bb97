#include "host/line_editing.h"

#include <algorithm>
#include <iterator>

namespace host {

namespace {

constexpr std::uint8_t kTab = 0x09;
constexpr std::uint8_t kLineFeed = 0x0A;
constexpr std::uint8_t kCarriageReturn = 0x0D;
constexpr std::uint8_t kEscape = 0x1B;
constexpr std::uint8_t kFirstPrintable = 0x20;
constexpr std::uint8_t kDelete = 0x7F;

// The escape sequences that keys which are no text send: CSI (ESC [), its
// parameter and intermediate bytes up to a final byte; SS3 (ESC O) and one
// byte; ESC and any other one byte (Alt and a key).
enum Sequence : std::uint8_t { kNone, kAfterEscape, kControlSequence, kSingleShift };
constexpr std::uint8_t kFirstFinal = 0x40;
constexpr std::uint8_t kLastFinal = 0x7E;

struct Range {
  char32_t first;
  char32_t last;
};

// The combining marks of the scripts in use, which a terminal draws over the
// character before them: one character with it, as the erase takes it back.
constexpr Range kCombining[] = {
    {0x0300, 0x036F}, {0x0483, 0x0489}, {0x0591, 0x05BD}, {0x05BF, 0x05BF},   {0x05C1, 0x05C2},
    {0x05C4, 0x05C5}, {0x05C7, 0x05C7}, {0x0610, 0x061A}, {0x064B, 0x065F},   {0x0670, 0x0670},
    {0x06D6, 0x06DC}, {0x06DF, 0x06E4}, {0x06E7, 0x06E8}, {0x06EA, 0x06ED},   {0x0E31, 0x0E31},
    {0x0E34, 0x0E3A}, {0x0E47, 0x0E4E}, {0x1AB0, 0x1AFF}, {0x1DC0, 0x1DFF},   {0x200D, 0x200D},
    {0x20D0, 0x20FF}, {0xFE00, 0xFE0F}, {0xFE20, 0xFE2F}, {0x1F3FB, 0x1F3FF},
};

// The wide (East Asian) characters, two cells on a terminal.
constexpr Range kWide[] = {
    {0x1100, 0x115F},   {0x2E80, 0x303E},   {0x3041, 0x33FF},   {0x3400, 0x4DBF},
    {0x4E00, 0x9FFF},   {0xA000, 0xA4CF},   {0xAC00, 0xD7A3},   {0xF900, 0xFAFF},
    {0xFE30, 0xFE4F},   {0xFF00, 0xFF60},   {0xFFE0, 0xFFE6},   {0x1F300, 0x1F64F},
    {0x1F900, 0x1F9FF}, {0x20000, 0x2FFFD}, {0x30000, 0x3FFFD},
};

bool among(char32_t point, const Range* ranges, std::size_t count) {
  for (std::size_t i = 0; i < count; ++i) {
    if (ranges[i].first <= point && point <= ranges[i].last) return true;
  }
  return false;
}

struct Decoded {
  char32_t point;
  std::uint8_t length;  // 0: no valid sequence starts here
};

// One UTF-8 sequence as RFC 3629 has them: no overlong form, no surrogate,
// nothing past U+10FFFF. Out of line, as every character needs it twice
// over: the budget of the page's .wasm.
[[gnu::noinline]] Decoded decode(const std::uint8_t* bytes, std::size_t at, std::size_t length) {
  static constexpr char32_t kLeast[] = {0x80, 0x800, 0x10000};
  std::uint8_t first = bytes[at];
  if (first < 0x80) return {first, 1};
  int more = first >= 0xF0 ? 3 : first >= 0xE0 ? 2 : 1;
  if (first < 0xC2 || first > 0xF4 || length - at <= static_cast<std::size_t>(more)) return {0, 0};
  char32_t point = first & (0x3F >> more);
  for (int i = 1; i <= more; ++i) {
    std::uint8_t next = bytes[at + i];
    if ((next & 0xC0) != 0x80) return {0, 0};
    point = (point << 6) | (next & 0x3F);
  }
  if (point < kLeast[more - 1] || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF)) {
    return {0, 0};
  }
  return {point, static_cast<std::uint8_t>(more + 1)};
}

bool isControl(std::uint8_t byte) {
  return byte < kFirstPrintable || byte == kDelete;
}

bool is(std::uint8_t key, int special) {
  return special != kNoKey && key == special;
}

// The start of the line's last character.
std::size_t lastCharacter(const TypedLine& line, bool utf8) {
  std::size_t at = 0;
  std::size_t last = 0;
  while (at < line.length) {
    last = at;
    at += characterAt(line.bytes, at, line.length, utf8).length;
  }
  return last;
}

bool endsInBlank(const TypedLine& line, bool utf8) {
  std::uint8_t first = line.bytes[lastCharacter(line, utf8)];
  return first == ' ' || first == kTab;
}

// Whether the key belongs to an escape sequence under way; a control byte
// ends one and counts as itself.
bool inSequence(TypedLine& line, std::uint8_t key) {
  if (line.sequence == kNone) return false;
  if (isControl(key)) {
    line.sequence = kNone;
    return false;
  }
  switch (line.sequence) {
    case kAfterEscape:
      line.sequence = key == '[' ? kControlSequence : key == 'O' ? kSingleShift : kNone;
      break;
    case kControlSequence:
      if (key >= kFirstFinal && key <= kLastFinal) line.sequence = kNone;
      break;
    default:
      line.sequence = kNone;
  }
  return true;
}

}  // namespace

Character characterAt(const std::uint8_t* bytes, std::size_t at, std::size_t length, bool utf8) {
  std::uint8_t first = bytes[at];
  if (first == kTab) return {1, 1, 0, Shown::tab, first};
  if (isControl(first)) return {1, 1, 2, Shown::control, first};
  Character character = {1, 1, 1, Shown::glyph, first};
  if (!utf8) return character;
  Decoded base = decode(bytes, at, length);
  if (base.length == 0) {
    character.shown = Shown::invalid;
  } else {
    character.length = character.baseLength = base.length;
    character.point = base.point;
    if (among(base.point, kWide, std::size(kWide))) character.cells = 2;
  }
  while (at + character.length < length) {
    Decoded mark = decode(bytes, at + character.length, length);
    if (mark.length == 0 || !among(mark.point, kCombining, std::size(kCombining))) break;
    character.length = static_cast<std::uint16_t>(character.length + mark.length);
  }
  return character;
}

Edit editTyped(TypedLine& line, std::uint8_t key, const EditingKeys& keys, std::size_t room) {
  if (inSequence(line, key)) return Edit::unchanged;
  if (key == kEscape) {
    line.sequence = kAfterEscape;
    return Edit::unchanged;
  }
  room = std::min(room, kMostTyped);
  if (key == kCarriageReturn || key == kLineFeed) {
    line.bytes[line.length++] = kLineFeed;
    return Edit::ended;
  }
  if (is(key, keys.endOfFile)) return line.length == 0 ? Edit::endOfInput : Edit::sent;
  if (is(key, keys.erase) || is(key, keys.kill) || is(key, keys.wordErase)) {
    if (line.length == 0) return Edit::unchanged;
    if (is(key, keys.kill)) {
      line.length = 0;
    } else if (is(key, keys.erase)) {
      line.length = static_cast<std::uint16_t>(lastCharacter(line, keys.utf8));
    } else {
      // As the terminal erases a word: the blanks at the end, then what is not blank.
      while (line.length > 0 && endsInBlank(line, keys.utf8)) {
        line.length = static_cast<std::uint16_t>(lastCharacter(line, keys.utf8));
      }
      while (line.length > 0 && !endsInBlank(line, keys.utf8)) {
        line.length = static_cast<std::uint16_t>(lastCharacter(line, keys.utf8));
      }
    }
    return Edit::erased;
  }
  // One byte stays for the line end.
  if (line.length + 1u >= room) return Edit::full;
  line.bytes[line.length++] = key;
  return Edit::typed;
}

}  // namespace host
