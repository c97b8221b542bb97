#include "host/windows/keyboard.h"

#include <windows.h>

#include "host/display_sink.h"
#include "host/keyboard.h"
#include "host/windows/console.h"
#include "host/windows/hooks.h"

namespace host {

namespace windows {

Outcome readTypedLine(File file, std::uint8_t* bytes, std::uint16_t count) {
  // The console echoes the line as it is typed, and ends it with CR LF as a
  // text line ends.
  echoWhileTyping(true);
  DWORD got = 0;
  if (!ReadFile(reinterpret_cast<HANDLE>(file), bytes, count, &got, nullptr)) got = 0;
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

bool keyboardFile(File& keyboard) {
  keyboard = reinterpret_cast<File>(windows::consoleInput());
  return windows::consoleInput() != nullptr;
}

}  // namespace host
