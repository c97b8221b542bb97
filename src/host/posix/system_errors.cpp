/*
 * Sorts errno values into the host's Failure codes, and splits calls ended by EINTR into those the
 * interrupt key gives up and those to be made again.
 */
#include "host/posix/system_errors.h"

#include <cerrno>

#include "host/hooks.h"
#include "host/posix/foreground.h"

namespace host::posix {

Failure failureFor(int error, Transfer transfer) {
  switch (error) {
    case ENOENT:
      return Failure::fileNotFound;
    case ENOTDIR:
    case ELOOP:
    case ENAMETOOLONG:
      return Failure::pathNotFound;
    case EMFILE:
    case ENFILE:
      return Failure::tooManyOpenFiles;
    case EACCES:
    case EPERM:
    case EISDIR:
      return Failure::accessDenied;
    case EBADF:
      return Failure::invalidHandle;
    case EROFS:
      return Failure::writeProtected;
    case ENXIO:
    case ENODEV:
#ifdef ENOMEDIUM
    case ENOMEDIUM:
#endif
      return Failure::notReady;
    case EIO:
      if (transfer == Transfer::reading) return Failure::readFault;
      if (transfer == Transfer::writing) return Failure::writeFault;
      return Failure::generalFailure;
    // EINTR has no case above, so it would end here as a general failure: it belongs to
    // interruptedCall.
    default:
      return Failure::generalFailure;
  }
}

Failure interruptedCall() {
  // Looked at, not taken: the flag stays set for takeInterruptKey.
  if (interruptKeyPending()) return Failure::interrupted;
  askForTheForeground();  // a wait in the background: until fg, it asks
  return Failure::again;
}

}  // namespace host::posix
