#include "host/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "host/display_sink.h"
#include "host/hooks.h"
#include "host/posix/system_errors.h"
#include "host/posix/terminal.h"
#include "host/posix/terminal_settings.h"
#include "host/posix/typed_line.h"
#include "host/posix/write_all.h"

namespace host {

namespace posix {

namespace {

int fdOf(File file) {
  return static_cast<int>(file);
}

Failure failed(Transfer transfer) {
  return errno == EINTR ? interruptedCall() : failureFor(errno, transfer);
}

Failure openFile(const char* name, OpenMode mode, Opened& opened) {
  int flags = mode == OpenMode::readOnly    ? O_RDONLY
              : mode == OpenMode::readWrite ? O_RDWR
                                            : O_WRONLY | O_CREAT | O_TRUNC;
  int fd = ::open(name, flags | O_CLOEXEC | O_NOCTTY, 0666);
  if (fd < 0) return failed(Transfer::none);
  struct stat status;
  bool known = fstat(fd, &status) == 0;
  if (known && S_ISDIR(status.st_mode)) {
    ::close(fd);
    return Failure::accessDenied;  // a directory is no file to read
  }
  opened = {fd, known && S_ISCHR(status.st_mode) && isatty(fd)};
  return Failure::none;
}

Outcome readFile(File file, std::uint8_t* bytes, std::uint16_t count) {
  ssize_t got = ::read(fdOf(file), bytes, count);
  if (got >= 0) return {static_cast<std::uint32_t>(got), Failure::none};
  return {0, failed(Transfer::reading)};
}

Outcome writeFile(File file, const std::uint8_t* bytes, std::uint16_t count) {
  Written written = writeAll(fdOf(file), bytes, count, OnSignal::ends);
  auto done = static_cast<std::uint32_t>(written.count);
  switch (written.error) {
    case 0:
      return {done, Failure::none};
    case EINTR:
      return {done, interruptedCall()};
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
      return {done, Failure::diskFull};
    default:
      return {done, failureFor(written.error, Transfer::writing)};
  }
}

Failure closeFile(File file) {
  // The descriptor is gone even when close reports a failure, so no retry.
  if (::close(fdOf(file)) < 0 && errno != EINTR) return failureFor(errno, Transfer::writing);
  return Failure::none;
}

Outcome seekFile(File file, std::int32_t offset, SeekFrom from) {
  int whence = from == SeekFrom::start ? SEEK_SET : from == SeekFrom::current ? SEEK_CUR : SEEK_END;
  off_t position = lseek(fdOf(file), offset, whence);
  if (position < 0) return {0, failureFor(errno, Transfer::none)};
  return {static_cast<std::uint32_t>(position), Failure::none};
}

Outcome isCharacterDevice(File file) {
  struct stat status;
  if (fstat(fdOf(file), &status) < 0) return {0, failureFor(errno, Transfer::none)};
  return {S_ISCHR(status.st_mode) ? 1u : 0u, Failure::none};
}

Failure truncateFile(File file) {
  struct stat status;
  if (fstat(fdOf(file), &status) < 0 || !S_ISREG(status.st_mode)) return Failure::none;
  off_t here = lseek(fdOf(file), 0, SEEK_CUR);
  if (here < 0) return failureFor(errno, Transfer::writing);
  if (ftruncate(fdOf(file), here) < 0) return failed(Transfer::writing);
  return Failure::none;
}

// A typed line from a terminal: the program's own editing on the display's
// terminal, the terminal's elsewhere.
Outcome readTypedLine(File file, std::uint8_t* bytes, std::uint16_t count) {
  int fd = fdOf(file);
  if (count > 1 && editedHere(fd)) return editLine(fd, bytes, count);
  // The terminal's own line editing, and its echo.
  echoWhileTyping(true);
  ssize_t got = ::read(fd, bytes, count);
  int error = errno;
  echoWhileTyping(false);
  // The terminal echoed what was typed where the display's cursor stood,
  // a whole line or the part before the interrupt key.
  askDisplayFor(kRepaint);
  if (got >= 0) return {static_cast<std::uint32_t>(got), Failure::none};
  errno = error;
  // A wait in the background that a stop and fg ended: the line edited
  // here before stays on the screen.
  return {lineSoFar(bytes, count), failed(Transfer::reading)};
}

}  // namespace

}  // namespace posix

constexpr FileCalls kSystemFiles = {
    posix::openFile,  posix::readFile, posix::readTypedLine,     posix::writeFile,
    posix::closeFile, posix::seekFile, posix::isCharacterDevice, posix::truncateFile};
FileCalls files = kSystemFiles;

File standardFile(int number) {
  return number;
}

}  // namespace host
