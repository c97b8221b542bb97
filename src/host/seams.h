// What a test put in the place of a host's standard output, exit and display
// (host/testing.h): kept once for every host, and asked by each host first.
#pragma once

#include <cstddef>
#include <cstdint>

#include "host/charset.h"
#include "host/testing.h"

namespace host {

// True when a test takes the standard output: the bytes went to it.
bool toTestStandardOutput(const std::uint8_t* bytes, std::size_t count);
// A test's end, which may come back, when it has one.
void testExit(std::uint8_t status);

// The display that stands in for the user's, or null.
const testing::FakeDisplay* testDisplay();
// What it answers for the display functions of host/display.h and host.h.
bool testDisplaySize(const testing::FakeDisplay& display, std::uint16_t& columns,
                     std::uint16_t& rows);
bool writeTestDisplay(const testing::FakeDisplay& display, const std::uint8_t* bytes,
                      std::size_t count);
const Glyph* testDisplayGlyphs(const testing::FakeDisplay& display);

}  // namespace host
