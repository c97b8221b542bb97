// The screen's character set as the terminal is sent it: code page 866 as
// glibc knows it, the PC's graphic characters for the control codes.
#include "platform/glyphs.h"

#include <gtest/gtest.h>
#include <iconv.h>

#include <string>

namespace {

using platform::kCodePoints;
using platform::kGlyphs;

// The two tables of the character set, the bytes sent and the code points, are checked for each of
// the 256 byte values. What the bytes should be comes mainly from iconv: straight from CP866 for
// the upper half, and through utf8Of() from a code point elsewhere. The last test ties the tables
// together, as each glyph must be the UTF-8 of its code point.
std::string glyphBytes(int byte) {
  const platform::Glyph& glyph = kGlyphs[byte];
  return std::string(reinterpret_cast<const char*>(glyph.bytes), glyph.length);
}

// What iconv makes of the bytes; empty when it cannot convert them.
std::string convert(const char* to, const char* from, std::string bytes) {
  iconv_t converter = iconv_open(to, from);
  if (converter == reinterpret_cast<iconv_t>(-1)) return "";
  char out[64];
  // iconv moves this pointer forward and wants it non-const, hence the parameter taken by value.
  char* in = bytes.data();
  std::size_t inLeft = bytes.size();
  char* at = out;
  std::size_t outLeft = sizeof out;
  std::size_t done = iconv(converter, &in, &inLeft, &at, &outLeft);
  iconv_close(converter);
  // A failure, or input left over, counts as no conversion, so a partial result is never returned.
  if (done == static_cast<std::size_t>(-1) || inLeft != 0) return "";
  return std::string(out, static_cast<std::size_t>(at - out));
}

std::string utf8Of(char32_t codePoint) {
  // The code point's bytes are passed as they lie in memory, which is UTF-32LE on a little-endian
  // host.
  std::string wide(reinterpret_cast<const char*>(&codePoint), sizeof codePoint);
  return convert("UTF-8", "UTF-32LE", wide);
}

TEST(Glyphs, TheUpperHalfIsCodePage866AsGlibcHasIt) {
  ASSERT_NE(convert("UTF-8", "CP866", "\x80"), "") << "glibc's CP866 converter is missing";
  for (int byte = 0x80; byte <= 0xFF; ++byte) {
    std::string expected = convert("UTF-8", "CP866", std::string(1, static_cast<char>(byte)));
    EXPECT_EQ(glyphBytes(byte), expected) << "byte " << byte;
    EXPECT_EQ(utf8Of(kCodePoints[byte]), expected) << "byte " << byte;
  }
}

TEST(Glyphs, ControlCodesShowThePcsGraphicCharacters) {
  const std::u32string graphics = U"☺☻♥♦♣♠•◘○◙♂♀♪♫☼►◄↕‼¶§▬↨↑↓→←∟↔▲▼";
  ASSERT_EQ(graphics.size(), 31u);
  for (int byte = 0x01; byte <= 0x1F; ++byte) {
    EXPECT_EQ(kCodePoints[byte], graphics[byte - 1]) << "byte " << byte;
    EXPECT_EQ(glyphBytes(byte), utf8Of(graphics[byte - 1])) << "byte " << byte;
  }
  EXPECT_EQ(kCodePoints[0x7F], U'⌂');
  // Spelled out by hand, so this check does not depend on iconv.
  EXPECT_EQ(glyphBytes(0x7F), "\xE2\x8C\x82");
  EXPECT_EQ(glyphBytes(0x00), " ") << "byte 0 is a blank";
  for (int byte = 0x20; byte <= 0x7E; ++byte) {
    EXPECT_EQ(glyphBytes(byte), std::string(1, static_cast<char>(byte))) << "byte " << byte;
  }
}

TEST(Glyphs, NoEntryIsAControl) {
  for (int byte = 0; byte < 256; ++byte) {
    char32_t codePoint = kCodePoints[byte];
    // The ranges are C0, then DEL together with C1, which a terminal may act on instead of
    // drawing.
    bool control = codePoint < 0x20 || (codePoint >= 0x7F && codePoint <= 0x9F);
    EXPECT_FALSE(control) << "byte " << byte << " is shown as control U+" << std::hex
                          << static_cast<unsigned>(codePoint);
    EXPECT_EQ(glyphBytes(byte), utf8Of(codePoint)) << "byte " << byte << ": not its UTF-8";
  }
}

}  // namespace
