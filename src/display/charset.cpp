// How each set sends the screen's characters.
#include "display/charset.h"

namespace display {

// clang-format off
constexpr std::array<char32_t, 256> kCodePoints = {
    0x0020, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022,  // 00
    0x25D8, 0x25CB, 0x25D9, 0x2642, 0x2640, 0x266A, 0x266B, 0x263C,  // 08
    0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7, 0x25AC, 0x21A8,  // 10
    0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC,  // 18
    0x0020, 0x0021, 0x0022, 0x0023, 0x0024, 0x0025, 0x0026, 0x0027,  // 20
    0x0028, 0x0029, 0x002A, 0x002B, 0x002C, 0x002D, 0x002E, 0x002F,  // 28
    0x0030, 0x0031, 0x0032, 0x0033, 0x0034, 0x0035, 0x0036, 0x0037,  // 30
    0x0038, 0x0039, 0x003A, 0x003B, 0x003C, 0x003D, 0x003E, 0x003F,  // 38
    0x0040, 0x0041, 0x0042, 0x0043, 0x0044, 0x0045, 0x0046, 0x0047,  // 40
    0x0048, 0x0049, 0x004A, 0x004B, 0x004C, 0x004D, 0x004E, 0x004F,  // 48
    0x0050, 0x0051, 0x0052, 0x0053, 0x0054, 0x0055, 0x0056, 0x0057,  // 50
    0x0058, 0x0059, 0x005A, 0x005B, 0x005C, 0x005D, 0x005E, 0x005F,  // 58
    0x0060, 0x0061, 0x0062, 0x0063, 0x0064, 0x0065, 0x0066, 0x0067,  // 60
    0x0068, 0x0069, 0x006A, 0x006B, 0x006C, 0x006D, 0x006E, 0x006F,  // 68
    0x0070, 0x0071, 0x0072, 0x0073, 0x0074, 0x0075, 0x0076, 0x0077,  // 70
    0x0078, 0x0079, 0x007A, 0x007B, 0x007C, 0x007D, 0x007E, 0x2302,  // 78
    0x0410, 0x0411, 0x0412, 0x0413, 0x0414, 0x0415, 0x0416, 0x0417,  // 80
    0x0418, 0x0419, 0x041A, 0x041B, 0x041C, 0x041D, 0x041E, 0x041F,  // 88
    0x0420, 0x0421, 0x0422, 0x0423, 0x0424, 0x0425, 0x0426, 0x0427,  // 90
    0x0428, 0x0429, 0x042A, 0x042B, 0x042C, 0x042D, 0x042E, 0x042F,  // 98
    0x0430, 0x0431, 0x0432, 0x0433, 0x0434, 0x0435, 0x0436, 0x0437,  // A0
    0x0438, 0x0439, 0x043A, 0x043B, 0x043C, 0x043D, 0x043E, 0x043F,  // A8
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556,  // B0
    0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,  // B8
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,  // C0
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,  // C8
    0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,  // D0
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,  // D8
    0x0440, 0x0441, 0x0442, 0x0443, 0x0444, 0x0445, 0x0446, 0x0447,  // E0
    0x0448, 0x0449, 0x044A, 0x044B, 0x044C, 0x044D, 0x044E, 0x044F,  // E8
    0x0401, 0x0451, 0x0404, 0x0454, 0x0407, 0x0457, 0x040E, 0x045E,  // F0
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x2116, 0x00A4, 0x25A0, 0x00A0,  // F8
};
// clang-format on

namespace {

constexpr std::size_t kNotFound = std::u32string_view::npos;

// Cyrillic in ASCII, a letter for a letter, as a cell is one column: the
// KOI-7 correspondence, the Latin letter that KOI8 puts each Cyrillic letter
// over, in the Cyrillic letter's own case. Ч Ш Щ Ъ Э Ю stand over signs, not
// letters, and take in both cases the signs under their small letters,
// ^ [ ] _ \ @ (under the capital Ъ lies DEL). Ё Є Ї Ў take the letters of
// Е Е И У.
constexpr std::u32string_view kCyrillic =
    U"АБВГДЕЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ"
    U"абвгдежзийклмнопрстуфхцчшщъыьэюя"
    U"ЁёЄєЇїЎў";
constexpr std::string_view kTransliteration =
    "ABWGDEVZIJKLMNOPRSTUFHC^[]_YX\\@Q"
    "abwgdevzijklmnoprstufhc^[]_yx\\@q"
    "EeEeIiUu";
static_assert(kCyrillic.size() == kTransliteration.size());

// A character in ASCII, for a set that lacks it. Of the PC's box drawing only
// these four are plain lines; the rest are corners, tees and crosses.
constexpr char standIn(char32_t character) {
  std::size_t letter = kCyrillic.find(character);
  if (letter != kNotFound) return kTransliteration[letter];
  switch (character) {
    case U'─':
      return '-';
    case U'═':
      return '=';
    case U'│':
    case U'║':
      return '|';
    case U'\u00A0':
      return ' ';  // no-break space
    case U'■':
      return '#';  // the PC's small block
  }
  if (character >= U'─' && character <= U'╿') return '+';  // box drawing
  if (character >= U'▀' && character <= U'▟') return '#';  // blocks and shades
  return '?';
}

constexpr Glyph byte(std::uint32_t value) {
  return {{static_cast<std::uint8_t>(value), 0, 0}, 1};
}

constexpr Glyph utf8(char32_t codePoint) {
  if (codePoint < 0x80) return byte(codePoint);
  if (codePoint < 0x800) {
    return {{static_cast<std::uint8_t>(0xC0 | (codePoint >> 6)),
             static_cast<std::uint8_t>(0x80 | (codePoint & 0x3F)), 0},
            2};
  }
  return {{static_cast<std::uint8_t>(0xE0 | (codePoint >> 12)),
           static_cast<std::uint8_t>(0x80 | ((codePoint >> 6) & 0x3F)),
           static_cast<std::uint8_t>(0x80 | (codePoint & 0x3F))},
          3};
}

constexpr GlyphTable tableFor(const CharsetRow& set) {
  GlyphTable table{};
  for (std::size_t cell = 0; cell < table.size(); ++cell) {
    char32_t character = kCodePoints[cell];
    if (set.encoding == Encoding::utf8) {
      table[cell] = utf8(character);
      continue;
    }
    std::size_t at = set.upper.find(character);
    bool own = set.encoding == Encoding::screenCodePage && cell >= set.first;
    table[cell] = character < 0x80  ? byte(character)
                  : own             ? byte(static_cast<std::uint32_t>(cell))
                  : at != kNotFound ? byte(set.first + static_cast<std::uint32_t>(at))
                                    : byte(static_cast<std::uint8_t>(standIn(character)));
  }
  return table;
}

constexpr std::array<GlyphTable, kCharsetCount> allTables() {
  std::array<GlyphTable, kCharsetCount> tables{};
  for (std::size_t set = 0; set < kCharsetCount; ++set) tables[set] = tableFor(kCharsets[set]);
  return tables;
}

constinit const std::array<GlyphTable, kCharsetCount> kGlyphTables = allTables();

// Lower case, without "-" and "_", on both sides.
constexpr bool sameCodeset(std::string_view given, std::string_view name) {
  auto next = [](std::string_view text, std::size_t& at) {
    while (at < text.size() && (text[at] == '-' || text[at] == '_')) ++at;
    if (at == text.size()) return '\0';
    char c = text[at++];
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
  };
  std::size_t a = 0;
  std::size_t b = 0;
  for (;;) {
    char x = next(given, a);
    if (x != next(name, b)) return false;
    if (x == '\0') return true;
  }
}

}  // namespace

const CharsetRow& charsetNamed(std::string_view codeset) {
  if (codeset.empty()) return kCharsets[0];
  for (const CharsetRow& set : kCharsets) {
    if (sameCodeset(codeset, set.name)) return set;
    for (std::string_view alias : set.aliases) {
      if (!alias.empty() && sameCodeset(codeset, alias)) return set;
    }
  }
  return kCharsets[kCharsetCount - 1];
}

std::uint8_t screenByteFor(const CharsetRow& set, char32_t character) {
  constexpr std::uint8_t kNoGlyph = '?';
  constexpr char32_t kFirstUpper = 0x80;
  char32_t point = character;
  if (character >= kFirstUpper) {
    if (set.encoding == Encoding::screenCodePage) return static_cast<std::uint8_t>(character);
    if (set.encoding == Encoding::eightBit) {
      if (character < set.first || character - set.first >= set.upper.size()) return kNoGlyph;
      point = set.upper[character - set.first];
    }
  }
  // 0x00 shows a blank too, and is no character to type.
  for (std::size_t screenByte = 1; screenByte < kCodePoints.size(); ++screenByte) {
    if (kCodePoints[screenByte] == point) return static_cast<std::uint8_t>(screenByte);
  }
  return kNoGlyph;
}

const GlyphTable& glyphsFor(const CharsetRow& set) {
  return kGlyphTables[static_cast<std::size_t>(&set - kCharsets)];
}

}  // namespace display
