// What a test sets up of the PC, and nothing a run uses.
#pragma once

#include <cstdint>

namespace pc::testing {

// The screen a test finds the PC in instead of the display's.
struct Preset {
  std::uint8_t mode;
  std::uint8_t columns;
  std::uint8_t rows;
  bool fontService;  // the adapter answers the font-information query
  std::uint8_t attribute;
};
void presetVideo(const Preset& machine);

}  // namespace pc::testing
