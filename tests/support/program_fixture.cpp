#include "program_fixture.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/dos.h"
#include "platform/host.h"
#include "platform/process.h"
#include "platform/screen.h"
#include "platform/terminal.h"
#include "textio/console.h"
#include "textio/status.h"

namespace zdtest {

namespace {

std::string captured;

void throwingExit(int status) {
  platform::releaseInterruptKey();
  throw Terminated{status};
}

ssize_t capturingWrite(int fd, const void* bytes, size_t count) {
  if (fd != 1) return platform::kRealHost.write(fd, bytes, count);
  captured.append(static_cast<const char*>(bytes), count);
  return static_cast<ssize_t>(count);
}

}  // namespace

void ProgramTest::SetUp() {
  captured.clear();
  platform::host = platform::kRealHost;
  platform::host.exit = throwingExit;
  platform::host.write = capturingWrite;
  platform::startDos();
  textio::ioStatus = 0;  // what an earlier test left is no concern of this one
  platform::terminal::attach(-1);
  platform::video::preset(kStandardScreen);
  char pattern[] = "/tmp/zerodiag-test-XXXXXX";
  ASSERT_NE(mkdtemp(pattern), nullptr);
  directory = pattern;
  previousDirectory = std::filesystem::current_path();
  std::filesystem::current_path(directory);
}

void ProgramTest::TearDown() {
  platform::restoreHooks();  // a test that did not stop leaves them installed
  // The stop holds the interrupt key to the end of the process; a test's
  // process goes on, with no signal held.
  sigset_t none;
  sigemptyset(&none);
  sigprocmask(SIG_SETMASK, &none, nullptr);
  // Handles a test left open are closed before the next test's table starts.
  for (std::uint16_t handle = platform::kStandardHandleCount; handle < platform::kHandleCount;
       ++handle) {
    platform::dosClose(handle);
  }
  platform::host = platform::kRealHost;
  std::filesystem::current_path(previousDirectory);
  std::filesystem::permissions(directory, std::filesystem::perms::owner_all);
  std::filesystem::remove_all(directory);
}

int ProgramTest::exitStatusOf(const std::function<void()>& body) {
  try {
    body();
  } catch (const Terminated& ended) {
    return ended.status;
  }
  return -1;
}

const std::string& ProgramTest::standardOutputBytes() {
  return captured;
}

void ProgramTest::startProgram() {
  textio::startIoServices();
  textio::startConsole();
}

void ProgramTest::writeFile(const std::string& name, const std::string& bytes) {
  std::ofstream(name, std::ios::binary) << bytes;
}

std::string ProgramTest::readFile(const std::string& name) {
  std::ifstream in(name, std::ios::binary);
  std::ostringstream all;
  all << in.rdbuf();
  return all.str();
}

std::string ProgramTest::screenRow(int row) {
  std::string text;
  for (int column = 0; column < platform::screen.columns; ++column) {
    text += static_cast<char>(platform::screen.at(column, row).character);
  }
  return text.substr(0, text.find_last_not_of(' ') + 1);
}

}  // namespace zdtest
