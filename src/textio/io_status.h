// The program-wide status word that every text operation sets and checkIo
// reads, and the codes the I/O services give of their own.
#pragma once

#include <cstdint>

namespace textio {

extern std::uint16_t ioStatus;

constexpr std::uint16_t kShortDiskWrite = 101;        // a disk file took fewer bytes
constexpr std::uint16_t kFileNotAssigned = 102;       // an open of a record never bound
constexpr std::uint16_t kFileNotOpen = 103;           // a close of a file not open
constexpr std::uint16_t kFileNotOpenForInput = 104;   // a read
constexpr std::uint16_t kFileNotOpenForOutput = 105;  // a write
constexpr std::uint16_t kInvalidNumber = 106;         // a token that is no number
constexpr std::uint16_t kFirstDeviceErrorCode = 150;  // 150 + the device error number
// The exit status of the interrupt and break keys; no message goes with it.
constexpr std::uint16_t kBreakExitCode = 255;

// A device operation's nonzero result goes into ioStatus, overwriting it; 0 leaves it.
inline void storeFailure(std::uint16_t status) {
  if (status != 0) ioStatus = status;
}

}  // namespace textio
