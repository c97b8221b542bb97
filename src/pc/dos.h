// The DOS file services: DOS handles, not host files, in a table like DOS's
// own, and DOS's error numbers. Handles 0-4 are the standard ones and are
// never closed.
#pragma once

#include <cstdint>

namespace pc {

constexpr std::uint16_t kHandleCount = 20;
constexpr std::uint16_t kStandardHandleCount = 5;

// DOS's error numbers.
constexpr std::uint8_t kFileNotFound = 2;
constexpr std::uint8_t kPathNotFound = 3;
constexpr std::uint8_t kTooManyOpenFiles = 4;
constexpr std::uint8_t kAccessDenied = 5;
constexpr std::uint8_t kInvalidHandle = 6;

// error is 0 on success; value is then the handle, the byte count or the file position.
struct DosResult {
  std::uint16_t error;
  std::uint32_t value;
};

enum class Access : std::uint8_t { readOnly, readWrite };
enum class SeekFrom : std::uint8_t { start, current, end };

// The handle table as the program finds it: the standard handles only.
void startDos();

DosResult dosOpen(const char* name, Access access);
DosResult dosCreate(const char* name);
// A handle on a terminal gives one typed line, echoed on the screen.
DosResult dosRead(std::uint16_t handle, std::uint8_t* bytes, std::uint16_t count);
// A count of 0 cuts the file at its current position.
DosResult dosWrite(std::uint16_t handle, const std::uint8_t* bytes, std::uint16_t count);
std::uint16_t dosClose(std::uint16_t handle);
DosResult dosIsCharacterDevice(std::uint16_t handle);  // value 1 for a character device
DosResult dosSeek(std::uint16_t handle, std::int32_t offset, SeekFrom from);

}  // namespace pc
