#include "platform/process.h"

#include <signal.h>
#include <unistd.h>

#include <cerrno>

#include "platform/dos.h"
#include "platform/host.h"
#include "platform/presenter.h"
#include "platform/signals.h"
#include "platform/terminal.h"
#include "platform/video.h"

namespace platform {

namespace {

// The three vectors; null is the system's own handler.
InterruptKeyHook interruptKeyVector;
DeviceErrorHook deviceErrorVector;

struct Recorded {
  InterruptKeyHook interruptKey;
  DeviceErrorHook deviceError;
  BreakHook keyboardBreak;
};
Recorded recorded;

// DOS's own extended error numbers for device errors 0-12 start at 19.
constexpr std::uint16_t kFirstCriticalError = 19;

}  // namespace

void boot() {
  startDos();
  terminal::open();
  video::start();
}

void recordHooks() {
  recorded = {interruptKeyVector, deviceErrorVector, signals::breakVector.load()};
  signals::record();
}

void installHooks(InterruptKeyHook interruptKey, DeviceErrorHook deviceErrorHandler) {
  interruptKeyVector = interruptKey;
  deviceErrorVector = deviceErrorHandler;
  signals::install();
  terminal::take();  // with the signals held, no handler sees it half done
  signals::release();
}

void setBreakHook(BreakHook hook) {
  signals::breakVector.store(hook);
}

void restoreHooks() {
  interruptKeyVector = recorded.interruptKey;
  deviceErrorVector = recorded.deviceError;
  signals::breakVector.store(recorded.keyboardBreak);
  signals::hold();
  terminal::giveBack();
  signals::restore();
}

std::uint16_t deviceError(std::uint8_t number) {
  if (deviceErrorVector) return deviceErrorVector(number);
  return static_cast<std::uint16_t>(kFirstCriticalError + number);
}

void enterPendingInterruptKey() {
  if (!signals::interruptKeyPending.load(std::memory_order_relaxed)) return;
  signals::interruptKeyPending.store(0, std::memory_order_relaxed);
  if (interruptKeyVector) interruptKeyVector();
}

void serviceSignals() {
  presenter::repaintIfRequested();
}

void releaseInterruptKey() {
  signals::releaseInterruptKey();
}

void directConsoleOutput(const std::uint8_t* bytes, std::size_t count) {
  // Whatever fd 1 is (a closed pipe, the terminal of a background job), the
  // exit status that follows must not be lost to a signal.
  struct sigaction ignore = {};
  ignore.sa_handler = SIG_IGN;
  struct sigaction savedPipe;
  struct sigaction savedTtou;
  sigaction(SIGPIPE, &ignore, &savedPipe);
  sigaction(SIGTTOU, &ignore, &savedTtou);
  std::size_t done = 0;
  while (done < count) {
    ssize_t put = host.write(1, bytes + done, count - done);
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0) break;
    done += static_cast<std::size_t>(put);
  }
  sigaction(SIGPIPE, &savedPipe, nullptr);
  sigaction(SIGTTOU, &savedTtou, nullptr);
}

void terminate(std::uint8_t code) {
  host.exit(code);
  _exit(code);  // a replaced exit that comes back still ends the process
}

}  // namespace platform
