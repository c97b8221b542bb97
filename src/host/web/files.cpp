// The page's file system: emscripten's in-memory one, which the page fills
// before each run; its standard files and a file the user types are the
// terminal widget.
#include "host/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "host/hooks.h"
#include "host/web/events.h"
#include "host/web/page.h"
#include "host/web/typed_line.h"

namespace host {

namespace web {

namespace {

// A file that is the terminal carries this mark; its number says nothing.
constexpr File kTerminalMark = File{1} << 30;
constexpr File kTypedFile = kTerminalMark | 3;

bool isTerminal(File file) {
  return (file & kTerminalMark) != 0;
}

int fdOf(File file) {
  return static_cast<int>(file & (kTerminalMark - 1));
}

// The page's file system fails in few ways: a name it lacks, however long or
// whatever path it takes (ENOENT, as measured); a folder; too many files
// open. Nothing else can come from memory.
Failure failureFor(int error) {
  switch (error) {
    case ENOENT:
      return Failure::fileNotFound;
    case EMFILE:
    case ENFILE:
      return Failure::tooManyOpenFiles;
    case EISDIR:
    case EACCES:
      return Failure::accessDenied;
    case EBADF:
      return Failure::invalidHandle;
    default:
      return Failure::generalFailure;
  }
}

Failure openFile(const char* name, OpenMode mode, Opened& opened) {
  if (isTyped(name)) {
    opened = {kTypedFile, true};
    return Failure::none;
  }
  int flags = mode == OpenMode::readOnly    ? O_RDONLY
              : mode == OpenMode::readWrite ? O_RDWR
                                            : O_WRONLY | O_CREAT | O_TRUNC;
  int fd = ::open(name, flags, 0666);
  if (fd < 0) return failureFor(errno);
  struct stat status;
  if (fstat(fd, &status) == 0 && S_ISDIR(status.st_mode)) {
    ::close(fd);
    return Failure::accessDenied;  // a folder is no file to read
  }
  opened = {fd, false};
  return Failure::none;
}

// A long read lets the page run now and then, and the interrupt key that
// came meanwhile ends it.
Outcome readFile(File file, std::uint8_t* bytes, std::uint16_t count) {
  if (isTerminal(file)) return readTypedLine(file, bytes, count);
  letPageRunIfDue();
  if (interruptKeyPending()) return {0, Failure::interrupted};
  ssize_t got = ::read(fdOf(file), bytes, count);
  if (got < 0) return {0, failureFor(errno)};
  return {static_cast<std::uint32_t>(got), Failure::none};
}

Outcome writeFile(File file, const std::uint8_t* bytes, std::uint16_t count) {
  if (isTerminal(file)) {
    writeToTerminal(bytes, count);
    return {count, Failure::none};
  }
  ssize_t put = ::write(fdOf(file), bytes, count);
  if (put < 0) return {0, errno == ENOSPC ? Failure::diskFull : failureFor(errno)};
  return {static_cast<std::uint32_t>(put), put < count ? Failure::diskFull : Failure::none};
}

Failure closeFile(File file) {
  if (isTerminal(file)) return Failure::none;
  return ::close(fdOf(file)) < 0 ? failureFor(errno) : Failure::none;
}

Outcome seekFile(File file, std::int32_t offset, SeekFrom from) {
  if (isTerminal(file)) return {0, Failure::none};
  int whence = from == SeekFrom::start ? SEEK_SET : from == SeekFrom::current ? SEEK_CUR : SEEK_END;
  off_t position = lseek(fdOf(file), offset, whence);
  if (position < 0) return {0, failureFor(errno)};
  return {static_cast<std::uint32_t>(position), Failure::none};
}

Outcome isCharacterDevice(File file) {
  if (isTerminal(file)) return {1, Failure::none};
  struct stat status;
  if (fstat(fdOf(file), &status) < 0) return {0, failureFor(errno)};
  return {S_ISCHR(status.st_mode) ? 1u : 0u, Failure::none};
}

Failure truncateFile(File file) {
  struct stat status;
  if (isTerminal(file) || fstat(fdOf(file), &status) < 0 || !S_ISREG(status.st_mode))
    return Failure::none;
  off_t here = lseek(fdOf(file), 0, SEEK_CUR);
  if (here < 0 || ftruncate(fdOf(file), here) < 0) return failureFor(errno);
  return Failure::none;
}

}  // namespace

}  // namespace web

constexpr FileCalls kSystemFiles = {web::openFile,          web::readFile,    web::readTypedLine,
                                    web::writeFile,         web::closeFile,   web::seekFile,
                                    web::isCharacterDevice, web::truncateFile};
FileCalls files = kSystemFiles;

// The page's terminal is the standard input, output and error.
File standardFile(int number) {
  return web::kTerminalMark | number;
}

}  // namespace host
