// What the signal handlers (hooks.cpp) tell the rest of the POSIX host.
#pragma once

#include <signal.h>

namespace host::posix {

// The interrupt key came, and nobody took it yet.
bool interruptKeyPending();

// Marks an update on its way to the terminal, for an ending signal that cuts
// it off to make the terminal sane again.
class UpdateUnderWay {
 public:
  UpdateUnderWay();
  ~UpdateUnderWay();
  UpdateUnderWay(const UpdateUnderWay&) = delete;
  UpdateUnderWay& operator=(const UpdateUnderWay&) = delete;
};

// Holds off the signals whose handlers touch the terminal, for a short
// critical section of the program's own thread.
class SignalsHeld {
 public:
  SignalsHeld();
  ~SignalsHeld();
  SignalsHeld(const SignalsHeld&) = delete;
  SignalsHeld& operator=(const SignalsHeld&) = delete;

 private:
  sigset_t saved_;
};

}  // namespace host::posix
