#include <windows.h>

#include "host/windows/hooks.h"
#include "keys.h"

namespace zdtest {

void pressInterruptKey() {
  host::windows::deliverConsoleEvent(CTRL_C_EVENT);
}

// The console's handler keeps nothing pending past the hooks' next start.
void releaseInterruptKey() {}

}  // namespace zdtest
