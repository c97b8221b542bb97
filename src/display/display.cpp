/*
 * Empties the shared output buffer before the chosen display takes over.
 */
#include "display/display.h"

#include "display/update.h"

namespace display {

void attach(const Display& chosen, Screen& screen) {
  outgoing.discard();
  chosen.attach(screen);
}

}  // namespace display
