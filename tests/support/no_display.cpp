/*
 * Answers each display request with false, an empty view or zero, so a test runs without a
 * terminal.
 */
#include "no_display.h"

namespace zdtest {

const host::DisplaySink kNoDisplay = {
    [] { return false; },
    [] { return std::string_view(); },
    [] { return std::string_view(); },
    [](std::uint16_t&, std::uint16_t&) { return false; },
    [](const std::uint8_t*, std::size_t, bool) { return false; },
    [] { return std::uint8_t{0}; },
};

}  // namespace zdtest
