#include "pc/machine.h"

#include "host/host.h"
#include "pc/dos.h"
#include "pc/video.h"

namespace pc {

void startMachine() {
  host::start();
  startDos();
  video::start();
}

}  // namespace pc
