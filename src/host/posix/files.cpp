#include "host/posix/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "host/control_codes.h"
#include "host/display.h"
#include "host/failures.h"
#include "host/posix/signals.h"
#include "host/posix/write_all.h"

namespace host {

namespace posix {

namespace {

// A system call run as a DOS service runs: the interrupt key, whether it came
// before the call or interrupted it, ends it; any other signal that
// interrupts a blocked call lets it start again. A job brought back by fg
// while the call waited gets its screen at once: the call may wait on long.
template <typename Call>
auto asService(Call call, Failure& failure, Transfer transfer) {
  for (;;) {
    if (interruptKeyPending()) {
      failure = kInterrupted;
      return decltype(call())(-1);
    }
    auto result = call();
    if (result >= 0) {
      failure = kSuccess;
      return result;
    }
    if (errno != EINTR) {
      failure = failureFor(errno, transfer);
      return result;
    }
    repaintIfRequested();
  }
}

// A file that is a terminal carries this mark beside its descriptor.
constexpr File kTerminalMark = File{1} << 32;

int fdOf(File file) {
  return static_cast<int>(file & (kTerminalMark - 1));
}

Failure openFile(const char* name, OpenMode mode, File& opened) {
  int flags = mode == OpenMode::readOnly    ? O_RDONLY
              : mode == OpenMode::readWrite ? O_RDWR
                                            : O_WRONLY | O_CREAT | O_TRUNC;
  Failure failure;
  int fd = asService([&] { return ::open(name, flags | O_CLOEXEC | O_NOCTTY, 0666); }, failure,
                     Transfer::none);
  if (fd < 0) return failure;
  struct stat status;
  bool known = fstat(fd, &status) == 0;
  if (known && S_ISDIR(status.st_mode)) {
    ::close(fd);
    return dos(kAccessDenied);  // a directory is no file to read
  }
  opened = known && S_ISCHR(status.st_mode) && isatty(fd) ? fd | kTerminalMark : fd;
  return kSuccess;
}

// A read that did not succeed at once, or of a terminal.
[[gnu::noinline]] Outcome readAsService(File file, std::uint8_t* bytes, std::uint16_t count) {
  if (isTerminal(file)) return readTypedLine(fdOf(file), bytes, count);
  Failure failure;
  ssize_t got =
      asService([&] { return ::read(fdOf(file), bytes, count); }, failure, Transfer::reading);
  return {got < 0 ? 0u : static_cast<std::uint32_t>(got), failure};
}

// Every input buffer is refilled here: the common case first, a read that
// succeeds at once, with the interrupt key asked for before it as always.
Outcome readFile(File file, std::uint8_t* bytes, std::uint16_t count) {
  if (!interruptKeyPending() && !isTerminal(file)) {
    ssize_t got = ::read(fdOf(file), bytes, count);
    if (got >= 0) return {static_cast<std::uint32_t>(got), kSuccess};
    // The signal that ended the wait may have asked for the screen (fg, a
    // resize): it is drawn now, before the read waits again.
    if (errno == EINTR) repaintIfRequested();
  }
  return readAsService(file, bytes, count);
}

Outcome writeFile(File file, const std::uint8_t* bytes, std::uint16_t count) {
  Written written = writeAll(fdOf(file), bytes, count, InterruptKey::endsTheWrite);
  auto done = static_cast<std::uint32_t>(written.count);
  switch (written.error) {
    case 0:
      return {done, kSuccess};
    case EINTR:
      return {done, kInterrupted};
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
      return {done, kDiskFull};
    default:
      return {done, failureFor(written.error, Transfer::writing)};
  }
}

Failure closeFile(File file) {
  // The descriptor is gone even when close reports a failure, so no retry.
  if (::close(fdOf(file)) < 0 && errno != EINTR) return failureFor(errno, Transfer::writing);
  return kSuccess;
}

Outcome seekFile(File file, std::int32_t offset, SeekFrom from) {
  int whence = from == SeekFrom::start ? SEEK_SET : from == SeekFrom::current ? SEEK_CUR : SEEK_END;
  off_t position = lseek(fdOf(file), offset, whence);
  if (position < 0) return {0, failureFor(errno, Transfer::none)};
  return {static_cast<std::uint32_t>(position), kSuccess};
}

Outcome isCharacterDevice(File file) {
  struct stat status;
  if (fstat(fdOf(file), &status) < 0) return {0, failureFor(errno, Transfer::none)};
  return {S_ISCHR(status.st_mode) ? 1u : 0u, kSuccess};
}

Failure truncateFile(File file) {
  struct stat status;
  if (fstat(fdOf(file), &status) < 0 || !S_ISREG(status.st_mode)) return kSuccess;
  off_t here = lseek(fdOf(file), 0, SEEK_CUR);
  if (here < 0) return failureFor(errno, Transfer::writing);
  Failure failure;
  asService([&] { return ftruncate(fdOf(file), here); }, failure, Transfer::writing);
  return failure;
}

}  // namespace

Failure failureFor(int error, Transfer transfer) {
  switch (error) {
    case ENOENT:
      return dos(kFileNotFound);
    case ENOTDIR:
    case ELOOP:
    case ENAMETOOLONG:
      return dos(kPathNotFound);
    case EMFILE:
    case ENFILE:
      return dos(kTooManyOpenFiles);
    case EACCES:
    case EPERM:
    case EISDIR:
      return dos(kAccessDenied);
    case EBADF:
      return dos(kInvalidHandle);
    case EROFS:
      return device(kWriteProtected);
    case ENXIO:
    case ENODEV:
#ifdef ENOMEDIUM
    case ENOMEDIUM:
#endif
      return device(kNotReady);
    case EIO:
      if (transfer == Transfer::reading) return device(kReadFault);
      if (transfer == Transfer::writing) return device(kWriteFault);
      return device(kGeneralFailure);
    default:
      return device(kGeneralFailure);
  }
}

Outcome readTypedLine(int fd, std::uint8_t* bytes, std::uint16_t capacity) {
  ssize_t got;
  for (;;) {
    if (interruptKeyPending()) return {0, kInterrupted};
    echoWhileTyping(true);
    got = ::read(fd, bytes, capacity);
    echoWhileTyping(false);
    // The terminal echoed what was typed where the display's cursor stood,
    // a whole line or the part before the interrupt key.
    requestRepaint();
    if (got >= 0 || errno != EINTR) break;
    repaintIfRequested();
  }
  if (got < 0) return {0, failureFor(errno, Transfer::reading)};
  std::size_t length = static_cast<std::size_t>(got);
  // A typed line ends with CR, as a text line does; the terminal gives LF.
  if (length > 0 && bytes[length - 1] == kLineFeed) {
    bytes[length - 1] = kCarriageReturn;
    if (length < capacity) bytes[length++] = kLineFeed;
  }
  return {static_cast<std::uint32_t>(length), kSuccess};
}

}  // namespace posix

const FileCalls kSystemFiles = {posix::openFile,    posix::readFile, posix::writeFile,
                                posix::closeFile,   posix::seekFile, posix::isCharacterDevice,
                                posix::truncateFile};

File standardFile(int number) {
  return number;
}

bool isTerminal(File file) {
  return (file & posix::kTerminalMark) != 0;
}

}  // namespace host
