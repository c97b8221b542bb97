// The POSIX host's files: its failures in the PC's terms, symbolic links, a
// signal that interrupts a waiting call, and the standard streams as the
// program finds them.
#include "host/files.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "host/posix/system_errors.h"
#include "host/process.h"
#include "pc/dos.h"
#include "program_fixture.h"

namespace {

using host::posix::Transfer;

TEST(PosixFailures, EachHostErrorHasItsCode) {
  struct Row {
    int error;
    Transfer transfer;
    host::Failure failure;
  };
  const std::vector<Row> table = {
      {ENOENT, Transfer::none, host::Failure::fileNotFound},
      {ENOTDIR, Transfer::none, host::Failure::pathNotFound},
      {ELOOP, Transfer::none, host::Failure::pathNotFound},
      {ENAMETOOLONG, Transfer::none, host::Failure::pathNotFound},
      {EMFILE, Transfer::none, host::Failure::tooManyOpenFiles},
      {ENFILE, Transfer::none, host::Failure::tooManyOpenFiles},
      {EACCES, Transfer::none, host::Failure::accessDenied},
      {EPERM, Transfer::none, host::Failure::accessDenied},
      {EISDIR, Transfer::none, host::Failure::accessDenied},
      {EBADF, Transfer::reading, host::Failure::invalidHandle},
      {EROFS, Transfer::none, host::Failure::writeProtected},
      {ENXIO, Transfer::none, host::Failure::notReady},
      {ENODEV, Transfer::none, host::Failure::notReady},
      {ENOMEDIUM, Transfer::reading, host::Failure::notReady},
      {EIO, Transfer::reading, host::Failure::readFault},
      {EIO, Transfer::writing, host::Failure::writeFault},
      {EIO, Transfer::none, host::Failure::generalFailure},
      {EOVERFLOW, Transfer::reading, host::Failure::generalFailure},
      {EPIPE, Transfer::writing, host::Failure::generalFailure},
  };
  for (const Row& row : table) {
    EXPECT_EQ(host::posix::failureFor(row.error, row.transfer), row.failure) << strerror(row.error);
  }
}

class PosixLinks : public zdtest::ProgramTest {};

TEST_F(PosixLinks, ALinkOpensAsWhatItLeadsTo) {
  std::filesystem::create_symlink("nowhere", "dangling");
  std::filesystem::create_symlink("loop", "loop");
  EXPECT_EQ(pc::dosOpen("dangling", pc::Access::readOnly).error, 2);
  EXPECT_EQ(pc::dosOpen("loop", pc::Access::readOnly).error, 3);
}

void onAlarm(int) {}

// A signal other than the interrupt key that interrupts an open or a read
// waiting on a FIFO only ends the host's call; the DOS service makes it
// again, and reads the bytes that come later.
class PosixServices : public zdtest::ProgramTest {};

TEST_F(PosixServices, AWaitThatAnotherSignalInterruptsStartsAgain) {
  ASSERT_EQ(mkfifo("null1.dat", 0600), 0);
  struct sigaction action = {};
  action.sa_handler = onAlarm;  // no SA_RESTART: the calls come back with EINTR
  struct sigaction previous;
  sigaction(SIGALRM, &action, &previous);
  pid_t writer = fork();
  if (writer == 0) {
    usleep(300000);
    int fd = ::open("null1.dat", O_WRONLY);
    usleep(300000);
    _exit(fd >= 0 && write(fd, "42", 2) == 2 ? 0 : 1);
  }
  // Every 50 ms, through the open's wait and the read's.
  struct itimerval often = {{0, 50000}, {0, 50000}};
  setitimer(ITIMER_REAL, &often, nullptr);
  pc::DosResult opened = pc::dosOpen("null1.dat", pc::Access::readOnly);
  std::uint8_t bytes[8] = {};
  pc::DosResult read = pc::dosRead(static_cast<std::uint16_t>(opened.value), bytes, sizeof bytes);
  struct itimerval never = {};
  setitimer(ITIMER_REAL, &never, nullptr);
  sigaction(SIGALRM, &previous, nullptr);
  EXPECT_EQ(opened.error, 0);
  EXPECT_EQ(read.error, 0);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(bytes), read.value), "42");
  int status = 0;
  waitpid(writer, &status, 0);
  EXPECT_EQ(status, 0);
}

// The host's own call ends at the signal; the rule for what follows is the
// DOS service's.
TEST(PosixFiles, AReadThatAnotherSignalInterruptsEndsAsAgain) {
  int pipeEnds[2];
  ASSERT_EQ(pipe(pipeEnds), 0);
  struct sigaction action = {};
  action.sa_handler = onAlarm;
  struct sigaction previous;
  sigaction(SIGALRM, &action, &previous);
  struct itimerval soon = {{0, 0}, {0, 50000}};
  setitimer(ITIMER_REAL, &soon, nullptr);
  std::uint8_t bytes[8];
  host::Outcome read = host::kSystemFiles.read(pipeEnds[0], bytes, sizeof bytes);
  sigaction(SIGALRM, &previous, nullptr);
  EXPECT_EQ(read.failure, host::Failure::again);
  close(pipeEnds[0]);
  close(pipeEnds[1]);
}

TEST(PosixStart, AClosedStandardStreamIsReopenedOnTheNullDevice) {
  pid_t child = fork();
  if (child == 0) {
    close(0);
    close(2);
    host::start();
    bool ok = fcntl(0, F_GETFD) >= 0 && fcntl(2, F_GETFD) >= 0;
    char path[64] = {};
    ok = ok && readlink("/proc/self/fd/2", path, sizeof path - 1) > 0 &&
         std::string(path) == "/dev/null";
    int file = ::open("/proc/self/exe", O_RDONLY);
    _exit(ok && file > 2 ? 0 : 1);
  }
  int status = 0;
  waitpid(child, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

}  // namespace
