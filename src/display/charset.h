// The terminal's character set: the screen's characters, and how each set
// the display may take sends them. A set is one row of kCharsets; all else
// (its glyph table, the tests' list) follows from the rows.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string_view>

namespace display {

// What each screen byte shows: code page 866 in 0x80-0xFF, the PC's graphic
// characters in 0x01-0x1F and 0x7F, 0x00 as a blank. No entry is a control.
extern const std::array<char32_t, 256> kCodePoints;

enum class Encoding : std::uint8_t {
  utf8,
  eightBit,
  screenCodePage,  // the screen's own: each byte from 0x80 on is itself
};

// Below 0x80 every eight-bit set here is ASCII. All but CP866 list their
// characters from 0xA0: their bytes 0x80-0x9F are never sent, as terminals
// may take them for C1 controls.
constexpr std::uint32_t kFirstGraphic = 0xA0;

struct CharsetRow {
  std::string_view name;  // as iconv names it
  // Other names of it; all are compared without regard to case, "-" or "_".
  std::array<std::string_view, 2> aliases;
  Encoding encoding;
  // An eight-bit set's characters at the bytes from `first` to 0xFF; the
  // screen's own code page has all of its upper half from 0x80.
  std::uint32_t first;
  std::u32string_view upper;
};

// The first, UTF-8, is the set when nothing names one: terminals today take
// it. The last, ASCII, stands in for every set not among the rows, and for
// every character that a set lacks.
inline constexpr CharsetRow kCharsets[] = {
    {"UTF-8", {}, Encoding::utf8, 0, U""},
    {"KOI8-R",
     {},
     Encoding::eightBit,
     kFirstGraphic,
     U"═║╒ё╓╔╕╖╗╘╙╚╛╜╝╞╟╠╡Ё╢╣╤╥╦╧╨╩╪╫╬©"
     U"юабцдефгхийклмнопярстужвьызшэщчъ"
     U"ЮАБЦДЕФГХИЙКЛМНОПЯРСТУЖВЬЫЗШЭЩЧЪ"},
    {"KOI8-U",
     {},
     Encoding::eightBit,
     kFirstGraphic,
     U"═║╒ёє╔ії╗╘╙╚╛ґ╝╞╟╠╡ЁЄ╣ІЇ╦╧╨╩╪Ґ╬©"
     U"юабцдефгхийклмнопярстужвьызшэщчъ"
     U"ЮАБЦДЕФГХИЙКЛМНОПЯРСТУЖВЬЫЗШЭЩЧЪ"},
    {"CP1251",
     {"windows-1251"},
     Encoding::eightBit,
     kFirstGraphic,
     U"\u00A0ЎўЈ¤Ґ¦§Ё©Є«¬\u00AD®Ї°±Ііґµ¶·ё№є»јЅѕї"
     U"АБВГДЕЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ"
     U"абвгдежзийклмнопрстуфхцчшщъыьэюя"},
    {"ISO-8859-5",
     {},
     Encoding::eightBit,
     kFirstGraphic,
     U"\u00A0ЁЂЃЄЅІЇЈЉЊЋЌ\u00ADЎЏАБВГДЕЖЗИЙКЛМНОП"
     U"РСТУФХЦЧШЩЪЫЬЭЮЯабвгдежзийклмноп"
     U"рстуфхцчшщъыьэюя№ёђѓєѕіїјљњћќ§ўџ"},
    // Its capital letters stand at 0x80-0x9F.
    {"CP866", {"IBM866"}, Encoding::screenCodePage, 0x80, U""},
    {"ASCII", {"US-ASCII", "ANSI_X3.4-1968"}, Encoding::eightBit, kFirstGraphic, U""},
};
constexpr std::size_t kCharsetCount = std::size(kCharsets);

// One screen byte as the terminal is sent it: one character, one column. The
// bytes first, so that a copy of the whole glyph puts them in place, its
// length after them.
struct Glyph {
  std::uint8_t bytes[3];
  std::uint8_t length;
};
using GlyphTable = std::array<Glyph, 256>;

// The row of the set that the codeset's name names: the first for an empty
// name, the last for a name not among the rows.
const CharsetRow& charsetNamed(std::string_view codeset);

// The screen byte that shows a character the terminal sends in that set
// (its code point in UTF-8, its byte in an eight-bit set): the PC's own
// glyph of it, or '?' where the screen has none.
std::uint8_t screenByteFor(const CharsetRow& set, char32_t character);

// Each screen byte in that set: the character's own bytes where the set has
// them, otherwise an ASCII stand-in. No entry holds a C0 byte or DEL, and
// none but CP866's a byte from 0x80 to 0x9F.
const GlyphTable& glyphsFor(const CharsetRow& set);

}  // namespace display
