// The line display: on a terminal that cannot address the cursor, screen
// memory's lines go out once each, in order, as a teletype prints them.
#include "display/line_display.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "display/choice.h"
#include "display/terminal_display.h"
#include "program_fixture.h"
#include "statements.h"
#include "task/driver.h"
#include "textio/console.h"
#include "textio/services.h"
#include "utf8.h"
#include "vterm_screen.h"

namespace {

class LineDisplayTest : public zdtest::ProgramTest {};

TEST(DisplayChoice, ATerminalWithoutCursorAddressingGetsTheLineDisplay) {
  struct Row {
    const char* type;
    const display::Display* expected;
  };
  const Row rows[] = {
      {"dumb", &display::kLineDisplay},
      {"unknown", &display::kLineDisplay},
      {"emacs", &display::kLineDisplay},
      {"glasstty", &display::kLineDisplay},
      {"xterm-256color", &display::kTerminalDisplay},
      {"linux", &display::kTerminalDisplay},
      {"vt100", &display::kTerminalDisplay},
      {"dumber", &display::kTerminalDisplay},
      {"", &display::kTerminalDisplay},  // a console, a page: no name
  };
  for (const Row& row : rows) {
    EXPECT_EQ(&display::displayFor(row.type), row.expected) << '"' << row.type << '"';
  }
}

// The lines that were sent, each as it was ended by CR LF, and whether
// anything came after the last CR LF.
std::vector<std::string> linesOf(const std::string& sent, std::string& rest) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end; (end = sent.find("\r\n", start)) != std::string::npos; start = end + 2) {
    lines.push_back(sent.substr(start, end - start));
  }
  rest = sent.substr(start);
  return lines;
}

TEST_F(LineDisplayTest, TheWorkedExampleIsItsThirteenLinesAndNothingElse) {
  std::vector<std::string> expected;
  for (const std::string& line : zdtest::workedExampleScreen()) {
    expected.push_back(zdtest::screenTextInUtf8(line));
  }
  writeFile("null1.dat", zdtest::workedExample());
  // As tall as the screen and shorter: the lines that scroll away go out too.
  for (int rows : {25, 10, 1}) {
    SCOPED_TRACE(std::to_string(rows) + " rows");
    std::string sent;
    {
      zdtest::FakeTerminal teletype(80, rows, "UTF-8", "dumb");
      pc::video::start({3, 80, static_cast<std::uint8_t>(rows), true, 0x07});
      startProgram();
      EXPECT_EQ(exitStatusOf(task::runTask), 0);
      sent = teletype.sent();
    }
    EXPECT_EQ(sent.find('\x1b'), std::string::npos) << "an escape sequence was sent";
    std::string rest;
    EXPECT_EQ(linesOf(sent, rest), expected);
    EXPECT_EQ(rest, "");
  }
}

// A line not yet ended goes out at the exit; a clear starts new paper
// without sending anything; a typed line, which the terminal echoed
// itself, is not sent again.
TEST_F(LineDisplayTest, WhatIsLeftGoesOutAtTheEndAndNothingTwice) {
  zdtest::FakeTerminal teletype(80, 25, "UTF-8", "dumb");
  pc::video::start(zdtest::kStandardScreen);
  startProgram();
  using zdtest::writeStatement;
  writeStatement("one\r\n");
  textio::clearScreen();
  writeStatement("two\r\nthr");
  writeStatement("ee");
  EXPECT_EQ(teletype.sent(), "one\r\ntwo\r\n");
  teletype.requestRepaint();  // the terminal echoed a typed line
  writeStatement("typed\r\n");
  writeStatement("four");
  EXPECT_EQ(exitStatusOf([] { textio::stopProgram(0); }), 0);
  EXPECT_EQ(teletype.sent(), "one\r\ntwo\r\nfour\r\n");
}

}  // namespace
