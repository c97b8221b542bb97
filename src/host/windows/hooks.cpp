// The host's part of the program's hooks: the console's event handler, and
// the console's modes while it is in force. Everything replaced is recorded
// first, and put back on every way out.
#include "host/hooks.h"

#include <windows.h>

#include <atomic>

#include "host/windows/console.h"
#include "host/windows/hooks.h"

namespace host {

namespace windows {

namespace {

// How long a console read that the key ended waits for the handler's word.
constexpr DWORD kHandlerWaitMilliseconds = 500;
constexpr DWORD kHandlerPollMilliseconds = 5;

struct Hooks {
  void (*onBreak)();
  bool handlerAdded;
  LPTOP_LEVEL_EXCEPTION_FILTER filterAsFound;
  // Shared with the handler, which the console runs on a thread of its own.
  std::atomic<bool> inForce;
  std::atomic<bool> interruptKey;
};

Hooks hooks;

// Only flags, and the console given back, on the console's thread.
BOOL WINAPI onConsoleEvent(DWORD event) {
  switch (event) {
    case CTRL_C_EVENT:
    case CTRL_BREAK_EVENT:
      // Once the hooks are back the key has no say, and a late one must not
      // end a run that ends with its own code: it is taken and dropped, but
      // for closing a window that waits for a key.
      if (!hooks.inForce) {
        keyForTheWindow();
        return TRUE;
      }
      hooks.interruptKey = true;
      if (hooks.onBreak) hooks.onBreak();
      return TRUE;
    default:
      // The window closed, the user logged off, the system shuts down: the
      // console as found, then the end that the system's own handler makes.
      giveConsoleBack();
      return FALSE;
  }
}

// A fault ends the process as it would have, with the console as found.
LONG WINAPI onFault(EXCEPTION_POINTERS* fault) {
  giveConsoleBack();
  return hooks.filterAsFound ? hooks.filterAsFound(fault) : EXCEPTION_CONTINUE_SEARCH;
}

}  // namespace

bool waitForInterruptKey() {
  for (DWORD waited = 0; !hooks.interruptKey && waited < kHandlerWaitMilliseconds;
       waited += kHandlerPollMilliseconds) {
    Sleep(kHandlerPollMilliseconds);
  }
  return hooks.interruptKey;
}

}  // namespace windows

using windows::hooks;

void installHandlers(void (*onBreak)()) {
  hooks.onBreak = onBreak;
  hooks.interruptKey = false;
  if (!hooks.handlerAdded)
    hooks.handlerAdded = SetConsoleCtrlHandler(windows::onConsoleEvent, TRUE);
  LPTOP_LEVEL_EXCEPTION_FILTER found = SetUnhandledExceptionFilter(windows::onFault);
  if (found != windows::onFault) hooks.filterAsFound = found;
  hooks.inForce = true;
  windows::takeConsole();
}

void restoreHandlers() {
  hooks.inForce = false;
  windows::giveConsoleBack();
  SetUnhandledExceptionFilter(hooks.filterAsFound);
}

bool interruptKeyPending() {
  return hooks.interruptKey;
}

bool takeInterruptKey() {
  return hooks.interruptKey.exchange(false);
}

}  // namespace host
