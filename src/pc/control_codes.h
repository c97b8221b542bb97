// The control bytes that the teletype, the console and typed lines act on,
// named once for every layer above the display.
#pragma once

#include <cstdint>

namespace pc {

constexpr std::uint8_t kBell = 7;
constexpr std::uint8_t kBackspace = 8;
constexpr std::uint8_t kLineFeed = 10;
constexpr std::uint8_t kCarriageReturn = 13;

}  // namespace pc
