// The screen's characters in each terminal character set, checked against
// glibc's iconv and read back by a terminal.
#include "display/charset.h"

#include <gtest/gtest.h>

#include <optional>
#include <span>
#include <string>

#include "iconv_text.h"
#include "vterm_screen.h"

namespace {

using display::CharsetRow;
using display::kCharsets;
using display::kCodePoints;

const CharsetRow& utf8 = kCharsets[0];

std::string glyphBytes(const CharsetRow& set, int cell) {
  const display::Glyph& glyph = display::glyphsFor(set)[cell];
  return std::string(reinterpret_cast<const char*>(glyph.bytes), glyph.length);
}

std::string utf8Of(char32_t codePoint) {
  std::string wide(reinterpret_cast<const char*>(&codePoint), sizeof codePoint);
  return zdtest::convert("UTF-8", "UTF-32LE", wide);
}

// The screen in ASCII, as a terminal in a set without the character shows
// it: Cyrillic by the KOI-7 correspondence with the case kept, box drawing as
// + - | =, blocks and shades as #, anything else ?.
const std::string kAsciiPicture = std::string(" ") + std::string(31, '?') +
                                  " !\"#$%&'()*+,-./0123456789:;<=>?"
                                  "@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_"
                                  "`abcdefghijklmnopqrstuvwxyz{|}~?"
                                  "ABWGDEVZIJKLMNOPRSTUFHC^[]_YX\\@Q"  // 80 А-Я
                                  "abwgdevzijklmnop"                   // A0 а-п
                                  "###|++++++|+++++"  // B0 ░▒▓│┤╡╢╖╕╣║╗╝╜╛┐
                                  "++++-++++++++=++"  // C0 └┴┬├─┼╞╟╚╔╩╦╠═╬╧
                                  "+++++++++++#####"  // D0 ╨╤╥╙╘╒╓╫╪┘┌█▄▌▐▀
                                  "rstufhc^[]_yx\\@q"  // E0 р-я
                                  "EeEeIiUu??????# ";  // F0 ЁёЄєЇїЎў°∙·√№¤■ and NBSP

// Every set but UTF-8, the first row, sends a byte a cell.
const std::span<const CharsetRow> kEightBitSets(kCharsets + 1, std::size(kCharsets) - 1);

// Only the screen's own code page sends 0x80-0x9F, where its capitals stand.
bool mayTakeForAControl(const CharsetRow& set, unsigned byte) {
  return byte < 0x20 || byte == 0x7F || (set.name != "CP866" && byte >= 0x80 && byte <= 0x9F);
}

std::string iconvName(const CharsetRow& set) {
  return std::string(set.name);
}

// The cell's character in that set by iconv, unless the set lacks it or its
// byte may be taken for a control: then nothing.
std::optional<std::string> ownBytes(const CharsetRow& set, int cell) {
  std::string bytes =
      zdtest::convert(iconvName(set).c_str(), "UTF-32LE",
                      std::string(reinterpret_cast<const char*>(&kCodePoints[cell]), 4));
  if (bytes.size() != 1 || mayTakeForAControl(set, static_cast<unsigned char>(bytes[0]))) {
    return std::nullopt;
  }
  return bytes;
}

TEST(Charset, TheUtf8UpperHalfIsCodePage866AsGlibcHasIt) {
  ASSERT_NE(zdtest::convert("UTF-8", "CP866", "\x80"), "") << "glibc's CP866 converter is missing";
  for (int cell = 0x80; cell <= 0xFF; ++cell) {
    std::string expected =
        zdtest::convert("UTF-8", "CP866", std::string(1, static_cast<char>(cell)));
    EXPECT_EQ(glyphBytes(utf8, cell), expected) << "cell " << cell;
    EXPECT_EQ(utf8Of(kCodePoints[cell]), expected) << "cell " << cell;
  }
}

TEST(Charset, ControlCodesShowThePcsGraphicCharactersInUtf8) {
  const std::u32string graphics = U"☺☻♥♦♣♠•◘○◙♂♀♪♫☼►◄↕‼¶§▬↨↑↓→←∟↔▲▼";
  ASSERT_EQ(graphics.size(), 31u);
  for (int cell = 0x01; cell <= 0x1F; ++cell) {
    EXPECT_EQ(kCodePoints[cell], graphics[cell - 1]) << "cell " << cell;
    EXPECT_EQ(glyphBytes(utf8, cell), utf8Of(graphics[cell - 1])) << "cell " << cell;
  }
  EXPECT_EQ(kCodePoints[0x7F], U'⌂');
  EXPECT_EQ(glyphBytes(utf8, 0x7F), "\xE2\x8C\x82");
  EXPECT_EQ(glyphBytes(utf8, 0x00), " ") << "cell 0 is a blank";
  for (int cell = 0x20; cell <= 0x7E; ++cell) {
    EXPECT_EQ(glyphBytes(utf8, cell), std::string(1, static_cast<char>(cell))) << "cell " << cell;
  }
}

TEST(Charset, NoUtf8EntryIsAControl) {
  for (int cell = 0; cell < 256; ++cell) {
    char32_t codePoint = kCodePoints[cell];
    bool control = codePoint < 0x20 || (codePoint >= 0x7F && codePoint <= 0x9F);
    EXPECT_FALSE(control) << "cell " << cell << " is shown as control U+" << std::hex
                          << static_cast<unsigned>(codePoint);
    EXPECT_EQ(glyphBytes(utf8, cell), utf8Of(codePoint)) << "cell " << cell;
  }
}

TEST(Charset, EachEightBitSetSendsIconvsByteOrTheAsciiStandIn) {
  ASSERT_EQ(kAsciiPicture.size(), 256u);
  for (const CharsetRow& set : kEightBitSets) {
    ASSERT_NE(zdtest::convert(iconvName(set).c_str(), "UTF-8", "A"), "")
        << "iconv lacks " << set.name;
    for (int cell = 0; cell < 256; ++cell) {
      std::string expected = ownBytes(set, cell).value_or(std::string(1, kAsciiPicture[cell]));
      EXPECT_EQ(glyphBytes(set, cell), expected) << set.name << ", cell " << cell;
    }
  }
}

TEST(Charset, NoCellIsSentAsAControlInAnySet) {
  for (const CharsetRow& set : kCharsets) {
    bool isUtf8 = set.encoding == display::Encoding::utf8;
    for (int cell = 0; cell < 256; ++cell) {
      const display::Glyph& glyph = display::glyphsFor(set)[cell];
      ASSERT_TRUE(glyph.length == 1 || (isUtf8 && glyph.length <= 3))
          << set.name << ", cell " << cell << ": " << int{glyph.length} << " bytes";
      // UTF-8's bytes from 0x80 on are parts of a character, never controls.
      std::uint8_t first = glyph.bytes[0];
      bool control = isUtf8 ? first < 0x20 || first == 0x7F : mayTakeForAControl(set, first);
      EXPECT_FALSE(control) << set.name << ", cell " << cell << ": byte " << int{first};
    }
  }
}

// A whole screen of every cell byte, sent in the set, read by a terminal that
// takes that set (iconv into UTF-8 for libvterm), shows each character where
// the set has it and its ASCII stand-in where not, one column each.
TEST(Charset, ATerminalInEachSetShowsTheScreenOrItsStandIns) {
  constexpr int kColumns = 32;
  constexpr int kRows = 256 / kColumns;
  for (const CharsetRow& shown : kCharsets) {
    std::string sent;
    for (int cell = 0; cell < 256; ++cell) {
      if (cell != 0 && cell % kColumns == 0) sent += "\r\n";
      sent += glyphBytes(shown, cell);
    }
    std::string decoded = zdtest::convert("UTF-8", iconvName(shown).c_str(), sent);
    ASSERT_NE(decoded, "") << shown.name << ": iconv cannot read what was sent";
    zdtest::VtermScreen terminal(kColumns + 1, kRows);
    terminal.feed(decoded);
    for (int cell = 0; cell < 256; ++cell) {
      bool own = shown.encoding == display::Encoding::utf8 || ownBytes(shown, cell).has_value();
      char32_t expected = own ? kCodePoints[cell] : static_cast<char32_t>(kAsciiPicture[cell]);
      EXPECT_EQ(terminal.glyphAt(cell % kColumns, cell / kColumns), expected)
          << shown.name << ", cell " << cell;
    }
    EXPECT_EQ(terminal.cursorColumn(), kColumns) << shown.name;
    EXPECT_EQ(terminal.cursorRow(), kRows - 1) << shown.name;
    EXPECT_EQ(terminal.unrecognisedSequences(), 0) << shown.name;
  }
}

// A codeset's name picks its set without regard to case, "-" or "_"; an
// empty one UTF-8, any other name ASCII.
TEST(Charset, CodesetNamesGoWithoutRegardToCaseOrDashes) {
  struct Row {
    const char* name;
    std::string_view expected;
  };
  const Row rows[] = {
      {"UTF-8", "UTF-8"},
      {"utf8", "UTF-8"},
      {"Utf_8", "UTF-8"},
      {"", "UTF-8"},
      {"KOI8-R", "KOI8-R"},
      {"koi8r", "KOI8-R"},
      {"KOI8_U", "KOI8-U"},
      {"CP1251", "CP1251"},
      {"windows-1251", "CP1251"},
      {"ISO-8859-5", "ISO-8859-5"},
      {"iso88595", "ISO-8859-5"},
      {"ISO_8859-5", "ISO-8859-5"},
      {"IBM866", "CP866"},
      {"cp866", "CP866"},
      {"KOI8", "ASCII"},
      {"UTF-16", "ASCII"},
      {"ISO-8859-15", "ASCII"},
      {"cp12510", "ASCII"},
      {"ANSI_X3.4-1968", "ASCII"},
      {"utf8x", "ASCII"},
      {"utf", "ASCII"},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(display::charsetNamed(row.name).name, row.expected) << '"' << row.name << '"';
  }
}

}  // namespace
