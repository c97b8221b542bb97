/*
 * Encodes code points as UTF-8 by hand, and takes screen memory's bytes through the display's
 * table before encoding them the same way.
 */
#include "utf8.h"

#include "display/charset.h"

namespace zdtest {

std::string utf8(std::u32string_view text) {
  std::string bytes;
  for (char32_t point : text) {
    if (point < 0x80) {
      bytes += static_cast<char>(point);
    } else if (point < 0x800) {
      // U+0410 gives 0xC0 | 0x10 = 0xD0, then 0x80 | 0x10 = 0x90.
      bytes += static_cast<char>(0xC0 | (point >> 6));
      bytes += static_cast<char>(0x80 | (point & 0x3F));
    } else if (point < 0x10000) {
      bytes += static_cast<char>(0xE0 | (point >> 12));
      bytes += static_cast<char>(0x80 | ((point >> 6) & 0x3F));
      bytes += static_cast<char>(0x80 | (point & 0x3F));
    } else {
      bytes += static_cast<char>(0xF0 | (point >> 18));
      bytes += static_cast<char>(0x80 | ((point >> 12) & 0x3F));
      bytes += static_cast<char>(0x80 | ((point >> 6) & 0x3F));
      bytes += static_cast<char>(0x80 | (point & 0x3F));
    }
  }
  return bytes;
}

std::string screenTextInUtf8(std::string_view screenBytes) {
  std::u32string text;
  // Without the cast, bytes from 0x80 up would index below the table where char is signed.
  for (char byte : screenBytes) text += display::kCodePoints[static_cast<unsigned char>(byte)];
  return utf8(text);
}

}  // namespace zdtest
