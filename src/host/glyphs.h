// The PC's character set as the display shows it: each screen byte as UTF-8.
#pragma once

#include <array>
#include <cstdint>

namespace host {

struct Glyph {
  std::uint8_t length;
  std::uint8_t bytes[3];
};

// Code page 866 in 0x80-0xFF, the PC's graphic characters in 0x01-0x1F and
// 0x7F, 0x00 as a blank: no entry is a control byte.
extern const std::array<char32_t, 256> kCodePoints;
extern const std::array<Glyph, 256> kGlyphs;

}  // namespace host
