/*
 * Raises SIGINT as the key press, and unblocks it after a stop.
 */
#include <signal.h>

#include "keys.h"

namespace zdtest {

void pressInterruptKey() {
  raise(SIGINT);
}

void releaseInterruptKey() {
  sigset_t key;
  sigemptyset(&key);
  sigaddset(&key, SIGINT);
  sigset_t pending;
  sigpending(&pending);
  int taken;
  // Taken before unblocking, which would deliver it; sigwait would wait if none were pending.
  if (sigismember(&pending, SIGINT) == 1) sigwait(&key, &taken);
  sigaddset(&key, SIGTTOU);
  sigprocmask(SIG_UNBLOCK, &key, nullptr);
}

}  // namespace zdtest
