#include "pc/process.h"

#include <atomic>

#include "host/hooks.h"
#include "host/process.h"

namespace pc {

namespace {

// DOS's own extended error numbers for device errors 0-12 start at 19: what a
// service reports with no device-error hook in force.
constexpr std::uint16_t kFirstCriticalError = 19;

struct Vectors {
  InterruptKeyHook interruptKey;  // null: the system's own handler
  DeviceErrorHook deviceError;
  std::atomic<BreakHook> keyboardBreak;  // read by the break key's press
};

struct Hooks {
  Vectors current;
  struct {
    InterruptKeyHook interruptKey;
    DeviceErrorHook deviceError;
    BreakHook keyboardBreak;
  } recorded;
};

Hooks hooks;

void onBreakKey() {
  if (BreakHook hook = hooks.current.keyboardBreak.load(std::memory_order_relaxed)) hook();
}

}  // namespace

void recordHooks() {
  hooks.recorded = {hooks.current.interruptKey, hooks.current.deviceError,
                    hooks.current.keyboardBreak.load()};
}

void installHooks(InterruptKeyHook interruptKey, DeviceErrorHook deviceErrorHandler) {
  hooks.current.interruptKey = interruptKey;
  hooks.current.deviceError = deviceErrorHandler;
  host::installHandlers(onBreakKey);
}

void setBreakHook(BreakHook hook) {
  hooks.current.keyboardBreak.store(hook);
}

void restoreHooks() {
  hooks.current.interruptKey = hooks.recorded.interruptKey;
  hooks.current.deviceError = hooks.recorded.deviceError;
  hooks.current.keyboardBreak.store(hooks.recorded.keyboardBreak);
  host::restoreHandlers();
}

std::uint16_t deviceError(std::uint8_t number) {
  if (hooks.current.deviceError) return hooks.current.deviceError(number);
  return static_cast<std::uint16_t>(kFirstCriticalError + number);
}

void enterInterruptKey() {
  host::takeInterruptKey();
  if (hooks.current.interruptKey) hooks.current.interruptKey();
}

bool directConsoleOutput(const std::uint8_t* bytes, std::size_t count) {
  return host::process.writeStandardOutput(bytes, count);
}

void terminate(std::uint8_t code) {
  host::process.exit(code);
  // Neither the system's end nor a test's comes back.
  __builtin_unreachable();
}

}  // namespace pc
