// The page's file system: emscripten's in-memory one, which the page fills
// before each run; its standard files and a file the user types are the
// terminal widget.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "host/failures.h"
#include "host/host.h"
#include "host/web/page.h"
#include "host/web/run.h"

namespace host {

namespace web {

namespace {

// A file that is the terminal carries this mark; its number says nothing.
constexpr File kTerminalMark = File{1} << 30;
constexpr File kTypedFile = kTerminalMark | 3;

int fdOf(File file) {
  return static_cast<int>(file & (kTerminalMark - 1));
}

// The page's file system fails in few ways: no such name, a name through a
// file, a folder; the rest cannot come from memory.
Failure failureFor(int error) {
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
    default:
      return device(kGeneralFailure);
  }
}

Failure openFile(const char* name, OpenMode mode, File& opened) {
  if (interruptKeyPending()) return kInterrupted;
  if (isTyped(name)) {
    opened = kTypedFile;
    return kSuccess;
  }
  int flags = mode == OpenMode::readOnly    ? O_RDONLY
              : mode == OpenMode::readWrite ? O_RDWR
                                            : O_WRONLY | O_CREAT | O_TRUNC;
  int fd = ::open(name, flags, 0666);
  if (fd < 0) return failureFor(errno);
  struct stat status;
  if (fstat(fd, &status) == 0 && S_ISDIR(status.st_mode)) {
    ::close(fd);
    return dos(kAccessDenied);  // a folder is no file to read
  }
  opened = fd;
  return kSuccess;
}

Outcome readFile(File file, std::uint8_t* bytes, std::uint16_t count) {
  if (isTerminal(file)) return readTypedLine(bytes, count);
  letPageRunIfDue();
  if (interruptKeyPending()) return {0, kInterrupted};
  ssize_t got = ::read(fdOf(file), bytes, count);
  if (got < 0) return {0, failureFor(errno)};
  return {static_cast<std::uint32_t>(got), kSuccess};
}

Outcome writeFile(File file, const std::uint8_t* bytes, std::uint16_t count) {
  if (isTerminal(file)) {
    writeToTerminal(bytes, count);
    return {count, kSuccess};
  }
  ssize_t put = ::write(fdOf(file), bytes, count);
  if (put < 0) return {0, errno == ENOSPC ? kDiskFull : failureFor(errno)};
  return {static_cast<std::uint32_t>(put), put < count ? kDiskFull : kSuccess};
}

Failure closeFile(File file) {
  if (isTerminal(file)) return kSuccess;
  return ::close(fdOf(file)) < 0 ? failureFor(errno) : kSuccess;
}

Outcome seekFile(File file, std::int32_t offset, SeekFrom from) {
  if (isTerminal(file)) return {0, kSuccess};
  int whence = from == SeekFrom::start ? SEEK_SET : from == SeekFrom::current ? SEEK_CUR : SEEK_END;
  off_t position = lseek(fdOf(file), offset, whence);
  if (position < 0) return {0, failureFor(errno)};
  return {static_cast<std::uint32_t>(position), kSuccess};
}

Outcome isCharacterDevice(File file) {
  if (isTerminal(file)) return {1, kSuccess};
  struct stat status;
  if (fstat(fdOf(file), &status) < 0) return {0, failureFor(errno)};
  return {S_ISCHR(status.st_mode) ? 1u : 0u, kSuccess};
}

Failure truncateFile(File file) {
  struct stat status;
  if (isTerminal(file) || fstat(fdOf(file), &status) < 0 || !S_ISREG(status.st_mode))
    return kSuccess;
  off_t here = lseek(fdOf(file), 0, SEEK_CUR);
  if (here < 0 || ftruncate(fdOf(file), here) < 0) return failureFor(errno);
  return kSuccess;
}

}  // namespace

}  // namespace web

const FileCalls kSystemFiles = {web::openFile,    web::readFile, web::writeFile,
                                web::closeFile,   web::seekFile, web::isCharacterDevice,
                                web::truncateFile};

// The page's terminal is the standard input, output and error.
File standardFile(int number) {
  return web::kTerminalMark | number;
}

bool isTerminal(File file) {
  return (file & web::kTerminalMark) != 0;
}

}  // namespace host
