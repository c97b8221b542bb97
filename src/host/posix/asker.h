// A run waiting in the background learns that fg brought it to the
// foreground only by asking (fg sends a running job no signal): a timer of
// its own, whose signal ends the wait.
#pragma once

#include <signal.h>

namespace host::posix {

// Ten times a second from now on.
void askOften();
// No more asking. Async-signal-safe.
void stopAsking();
// Whether that SIGALRM is the asker's, which only ends a wait.
bool fromTheAsker(const siginfo_t* info);

}  // namespace host::posix
