// What the console's event handler (hooks.cpp) offers the rest of the Windows host.
#pragma once

namespace host::windows {

// For a console read that the key ended: waits the moment its handler may
// take to tell; true when it came.
bool waitForInterruptKey();
// A console event (CTRL_C_EVENT ...) as the console delivers it to the
// handler, on the caller's thread; whether it was handled.
bool deliverConsoleEvent(unsigned long event);

}  // namespace host::windows
