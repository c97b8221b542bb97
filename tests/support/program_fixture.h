// A fresh machine for each test: the real files, but an exit that throws
// Terminated, a standard output that is captured and no display; 80 x 25
// screen memory; the DOS handle table as the program finds it; a temporary
// directory as the current directory. A test injects a fault by replacing an
// entry of host::files, and shows the screen on a display of its own through
// host::displaySink; the fixture puts the tables back.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "host/display_sink.h"
#include "host/files.h"
#include "no_display.h"
#include "pc/video.h"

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
  // The bytes the program put on its standard output.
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
constexpr pc::video::Adapter kStandardScreen = {3, 80, 25, true, 0x07};

// examples/null1.dat, the worked example, as its bytes; and its 13 screen
// lines after a run (without trailing blanks).
const std::string& workedExample();
const std::vector<std::string>& workedExampleScreen();

// The system's null device: a character device that takes all it is given.
inline constexpr char kNullDevice[] = ZDTEST_NULL_DEVICE;

}  // namespace zdtest
