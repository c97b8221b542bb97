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
void install();
void restore();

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
