// Text in UTF-8, as the tests compare what a terminal shows.
#pragma once

#include <string>
#include <string_view>

namespace zdtest {

std::string utf8(std::u32string_view text);
// Screen memory's bytes as the screen shows them (display::kCodePoints).
std::string screenTextInUtf8(std::string_view screenBytes);

}  // namespace zdtest
