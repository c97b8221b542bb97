// A fresh machine for each test: the real host calls except exit (it throws
// Terminated) and writes to fd 1 (captured); 80 x 25 screen memory with no
// terminal attached; the DOS handle table as the program finds it; a
// temporary directory as the current directory.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/video.h"

namespace zdtest {

// The process would have ended here, with this status.
struct Terminated {
  int status;
};

class ProgramTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Runs body, which must end the program; gives the exit status (-1 when it returned).
  static int exitStatusOf(const std::function<void()>& body);
  // The bytes the program put on fd 1.
  static const std::string& standardOutputBytes();
  // startIoServices then startConsole, as the program's entry runs them.
  static void startProgram();

  void writeFile(const std::string& name, const std::string& bytes);
  std::string readFile(const std::string& name);
  // The characters of a screen row, trailing blanks removed.
  static std::string screenRow(int row);

  std::string directory;

 private:
  std::string previousDirectory;
};

// Screen memory as a test finds it unless it says otherwise.
constexpr platform::video::Preset kStandardScreen = {3, 80, 25, true, 0x07};

}  // namespace zdtest
