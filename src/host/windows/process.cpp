#include "host/process.h"

#include <windows.h>

#include "host/windows/console.h"
#include "host/windows/write_all.h"

namespace host {

namespace windows {

namespace {

bool writeStandardOutput(const std::uint8_t* bytes, std::size_t count) {
  return writeAll(GetStdHandle(STD_OUTPUT_HANDLE), bytes, count).failure == Failure::none;
}

void exitProcess(std::uint8_t status) {
  holdTheWindow();
  ExitProcess(status);
}

}  // namespace

}  // namespace windows

void start() {
  // A drive that is not ready or a disk error fails the call with its code,
  // as the program reports it, instead of asking in a dialog that holds the
  // run; added to the mode inherited from the parent, which keeps its own.
  SetErrorMode(GetErrorMode() | SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX);
  // A standard handle the process was started without goes to the null
  // device, so that the standard handles take what they are given.
  static constexpr DWORD kStandard[] = {STD_INPUT_HANDLE, STD_OUTPUT_HANDLE, STD_ERROR_HANDLE};
  for (DWORD standard : kStandard) {
    HANDLE handle = GetStdHandle(standard);
    if (handle != nullptr && handle != INVALID_HANDLE_VALUE) continue;
    SetStdHandle(standard, CreateFileW(L"NUL", GENERIC_READ | GENERIC_WRITE,
                                       FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                       0, nullptr));
  }
  windows::openConsole();
}

constexpr ProcessCalls kSystemProcess = {windows::writeStandardOutput, windows::exitProcess};
ProcessCalls process = kSystemProcess;

}  // namespace host
