#include "host/windows/system_errors.h"

#include <windows.h>

#include "host/failures.h"

namespace host::windows {

namespace {

// DOS's device errors 0-12 are Windows' errors 19-31 (ERROR_WRITE_PROTECT ...
// ERROR_GEN_FAILURE), in the same order.
constexpr std::uint32_t kFirstDeviceError = ERROR_WRITE_PROTECT;
constexpr std::uint32_t kLastDeviceError = ERROR_GEN_FAILURE;

}  // namespace

Failure failureFor(std::uint32_t error) {
  switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_TOO_MANY_OPEN_FILES:
    case ERROR_ACCESS_DENIED:
    case ERROR_INVALID_HANDLE:
      return dos(static_cast<std::uint8_t>(error));  // Windows kept DOS's numbers
    // A name that cannot be taken or followed: DOS's open answered with its
    // oldest numbers alone, and such a name, a network path included, was
    // path not found, as POSIX's ELOOP and ENAMETOOLONG are here.
    case ERROR_FILENAME_EXCED_RANGE:
    case ERROR_INVALID_NAME:
    case ERROR_CANT_RESOLVE_FILENAME:
    case ERROR_BAD_NETPATH:
      return dos(kPathNotFound);
    // A file that another process holds open without sharing it, or a part of
    // it that one has locked. DOS's own open refused a file shared against
    // the asked access with 5 as well: the finer number (32, 33) came only
    // from a separate call for extended error information, which the
    // program never makes.
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
      return dos(kAccessDenied);
    case ERROR_HANDLE_DISK_FULL:
    case ERROR_DISK_FULL:
      return kDiskFull;
    case ERROR_OPERATION_ABORTED:
      return kInterrupted;
    default:
      if (error >= kFirstDeviceError && error <= kLastDeviceError) {
        return device(static_cast<std::uint8_t>(error - kFirstDeviceError));
      }
      return device(kGeneralFailure);
  }
}

}  // namespace host::windows
