// The PC as the program finds it when it starts.
#pragma once

namespace pc {

// The host first, then the DOS handle table with the standard handles only,
// and the text screen as large as the display.
void startMachine();

}  // namespace pc
