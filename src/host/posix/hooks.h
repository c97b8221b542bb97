// What the POSIX host's signal handlers (hooks.cpp) offer the rest of it.
#pragma once

#include <signal.h>

namespace host::posix {

// Every signal the program handles: each handler holds off the others.
const sigset_t& handledSignals();
bool handlersInForce();
// Whether SIGTTOU, sent by the terminal, would stop the run: its action is
// the default, and the run did not start with it held.
bool stopForOutputIsDefault();

// While a typed line is edited, the signals the program handles wait, but
// while the editor waits for a key: so each is seen between two keys, after
// the keys typed before it, and none comes in the moment before a wait and
// is missed by it. SIGTTIN is not held: a read from the background stops.
void holdSignalsForKeys();
// stopsNoted: a stop that waited is noted for the editor's next call, which
// comes at once, rather than made now.
void letSignalsIn(bool stopsNoted);
// Until fd has a key to read (true) or a signal came.
bool waitForKey(int fd);
// The stop (SIGTSTP, SIGTTIN) a signal asked while the editor waited for a
// key, 0 if none; taken.
int takeAskedStop();
// The stop, as its handler makes it: the keys not read thrown away, the
// terminal given back, then stopped; back here once continued.
void stopNow(int number);

}  // namespace host::posix
