// Signal handlers. They only record, in one-byte flags; the ending signals
// also put the terminal back, with async-signal-safe calls, before they are
// raised again.
#pragma once

#include <signal.h>

#include <atomic>
#include <cstdint>

#include "platform/process.h"

namespace platform::signals {

extern std::atomic<std::uint8_t> interruptKeyPending;
extern std::atomic<BreakHook> breakVector;

void record();
// Leaves the signals that touch the terminal held, until release.
void install();
void release();
void hold();
// Leaves the interrupt key held, for good.
void restore();
// For a test whose exit comes back: the interrupt key as it was.
void releaseInterruptKey();

// Holds off the signals whose handlers touch the terminal, for a short
// critical section of the program's own thread.
class Shield {
 public:
  Shield();
  ~Shield();
  Shield(const Shield&) = delete;
  Shield& operator=(const Shield&) = delete;

 private:
  sigset_t saved_;
};

}  // namespace platform::signals
