#include "host/windows/system_errors.h"

#include <windows.h>

namespace host::windows {

namespace {

// The device failures are Windows' errors 19-31 (ERROR_WRITE_PROTECT ...
// ERROR_GEN_FAILURE), in the same order.
constexpr std::uint32_t kFirstDeviceError = ERROR_WRITE_PROTECT;
constexpr std::uint32_t kLastDeviceError = ERROR_GEN_FAILURE;
static_assert(kLastDeviceError - kFirstDeviceError ==
              static_cast<std::uint32_t>(kLastDeviceFailure) -
                  static_cast<std::uint32_t>(kFirstDeviceFailure));

}  // namespace

Failure failureFor(std::uint32_t error) {
  switch (error) {
    case ERROR_FILE_NOT_FOUND:
      return Failure::fileNotFound;
    case ERROR_PATH_NOT_FOUND:
      return Failure::pathNotFound;
    case ERROR_TOO_MANY_OPEN_FILES:
      return Failure::tooManyOpenFiles;
    case ERROR_ACCESS_DENIED:
      return Failure::accessDenied;
    case ERROR_INVALID_HANDLE:
      return Failure::invalidHandle;
    // A name that cannot be taken or followed: DOS's open answered with its
    // oldest numbers alone, and such a name, a network path included, was
    // path not found, as POSIX's ELOOP and ENAMETOOLONG are here.
    case ERROR_FILENAME_EXCED_RANGE:
    case ERROR_INVALID_NAME:
    case ERROR_CANT_RESOLVE_FILENAME:
    case ERROR_BAD_NETPATH:
      return Failure::pathNotFound;
    // A file that another process holds open without sharing it, or a part of
    // it that one has locked. DOS's own open refused a file shared against
    // the asked access with 5 as well: the finer number (32, 33) came only
    // from a separate call for extended error information, which the
    // program never makes.
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
      return Failure::accessDenied;
    case ERROR_HANDLE_DISK_FULL:
    case ERROR_DISK_FULL:
      return Failure::diskFull;
    case ERROR_OPERATION_ABORTED:
      return Failure::interrupted;
    default:
      if (error >= kFirstDeviceError && error <= kLastDeviceError) {
        return static_cast<Failure>(static_cast<std::uint32_t>(kFirstDeviceFailure) + error -
                                    kFirstDeviceError);
      }
      return Failure::generalFailure;
  }
}

}  // namespace host::windows
