#include "host/windows/write_all.h"

#include <windows.h>

#include <algorithm>

#include "host/windows/system_errors.h"

namespace host::windows {

namespace {

// A console took at most 64 KiB a call before Windows 8.
constexpr std::size_t kLargestWrite = 32768;

}  // namespace

Written writeAll(void* handle, const std::uint8_t* bytes, std::size_t count) {
  std::size_t done = 0;
  while (done < count) {
    DWORD put = 0;
    auto piece = static_cast<DWORD>(std::min(count - done, kLargestWrite));
    if (!WriteFile(handle, bytes + done, piece, &put, nullptr)) {
      return {done, failureFor(GetLastError())};
    }
    // A handle that takes nothing would hold us forever.
    if (put == 0) return {done, failureFor(ERROR_WRITE_FAULT)};
    done += put;
  }
  return {done, Failure::none};
}

}  // namespace host::windows
