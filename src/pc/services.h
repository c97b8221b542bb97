// The one rule of every DOS service for a host call that did not end by
// itself: the interrupt key, come before the call or during it, enters the
// interrupt-key hook, and should the hook come back the call is made again;
// another signal that ended a wait (fg, a resize) gets the screen it asked
// for drawn at once, since the call may wait on long, and the call is made
// again.
#pragma once

#include "host/files.h"
#include "host/hooks.h"
#include "pc/process.h"
#include "pc/video.h"

namespace pc {

template <typename Call>
host::Outcome asService(Call call) {
  for (;;) {
    host::Outcome outcome =
        host::interruptKeyPending() ? host::Outcome{0, host::Failure::interrupted} : call();
    if (outcome.failure == host::Failure::none) return outcome;
    if (outcome.failure == host::Failure::interrupted) {
      enterInterruptKey();
    } else if (outcome.failure == host::Failure::again) {
      video::show();
    } else {
      return outcome;
    }
  }
}

}  // namespace pc
