// What the console's event handler (hooks.cpp) offers the rest of the Windows host.
#pragma once

namespace host::windows {

// For a console read that the key ended: waits the moment its handler may
// take to tell; true when it came.
bool waitForInterruptKey();

}  // namespace host::windows
