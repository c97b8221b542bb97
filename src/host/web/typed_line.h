// A line typed in the page's terminal for the program to read.
#pragma once

#include <cstdint>

#include "host/files.h"

namespace host::web {

// host::files.readTypedLine: the widget's, whatever the file, edited by the
// rules every host shares (host/line_editing.h) and echoed in the widget
// while it is typed; what was typed before the interrupt key comes with
// `interrupted`.
Outcome readTypedLine(File file, std::uint8_t* bytes, std::uint16_t count);

}  // namespace host::web
