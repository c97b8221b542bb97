// The PC's numbers that each host's table of its own failures gives, and that
// the DOS services give for their own handle table, named once.
#pragma once

#include <cstdint>

#include "host/host.h"

namespace host {

// DOS's error numbers.
constexpr std::uint8_t kFileNotFound = 2;
constexpr std::uint8_t kPathNotFound = 3;
constexpr std::uint8_t kTooManyOpenFiles = 4;
constexpr std::uint8_t kAccessDenied = 5;
constexpr std::uint8_t kInvalidHandle = 6;

// The PC's device error numbers.
constexpr std::uint8_t kWriteProtected = 0;
constexpr std::uint8_t kNotReady = 2;
constexpr std::uint8_t kWriteFault = 10;
constexpr std::uint8_t kReadFault = 11;
constexpr std::uint8_t kGeneralFailure = 12;

constexpr Failure dos(std::uint8_t number) {
  return {Failure::Kind::dosError, number};
}
constexpr Failure device(std::uint8_t number) {
  return {Failure::Kind::deviceError, number};
}
constexpr Failure kInterrupted = {Failure::Kind::interrupted, 0};
constexpr Failure kDiskFull = {Failure::Kind::diskFull, 0};  // DOS reports it as a short write

}  // namespace host
