// The POSIX host's files: its failures in the PC's terms, symbolic links, a
// signal that interrupts a waiting call, and the standard streams as the
// program finds them.
#include "host/posix/files.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "host/host.h"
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
  using zdtest::deviceFailure;
  using zdtest::dosFailure;
  const std::vector<Row> table = {
      {ENOENT, Transfer::none, dosFailure(2)},
      {ENOTDIR, Transfer::none, dosFailure(3)},
      {ELOOP, Transfer::none, dosFailure(3)},
      {ENAMETOOLONG, Transfer::none, dosFailure(3)},
      {EMFILE, Transfer::none, dosFailure(4)},
      {ENFILE, Transfer::none, dosFailure(4)},
      {EACCES, Transfer::none, dosFailure(5)},
      {EPERM, Transfer::none, dosFailure(5)},
      {EISDIR, Transfer::none, dosFailure(5)},
      {EBADF, Transfer::reading, dosFailure(6)},
      {EROFS, Transfer::none, deviceFailure(0)},
      {ENXIO, Transfer::none, deviceFailure(2)},
      {ENODEV, Transfer::none, deviceFailure(2)},
      {ENOMEDIUM, Transfer::reading, deviceFailure(2)},
      {EIO, Transfer::reading, deviceFailure(11)},
      {EIO, Transfer::writing, deviceFailure(10)},
      {EIO, Transfer::none, deviceFailure(12)},
      {EOVERFLOW, Transfer::reading, deviceFailure(12)},
      {EPIPE, Transfer::writing, deviceFailure(12)},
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

// A signal other than the interrupt key that interrupts a read waiting on a
// pipe only lets the read start again; the bytes that come later are read.
TEST(PosixFiles, AReadInterruptedByAnotherSignalStartsAgain) {
  int pipeEnds[2];
  ASSERT_EQ(pipe(pipeEnds), 0);
  struct sigaction action = {};
  action.sa_handler = onAlarm;  // no SA_RESTART: the read comes back with EINTR
  struct sigaction previous;
  sigaction(SIGALRM, &action, &previous);
  pid_t writer = fork();
  if (writer == 0) {
    usleep(300000);
    _exit(write(pipeEnds[1], "42", 2) == 2 ? 0 : 1);
  }
  struct itimerval soon = {{0, 0}, {0, 50000}};
  setitimer(ITIMER_REAL, &soon, nullptr);
  std::uint8_t bytes[8];
  host::Outcome read = host::kSystemFiles.read(pipeEnds[0], bytes, sizeof bytes);
  sigaction(SIGALRM, &previous, nullptr);
  EXPECT_EQ(read.failure, host::kSuccess);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(bytes), read.value), "42");
  int status = 0;
  waitpid(writer, &status, 0);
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
