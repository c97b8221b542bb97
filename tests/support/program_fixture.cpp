/*
 * Sets up and takes down the global state that each test runs on. SetUp swaps the host tables for
 * ones that capture output and throw on exit, starts the DOS and video layers and moves into a new
 * temporary directory; TearDown undoes this in an order that lets the directory be deleted. A
 * program's exit travels as a Terminated exception from throwingExit to exitStatusOf, which turns
 * it back into a number. The captured output is one string shared by all tests, emptied at each
 * SetUp.
 */
#include "program_fixture.h"

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include "host/process.h"
#include "keys.h"
#include "pc/dos.h"
#include "pc/process.h"
#include "pc/video.h"
#include "textio/console.h"
#include "textio/services.h"

namespace zdtest {

namespace {

std::string captured;

void throwingExit(std::uint8_t status) {
  // Done before the throw, as the test process carries on after this exit.
  releaseInterruptKey();
  throw Terminated{status};
}

bool capture(const std::uint8_t* bytes, std::size_t count) {
  captured.append(reinterpret_cast<const char*>(bytes), count);
  return true;
}

std::string contentsOf(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream all;
  all << in.rdbuf();
  return all.str();
}

}  // namespace

void ProgramTest::SetUp() {
  captured.clear();
  host::files = host::kSystemFiles;
  host::process = {capture, throwingExit};
  host::displaySink = kNoDisplay;
  pc::startDos();
  textio::ioStatus = 0;  // what an earlier test left is no concern of this one
  pc::video::start(kStandardScreen);
  std::random_device random;
  // The random number keeps test processes that run at once out of each other's directories.
  std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("zerodiag-test-" + std::to_string(random()));
  // False also when the directory already exists; the assertion then leaves SetUp with the current
  // directory unchanged.
  ASSERT_TRUE(std::filesystem::create_directory(folder));
  directory = folder.string();
  previousDirectory = std::filesystem::current_path().string();
  std::filesystem::current_path(directory);
}

void ProgramTest::TearDown() {
  pc::restoreHooks();  // a test that did not stop leaves them installed
  // The stop holds the interrupt key to the end of the process; a test's
  // process goes on.
  releaseInterruptKey();
  // Handles a test left open are closed before the next test's table starts.
  for (std::uint16_t handle = pc::kStandardHandleCount; handle < pc::kHandleCount; ++handle) {
    // Standard handles, below kStandardHandleCount, are left alone.
    pc::dosClose(handle);
  }
  host::files = host::kSystemFiles;
  host::process = host::kSystemProcess;
  host::displaySink = host::kSystemDisplaySink;
  // Left before it is removed, since some systems refuse to delete a current directory.
  std::filesystem::current_path(previousDirectory);
  // Gives the owner back any access a test took from the directory, without which remove_all could
  // fail.
  std::filesystem::permissions(directory, std::filesystem::perms::owner_all);
  std::filesystem::remove_all(directory);
}

int ProgramTest::exitStatusOf(const std::function<void()>& body) {
  try {
    body();
  } catch (const Terminated& ended) {
    return ended.status;
  }
  // No exit can give -1, because throwingExit takes an unsigned byte.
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
  return contentsOf(name);
}

std::string ProgramTest::screenRow(int row) {
  const pc::video::Screen& screen = pc::video::textArea();
  std::string text;
  for (int column = 0; column < screen.columns(); ++column) {
    text += static_cast<char>(screen.at(column, row).character);
  }
  // For a blank row find_last_not_of gives npos, and npos + 1 wraps to 0, so the result is empty.
  return text.substr(0, text.find_last_not_of(' ') + 1);
}

const std::string& workedExample() {
  // Read from the source tree on the first call only, and by full path, as the current directory
  // is the test's own.
  static const std::string bytes =
      contentsOf(std::filesystem::path(ZERODIAG_SOURCE_DIR) / "examples" / "null1.dat");
  return bytes;
}

const std::vector<std::string>& workedExampleScreen() {
  // Code page 866: "Исходный массив" and "Результирующий массив".
  static const std::vector<std::string> lines = {
      "\x88\xE1\xE5\xAE\xA4\xAD\xEB\xA9 \xAC\xA0\xE1\xE1\xA8\xA2",
      "   5   0   3   0   7",
      "   0   8   1   2   4",
      "   1   2   0   4   5",
      "   9   0 -12   6   0",
      " 100   0   2   3 -45",
      "",
      "\x90\xA5\xA7\xE3\xAB\xEC\xE2\xA8\xE0\xE3\xEE\xE9\xA8\xA9 \xAC\xA0\xE1\xE1\xA8\xA2",
      "   0   0   3   5   7",
      "   8   0   1   2   4",
      "   1   2   0   4   5",
      "   9   0 -12   0   6",
      " 100 -45   2   3   0",
  };
  return lines;
}

}  // namespace zdtest
