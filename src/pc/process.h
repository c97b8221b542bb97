// The DOS process services: the three system hooks (the interrupt key, device
// errors, the keyboard break), recorded, replaced and put back; direct
// console output; terminate.
#pragma once

#include <cstddef>
#include <cstdint>

namespace pc {

using InterruptKeyHook = void (*)();
// Gives the code with which the interrupted file service fails.
using DeviceErrorHook = std::uint16_t (*)(std::uint8_t deviceError);
using BreakHook = void (*)();

void recordHooks();
void installHooks(InterruptKeyHook interruptKey, DeviceErrorHook deviceErrorHandler);
void setBreakHook(BreakHook hook);
// From here on the system's own handlers are in force.
void restoreHooks();

// For the file services: a device error as the installed hook reports it, and
// the interrupt key entering its hook.
std::uint16_t deviceError(std::uint8_t number);
void enterInterruptKey();

// To the process's standard output, whatever it is; whether all of it went.
bool directConsoleOutput(const std::uint8_t* bytes, std::size_t count);
[[noreturn]] void terminate(std::uint8_t code);

}  // namespace pc
