// The DOS process services on Linux: the system hooks (recorded, replaced and
// put back: signal dispositions, terminal settings, the three vectors), direct
// console output and terminate.
#pragma once

#include <cstddef>
#include <cstdint>

namespace platform {

using InterruptKeyHook = void (*)();
// Gives the code with which the interrupted file service fails.
using DeviceErrorHook = std::uint16_t (*)(std::uint8_t deviceError);
using BreakHook = void (*)();

// The machine as the program finds it: the handle table, the terminal and its screen.
void boot();

void recordHooks();
void installHooks(InterruptKeyHook interruptKey, DeviceErrorHook deviceErrorHandler);
void setBreakHook(BreakHook hook);
void restoreHooks();

// For the file services.
std::uint16_t deviceError(std::uint8_t number);
void enterPendingInterruptKey();
void serviceSignals();

// Goes to fd 1, whatever it is; a failure there is ignored.
void directConsoleOutput(const std::uint8_t* bytes, std::size_t count);
[[noreturn]] void terminate(std::uint8_t code);
// The interrupt key is held from the hooks' restore on; a test whose exit
// comes back by an exception gives it back with this.
void releaseInterruptKey();

}  // namespace platform
