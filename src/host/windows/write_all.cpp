#include "host/windows/write_all.h"

#include <windows.h>

#include <algorithm>

#include "host/windows/system_errors.h"

namespace host::windows {

namespace {

// WriteFile's count is a DWORD; a larger buffer goes in pieces of that.
constexpr std::size_t kLargestWrite = MAXDWORD;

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
