#include "platform/dos.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/host.h"
#include "platform/signals.h"
#include "program_fixture.h"

namespace {

using platform::Access;
using platform::dosOpen;
using platform::Transfer;

class DosTest : public zdtest::ProgramTest {};

TEST_F(DosTest, HostFailuresBecomeDosErrorNumbers) {
  struct Row {
    int error;
    Transfer transfer;
    std::uint16_t code;
  };
  const std::vector<Row> table = {
      {ENOENT, Transfer::none, 2},         {ENOTDIR, Transfer::none, 3},
      {ELOOP, Transfer::none, 3},          {ENAMETOOLONG, Transfer::none, 3},
      {EMFILE, Transfer::none, 4},         {ENFILE, Transfer::none, 4},
      {EACCES, Transfer::none, 5},         {EPERM, Transfer::none, 5},
      {EISDIR, Transfer::none, 5},         {EBADF, Transfer::reading, 6},
      {EROFS, Transfer::none, 150},        {ENXIO, Transfer::none, 152},
      {ENODEV, Transfer::none, 152},       {ENOMEDIUM, Transfer::reading, 152},
      {EIO, Transfer::reading, 161},       {EIO, Transfer::writing, 160},
      {EOVERFLOW, Transfer::reading, 162}, {EPIPE, Transfer::writing, 162},
  };
  startProgram();  // device errors go through the program's hook, as in a run
  for (const Row& row : table) {
    EXPECT_EQ(platform::dosErrorFor(row.error, row.transfer), row.code) << strerror(row.error);
  }
}

TEST_F(DosTest, OpeningGivesTheCodesOfWhatStandsThere) {
  writeFile("file", "x");
  std::filesystem::create_directory("folder");
  std::filesystem::create_symlink("nowhere", "dangling");
  std::filesystem::create_symlink("loop", "loop");
  const std::vector<std::pair<std::string, std::uint16_t>> table = {
      {"missing", 2},    {"dangling", 2}, {"loop", 3},
      {"file/below", 3}, {"folder", 5},   {std::string(5000, 'n'), 3}};
  for (auto& [name, code] : table) {
    EXPECT_EQ(dosOpen(name.c_str(), Access::readOnly).error, code) << name.substr(0, 20);
  }
}

TEST_F(DosTest, FilesGetHandlesFromFiveUpUntilTheTableIsFull) {
  writeFile("file", "x");
  std::vector<std::uint32_t> handles;
  for (int i = platform::kStandardHandleCount; i < platform::kHandleCount; ++i) {
    platform::DosResult opened = dosOpen("file", Access::readOnly);
    ASSERT_EQ(opened.error, 0);
    handles.push_back(opened.value);
  }
  EXPECT_EQ(handles.front(), 5u);
  EXPECT_EQ(handles.back(), platform::kHandleCount - 1u);
  EXPECT_EQ(dosOpen("file", Access::readOnly).error, 4) << "too many open files";
  EXPECT_EQ(platform::dosClose(7), 0);
  EXPECT_EQ(dosOpen("file", Access::readOnly).value, 7u) << "a closed handle is used again";
  EXPECT_EQ(platform::dosClose(3), 0) << "the standard handles are never closed";
  std::uint8_t byte;
  EXPECT_EQ(platform::dosRead(3, &byte, 1).value, 0u) << "handle 3 has nothing behind it";
  EXPECT_EQ(platform::dosRead(25, &byte, 1).error, 6);
}

TEST(DosStart, AClosedStandardDescriptorIsReopenedOnDevNull) {
  pid_t child = fork();
  if (child == 0) {
    close(0);
    close(2);
    platform::startDos();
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

int interruptedReads;
ssize_t interruptedRead(int, void*, size_t) {
  ++interruptedReads;
  platform::signals::interruptKeyPending = 1;  // the interrupt key came during the read
  errno = EINTR;
  return -1;
}

TEST_F(DosTest, TheInterruptKeyDuringAServiceEndsTheRunWith255) {
  startProgram();
  writeFile("file", "x");
  platform::DosResult opened = dosOpen("file", Access::readOnly);
  platform::host.read = interruptedRead;
  interruptedReads = 0;
  std::uint8_t byte;
  EXPECT_EQ(
      exitStatusOf([&] { platform::dosRead(static_cast<std::uint16_t>(opened.value), &byte, 1); }),
      255);
  EXPECT_EQ(interruptedReads, 1);
  EXPECT_EQ(standardOutputBytes(), "");

  // The interrupt key that came before a service starts is acted on before it runs.
  startProgram();
  platform::host.read = platform::kRealHost.read;
  platform::signals::interruptKeyPending = 1;
  EXPECT_EQ(exitStatusOf([] { dosOpen("file", Access::readOnly); }), 255);
}

}  // namespace
