// The start of the I/O services, the standard files, the check after every
// statement and the one stop path through which the program ends.
#pragma once

#include <cstdint>

#include "textio/file_record.h"
#include "textio/io_status.h"

namespace textio {

struct Location {
  std::uint16_t segment;
  std::uint16_t offset;
  bool operator==(const Location&) const = default;
};

constexpr Location kNoLocation = {0, 0};

extern std::uint16_t exitCode;
extern Location errorLocation;
extern TextFile standardInput;
extern TextFile standardOutput;

// Zeroes the I/O services' state, takes over the system hooks and binds the
// standard files to the process's standard handles.
void startIoServices();

void checkIo(Location site);
[[noreturn]] void runError(std::uint16_t code, Location site);
[[noreturn]] void stopProgram(std::uint16_t code);

// Gives ioStatus and clears it; the task never asks.
std::uint16_t takeIoStatus();

void interruptKeyHook();
std::uint16_t deviceErrorHook(std::uint8_t deviceError);

}  // namespace textio
