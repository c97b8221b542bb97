#include "host/windows/keyboard.h"

#include <windows.h>

#include "host/display_sink.h"
#include "host/keyboard.h"
#include "host/windows/console.h"
#include "host/windows/hooks.h"

namespace host {

namespace windows {

Outcome readTypedLine(void* input, std::uint8_t* bytes, std::uint16_t count) {
  // The console echoes the line as it is typed, and ends it with CR LF as a
  // text line ends.
  echoWhileTyping(true);
  DWORD got = 0;
  if (!ReadFile(input, bytes, count, &got, nullptr)) got = 0;
  echoWhileTyping(false);
  // The interrupt key ends the read with nothing read, before its handler
  // has told that it came.
  if (got == 0 && waitForInterruptKey()) return {0, Failure::interrupted};
  // The echo went where the console's cursor stood.
  if (got > 0) askDisplayFor(kRepaint);
  return {got, Failure::none};
}

}  // namespace windows

void emptyKeyboard() {
  if (void* input = windows::consoleInput()) FlushConsoleInputBuffer(input);
}

Outcome readKeyboardLine(std::uint8_t* bytes, std::uint16_t count) {
  void* input = windows::consoleInput();
  if (input == nullptr) return {0, Failure::none};
  return windows::readTypedLine(input, bytes, count);
}

}  // namespace host
