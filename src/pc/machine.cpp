/*
 * Brings the PC up in one call, the screen last.
 */
#include "pc/machine.h"

#include "host/process.h"
#include "pc/dos.h"
#include "pc/video.h"

namespace pc {

void startMachine() {
  host::start();
  startDos();
  video::start(video::adapterAtStart());
}

}  // namespace pc
