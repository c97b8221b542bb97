// The DOS file services on Linux: DOS handles (not host descriptors) and DOS
// error numbers. Handles 0-4 are the standard ones and are never closed.
#pragma once

#include <cstdint>

namespace platform {

constexpr std::uint16_t kHandleCount = 20;
constexpr std::uint16_t kStandardHandleCount = 5;

// error is 0 on success; value is then the handle, the byte count or the file position.
struct DosResult {
  std::uint16_t error;
  std::uint32_t value;
};

enum class Access : std::uint8_t { readOnly, readWrite };
enum class SeekFrom : std::uint8_t { start, current, end };

// The handle table as the program finds it; a closed fd 0, 1 or 2 is reopened
// on /dev/null first, so that no file of the program can take a standard number.
void startDos();

DosResult dosOpen(const char* name, Access access);
DosResult dosCreate(const char* name);
DosResult dosRead(std::uint16_t handle, std::uint8_t* bytes, std::uint16_t count);
// A count of 0 cuts the file at its current position.
DosResult dosWrite(std::uint16_t handle, const std::uint8_t* bytes, std::uint16_t count);
std::uint16_t dosClose(std::uint16_t handle);
DosResult dosIsCharacterDevice(std::uint16_t handle);  // value 1 for a character device
DosResult dosSeek(std::uint16_t handle, std::int32_t offset, SeekFrom from);

// Host failure -> DOS error number, device errors through the device-error hook.
enum class Transfer : std::uint8_t { none, reading, writing };
std::uint16_t dosErrorFor(int hostError, Transfer transfer);

}  // namespace platform
