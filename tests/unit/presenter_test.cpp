#include <gtest/gtest.h>

#include <string>

#include "platform/host.h"
#include "platform/presenter.h"
#include "platform/terminal.h"
#include "platform/video.h"
#include "program_fixture.h"
#include "textio/console.h"
#include "textio/status.h"
#include "textio/writer.h"
#include "vterm_screen.h"

namespace {

constexpr int kTerminalFd = 1000;  // no real descriptor: its writes are captured
std::string sent;
int writes;

ssize_t captureTerminal(int fd, const void* bytes, size_t count) {
  if (fd != kTerminalFd) return platform::kRealHost.write(fd, bytes, count);
  sent.append(static_cast<const char*>(bytes), count);
  ++writes;
  return static_cast<ssize_t>(count);
}

class PresenterTest : public zdtest::ProgramTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    sent.clear();
    writes = 0;
    platform::host.write = captureTerminal;
    platform::terminal::attach(kTerminalFd);
    platform::video::preset(zdtest::kStandardScreen);
    startProgram();
  }
  void TearDown() override {
    platform::terminal::attach(-1);
    ProgramTest::TearDown();
  }
};

TEST_F(PresenterTest, WorkedExampleLooksTheSameInATerminalEmulator) {
  using textio::standardOutput;
  textio::clearScreen();
  textio::writeText(standardOutput, textio::text("\x88\xE1\xE5"), 0);
  textio::writeLineEnd(standardOutput);
  for (int value : {5, 0, -12, 100, -45}) {
    textio::writeInteger(standardOutput, value, 4);
    textio::finishStatement(standardOutput);
  }
  textio::writeLineEnd(standardOutput);
  zdtest::VtermScreen terminal(80, 25);
  terminal.feed(sent);
  platform::video::Position cursor = platform::video::getCursor();
  EXPECT_EQ(zdtest::differencesFromScreenMemory(terminal, cursor.column, cursor.row), "");
  EXPECT_EQ(terminal.glyphAt(0, 0), U'И');
}

}  // namespace
