// The terminal's character set: which one the locale names, and how each
// screen byte is sent in it.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace host {

enum class Charset : std::uint8_t { kUtf8, kKoi8R, kKoi8U, kCp1251, kIso8859_5, kCp866, kAscii };
constexpr std::size_t kCharsetCount = 7;

// One screen byte as the terminal is sent it: one character, one column.
struct Glyph {
  std::uint8_t length;
  std::uint8_t bytes[3];
};
using GlyphTable = std::array<Glyph, 256>;

// What each screen byte shows: code page 866 in 0x80-0xFF, the PC's graphic
// characters in 0x01-0x1F and 0x7F, 0x00 as a blank. No entry is a control.
extern const std::array<char32_t, 256> kCodePoints;

// Each screen byte in that set: the character's own bytes where the set has
// them, otherwise an ASCII stand-in. No entry holds a C0 byte or DEL, and
// none but CP866's a byte from 0x80 to 0x9F.
extern const std::array<GlyphTable, kCharsetCount> kGlyphTables;

constexpr const GlyphTable& glyphsFor(Charset charset) {
  return kGlyphTables[static_cast<std::size_t>(charset)];
}

// The locale variables as the environment has them, nullptr where unset.
struct LocaleVariables {
  const char* all;    // LC_ALL
  const char* ctype;  // LC_CTYPE
  const char* lang;   // LANG
};

// The codeset the C library gives the installed locale of that name, or
// nullptr when the locale is not installed. The text need last only until the
// next call.
using InstalledCodeset = const char* (*)(const char* locale);

// The set the locale names: the codeset of the first variable that is set and
// not empty (xx_YY.CODESET@modifier). None set: UTF-8. "C" or "POSIX": ASCII.
// A name without a codeset: what the C library says of it, UTF-8 when it is not
// installed. A set not among the tables: ASCII.
Charset charsetForLocale(const LocaleVariables& variables, InstalledCodeset installedCodeset);

// A codeset's name, without regard to case, "-" or "_"; ASCII for a set not
// among the tables.
Charset charsetNamed(std::string_view codeset);

// The set that the display takes: on POSIX the locale's, from the environment
// (host/posix/locale.cpp); on Windows UTF-8, the console's code page for the run.
Charset terminalCharset();

}  // namespace host
