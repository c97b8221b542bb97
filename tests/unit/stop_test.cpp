#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/process.h"
#include "keys.h"
#include "pc/video.h"
#include "program_fixture.h"
#include "textio/console.h"
#include "textio/services.h"
#include "textio/writer.h"

namespace {

using textio::Location;

class StopTest : public zdtest::ProgramTest {};

TEST_F(StopTest, TheMessageCarriesTheCodeAndTheLocationOnly) {
  struct Row {
    std::uint16_t code;
    Location site;
    std::string message;
    int status;
  };
  const std::vector<Row> table = {
      {2, {0, 0x004A}, "Runtime error 002 at 0000:004A.\r\n", 2},
      {106, {0, 0x0020}, "Runtime error 106 at 0000:0020.\r\n", 106},
      {161, {0, 0x00B0}, "Runtime error 161 at 0000:00B0.\r\n", 161},
      {0x1234, {0x1A2B, 0xFFFF}, "Runtime error 052 at 1A2B:FFFF.\r\n", 0x34},
      {255, {0, 1}, "Runtime error 255 at 0000:0001.\r\n", 255},
  };
  for (const Row& row : table) {
    SCOPED_TRACE(row.message);
    startProgram();
    int before = static_cast<int>(standardOutputBytes().size());
    textio::ioStatus = row.code;
    EXPECT_EQ(exitStatusOf([&] { textio::checkIo(row.site); }), row.status);
    std::string message = standardOutputBytes().substr(before);
    EXPECT_EQ(message, row.message);
    EXPECT_EQ(message.size(), 33u);
  }
}

TEST_F(StopTest, ACheckWithNoFailureChangesNothing) {
  startProgram();
  textio::checkIo({0, 0x10});
  EXPECT_EQ(textio::ioStatus, 0);
  EXPECT_EQ(textio::standardOutput.mode, textio::modeOutput);
}

TEST_F(StopTest, StopsWithoutALocationWriteNothing) {
  for (std::uint16_t code : {0, 255}) {
    startProgram();
    EXPECT_EQ(exitStatusOf([&] { textio::stopProgram(code); }), code);
  }
  startProgram();
  EXPECT_EQ(exitStatusOf(textio::interruptKeyHook), 255);
  EXPECT_EQ(standardOutputBytes(), "");
}

// What the stop path had done by the time the message went out.
struct AtMessage {
  bool written = false;
  std::uint16_t outputMode = 0;
  bool breakKeyHeard = false;
  std::string screenRow0;
};
AtMessage atMessage;

bool observingWrite(const std::uint8_t*, std::size_t) {
  if (atMessage.written) return true;
  atMessage.written = true;
  atMessage.outputMode = textio::standardOutput.mode;
  // The program's hooks are out: the break key reaches nothing of it.
  zdtest::pressInterruptKey();
  atMessage.breakKeyHeard = textio::console.breakPending != 0;
  for (int column = 0; column < 8; ++column) {
    atMessage.screenRow0 += static_cast<char>(pc::video::textArea().at(column, 0).character);
  }
  return true;
}

TEST_F(StopTest, ClosesTheFilesAndPutsTheHooksBackBeforeTheMessage) {
  startProgram();
  textio::clearScreen();
  textio::writeText(textio::standardOutput, textio::text("pending"), 0);  // still in the buffer
  host::process.writeStandardOutput = observingWrite;
  atMessage = {};
  textio::ioStatus = 5;
  EXPECT_EQ(exitStatusOf([] { textio::checkIo({0, 0x10}); }), 5);
  ASSERT_TRUE(atMessage.written);
  EXPECT_EQ(atMessage.outputMode, textio::modeClosed);
  EXPECT_FALSE(atMessage.breakKeyHeard);
  EXPECT_EQ(atMessage.screenRow0, "pending ") << "the close drew what the buffer held";
  EXPECT_EQ(textio::ioStatus, 5) << "closing keeps the error's code";
}

TEST_F(StopTest, ABreakNoticedAtTheCloseEndsWith255AndNoMessage) {
  startProgram();
  textio::clearScreen();
  textio::writeText(textio::standardOutput, textio::text("abc"), 0);
  textio::breakHook();
  textio::ioStatus = 2;
  EXPECT_EQ(exitStatusOf([] { textio::checkIo({0, 0x10}); }), 255);
  EXPECT_EQ(standardOutputBytes(), "");
  EXPECT_EQ(screenRow(0), "abc^C");
  EXPECT_EQ(pc::video::getCursor(), (pc::video::Position{0, 1}));
}

TEST(DeviceErrorHook, FailsTheServiceWith150PlusTheErrorNumber) {
  const std::vector<std::pair<int, int>> table = {{0, 150},  {2, 152},  {10, 160}, {11, 161},
                                                  {12, 162}, {31, 181}, {32, 150}, {45, 163}};
  for (auto [number, code] : table) {
    EXPECT_EQ(textio::deviceErrorHook(static_cast<std::uint8_t>(number)), code)
        << "device error " << number;
  }
}

}  // namespace
