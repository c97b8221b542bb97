#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>

#include "platform/dos.h"
#include "platform/host.h"
#include "platform/process.h"

namespace platform {

namespace {

constexpr int kFree = -1;
constexpr int kNoFile = -2;  // handles 3 and 4: they exist, with nothing behind them

int hostFd[kHandleCount];

constexpr int kOpenFlags = O_CLOEXEC | O_NOCTTY;

// A host call run the way a DOS service runs: the interrupt key, whether it came
// before the call or interrupted it, enters the interrupt-key hook; another
// signal that interrupts a blocked call only makes it start again.
template <typename Call>
auto serviceCall(Call call) {
  for (;;) {
    enterPendingInterruptKey();
    auto result = call();
    if (result >= 0 || errno != EINTR) return result;
    serviceSignals();
  }
}

DosResult failure(int hostError, Transfer transfer) {
  return {dosErrorFor(hostError, transfer), 0};
}

int fdOf(std::uint16_t handle) {
  return handle < kHandleCount ? hostFd[handle] : kFree;
}

DosResult takeHandle(int fd) {
  for (std::uint16_t handle = kStandardHandleCount; handle < kHandleCount; ++handle) {
    if (hostFd[handle] == kFree) {
      hostFd[handle] = fd;
      return {0, handle};
    }
  }
  host.close(fd);
  return {4, 0};  // the table is full: too many open files
}

DosResult openHandle(const char* name, int flags) {
  int fd = serviceCall([&] { return host.open(name, flags | kOpenFlags, 0666); });
  if (fd < 0) return failure(errno, Transfer::none);
  struct stat status;
  if (host.fstat(fd, &status) == 0 && S_ISDIR(status.st_mode)) {
    host.close(fd);
    return {5, 0};  // a directory is no file to read: access denied
  }
  return takeHandle(fd);
}

}  // namespace

void startDos() {
  // One call asks after all three: a closed one answers POLLNVAL.
  struct pollfd standard[3] = {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}};
  poll(standard, 3, 0);
  for (const struct pollfd& fd : standard) {
    // open() takes the lowest free number, which is this one.
    if (fd.revents & POLLNVAL) ::open("/dev/null", O_RDWR);
  }
  for (std::uint16_t handle = 0; handle < kHandleCount; ++handle) {
    hostFd[handle] = handle <= 2 ? handle : handle < kStandardHandleCount ? kNoFile : kFree;
  }
}

DosResult dosOpen(const char* name, Access access) {
  return openHandle(name, access == Access::readOnly ? O_RDONLY : O_RDWR);
}

DosResult dosCreate(const char* name) {
  return openHandle(name, O_WRONLY | O_CREAT | O_TRUNC);
}

DosResult dosRead(std::uint16_t handle, std::uint8_t* bytes, std::uint16_t count) {
  int fd = fdOf(handle);
  if (fd == kNoFile) return {0, 0};
  if (fd == kFree) return {6, 0};
  ssize_t got = serviceCall([&] { return host.read(fd, bytes, count); });
  if (got < 0) return failure(errno, Transfer::reading);
  return {0, static_cast<std::uint32_t>(got)};
}

DosResult dosWrite(std::uint16_t handle, const std::uint8_t* bytes, std::uint16_t count) {
  int fd = fdOf(handle);
  if (fd == kNoFile) return {0, count};
  if (fd == kFree) return {6, 0};
  if (count == 0) {
    // Only a file has an end to cut; for a device or a pipe this writes nothing.
    struct stat status;
    if (host.fstat(fd, &status) < 0 || !S_ISREG(status.st_mode)) return {0, 0};
    off_t here = host.lseek(fd, 0, SEEK_CUR);
    if (here < 0) return failure(errno, Transfer::writing);
    if (serviceCall([&] { return host.ftruncate(fd, here); }) < 0) {
      return failure(errno, Transfer::writing);
    }
    return {0, 0};
  }
  std::uint32_t done = 0;
  while (done < count) {
    ssize_t put = serviceCall([&] { return host.write(fd, bytes + done, count - done); });
    if (put < 0) {
      // A full disk is a short write, as DOS reports it.
      if (errno == ENOSPC || errno == EDQUOT || errno == EFBIG) break;
      return failure(errno, Transfer::writing);
    }
    if (put == 0) break;
    done += static_cast<std::uint32_t>(put);
  }
  return {0, done};
}

std::uint16_t dosClose(std::uint16_t handle) {
  if (handle < kStandardHandleCount) return 0;
  int fd = fdOf(handle);
  if (fd == kFree) return 6;
  hostFd[handle] = kFree;
  // The descriptor is gone even when close reports a failure, so no retry.
  if (host.close(fd) < 0 && errno != EINTR) return dosErrorFor(errno, Transfer::writing);
  return 0;
}

DosResult dosIsCharacterDevice(std::uint16_t handle) {
  int fd = fdOf(handle);
  if (fd == kNoFile) return {0, 1};
  if (fd == kFree) return {6, 0};
  struct stat status;
  if (host.fstat(fd, &status) < 0) return failure(errno, Transfer::none);
  return {0, S_ISCHR(status.st_mode) ? 1u : 0u};
}

DosResult dosSeek(std::uint16_t handle, std::int32_t offset, SeekFrom from) {
  int fd = fdOf(handle);
  if (fd == kNoFile) return {0, 0};
  if (fd == kFree) return {6, 0};
  int whence = from == SeekFrom::start ? SEEK_SET : from == SeekFrom::current ? SEEK_CUR : SEEK_END;
  off_t position = host.lseek(fd, offset, whence);
  if (position < 0) return failure(errno, Transfer::none);
  return {0, static_cast<std::uint32_t>(position)};
}

}  // namespace platform
