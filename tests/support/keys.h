// The interrupt key in a test, as the user presses it: the host's handler
// runs as the system would run it.
#pragma once

namespace zdtest {

// While the hooks are in force, the key's press; after the stop, a press
// that the held key keeps from the program.
void pressInterruptKey();
// After a stop that a test's exit came back from: the key, held to the end
// of a process, is let go again, with none pending.
void releaseInterruptKey();

}  // namespace zdtest
