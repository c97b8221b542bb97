/*
 * Turns a host errno into a DOS error number. Path, handle and access failures have fixed numbers,
 * while device failures go through deviceError(), where an installed hook runs and chooses the
 * code. An errno not listed counts as a general device failure.
 */
#include <cerrno>

#include "platform/dos.h"
#include "platform/process.h"

namespace platform {

namespace {
// The PC's critical (device) error numbers.
constexpr std::uint8_t kWriteProtected = 0;
constexpr std::uint8_t kNotReady = 2;
constexpr std::uint8_t kWriteFault = 10;
constexpr std::uint8_t kReadFault = 11;
constexpr std::uint8_t kGeneralFailure = 12;
}  // namespace

std::uint16_t dosErrorFor(int hostError, Transfer transfer) {
  switch (hostError) {
    case ENOENT:
      return 2;
    case ENOTDIR:
    case ELOOP:
    case ENAMETOOLONG:
      return 3;
    case EMFILE:
    case ENFILE:
      return 4;
    case EACCES:
    case EPERM:
    case EISDIR:
      return 5;
    case EBADF:
      return 6;
    case EROFS:
      return deviceError(kWriteProtected);
    case ENXIO:
    case ENODEV:
    case ENOMEDIUM:
      return deviceError(kNotReady);
    // Only here does the transfer matter: reading gives device error 11, writing 10, neither 12.
    case EIO:
      if (transfer == Transfer::reading) return deviceError(kReadFault);
      if (transfer == Transfer::writing) return deviceError(kWriteFault);
      return deviceError(kGeneralFailure);
    default:
      return deviceError(kGeneralFailure);
  }
}

}  // namespace platform
