#include <gtest/gtest.h>
#include <windows.h>

#include "keys.h"

namespace zdtest {

namespace {

// The longest the console may take to deliver a key it was given: a bound
// for a key that never comes, not a measure of anything.
constexpr DWORD kDeliveryMilliseconds = 10000;

struct Delivery {
  HANDLE seen = nullptr;  // an event: the console's thread began with the key
  HANDLE thread = nullptr;
};

Delivery delivery;

// Added after the program's handler, so called before it, on the thread that
// the console runs the handlers on; lets the program's take the key.
BOOL WINAPI seeTheKey(DWORD event) {
  if (event != CTRL_C_EVENT) return FALSE;
  DuplicateHandle(GetCurrentProcess(), GetCurrentThread(), GetCurrentProcess(), &delivery.thread,
                  SYNCHRONIZE, FALSE, 0);
  SetEvent(delivery.seen);
  return FALSE;
}

}  // namespace

// Ctrl-C as the console sends it, to every process in the console: the test
// program has one of its own (wine-run). The press is over once the console's
// thread has run every handler, the program's among them.
void pressInterruptKey() {
  if (delivery.seen == nullptr) delivery.seen = CreateEventW(nullptr, FALSE, FALSE, nullptr);
  SetConsoleCtrlHandler(seeTheKey, FALSE);
  SetConsoleCtrlHandler(seeTheKey, TRUE);
  ASSERT_TRUE(GenerateConsoleCtrlEvent(CTRL_C_EVENT, 0)) << "the console took no Ctrl-C";
  ASSERT_EQ(WaitForSingleObject(delivery.seen, kDeliveryMilliseconds), WAIT_OBJECT_0)
      << "the console never delivered the Ctrl-C";
  WaitForSingleObject(delivery.thread, kDeliveryMilliseconds);
  CloseHandle(delivery.thread);
}

// The console's handler keeps nothing pending past the hooks' next start.
void releaseInterruptKey() {}

}  // namespace zdtest
