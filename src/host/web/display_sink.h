// The page's side of the display sink (host/display_sink.h).
#pragma once

#include <cstdint>

namespace host::web {

// For the display's next update (host::DisplayRequest bits).
void askDisplayFor(std::uint8_t requests);

}  // namespace host::web
