// The host (POSIX) calls behind the file services, as one replaceable table:
// a test swaps an entry to make a fault the real host cannot be asked for.
#pragma once

#include <sys/stat.h>
#include <sys/types.h>

namespace platform {

struct HostCalls {
  int (*open)(const char* path, int flags, mode_t mode);
  ssize_t (*read)(int fd, void* bytes, size_t count);
  ssize_t (*write)(int fd, const void* bytes, size_t count);
  int (*close)(int fd);
  off_t (*lseek)(int fd, off_t offset, int whence);
  int (*fstat)(int fd, struct stat* status);
  int (*ftruncate)(int fd, off_t length);
  // Never returns in the program; a test may make it throw instead.
  void (*exit)(int status);
};

extern HostCalls host;
extern const HostCalls kRealHost;

}  // namespace platform
