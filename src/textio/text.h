// Length-prefixed byte texts (one length byte, then up to 255 bytes, code
// page 866), and the bytes that mean something in a text's data.
#pragma once

#include <cstddef>
#include <cstdint>

#include "pc/control_codes.h"

namespace textio {

using pc::kCarriageReturn;
using pc::kLineFeed;
// Ends the readable data of a text file wherever it stands.
constexpr std::uint8_t kEndOfTextMark = 0x1A;
// Ends every written line.
constexpr std::uint8_t kLineEnd[2] = {kCarriageReturn, kLineFeed};

// A pointer to the length byte; the bytes follow it.
using Text = const std::uint8_t*;

template <std::size_t N>
struct TextConstant {
  static_assert(N - 1 <= 255, "a text holds at most 255 bytes");
  std::uint8_t bytes[N];
  constexpr operator Text() const { return bytes; }
};

// From a string literal; its bytes are taken as they stand, with no conversion.
template <std::size_t N>
constexpr TextConstant<N> text(const char (&literal)[N]) {
  TextConstant<N> result{};
  result.bytes[0] = static_cast<std::uint8_t>(N - 1);
  for (std::size_t i = 0; i + 1 < N; ++i)
    result.bytes[i + 1] = static_cast<std::uint8_t>(literal[i]);
  return result;
}

inline std::uint8_t lengthOf(Text text) {
  return text[0];
}
inline const std::uint8_t* bytesOf(Text text) {
  return text + 1;
}

}  // namespace textio
