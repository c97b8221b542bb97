// The line display: on a terminal that cannot address the cursor, screen
// memory's lines go out once each, in order, as a teletype prints them.
#include "display/line_display.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "display/choice.h"
#include "display/terminal_display.h"
#include "pc/typed_on_screen.h"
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

// A line typed on a teletype goes out as it is typed, an erase as BS, a
// blank and BS; Enter ends it on the paper with CR LF, and it is not printed
// again; a resize prints nothing, fg (which finds the shell's lines printed
// meanwhile) prints the half-typed line again on the line the paper is at;
// the interrupt key's ^C follows what was typed. The paper here is a
// terminal emulator, for which BS takes the print head back as on paper.
TEST_F(LineDisplayTest, ATypedLineGoesOutAsItIsTypedAndOnce) {
  zdtest::FakeTerminal teletype(80, 25, "UTF-8", "dumb");
  pc::video::start(zdtest::kStandardScreen);
  startProgram();
  auto typed = [](const std::string& line) {
    pc::video::showTypedLine(reinterpret_cast<const std::uint8_t*>(line.data()), line.size());
    pc::video::showTyping();
  };
  auto ended = [](const char* end) {
    for (const char* at = end; *at != '\0'; ++at)
      pc::video::teletype(static_cast<std::uint8_t>(*at));
    pc::video::show();
  };
  pc::video::startTypedLine();
  for (const char* step : {"5 0 3 0 8", "5 0 3 0 ", "5 0 3 0 7"}) typed(step);
  ended("\r\n");
  EXPECT_EQ(teletype.sent(), "5 0 3 0 8\b \b7\r\n");
  pc::video::startTypedLine();
  typed("0 8 1");
  teletype.resize(70, 25);
  typed("0 8 1 2");
  teletype.screen().feedFromElsewhere("\r\n[1]+  Stopped\r\n$ fg\r\n");
  teletype.requestRepaint();
  typed("0 8 1 2 4");
  ended("^C\r\n");
  EXPECT_EQ(teletype.sent(), "5 0 3 0 8\b \b7\r\n0 8 1 20 8 1 2 4^C\r\n");
  const char* paper[] = {"5 0 3 0 7", "0 8 1 2", "[1]+  Stopped", "$ fg", "0 8 1 2 4^C"};
  for (int row = 0; row < 5; ++row) {
    std::string shown;
    for (int column = 0; column < 20; ++column) {
      shown += static_cast<char>(teletype.screen().glyphAt(column, row));
    }
    EXPECT_EQ(shown.substr(0, shown.find_last_not_of(' ') + 1), paper[row]) << "row " << row;
  }
}

// While another job holds the terminal nothing goes out, not even the bell;
// the lines wait, and go out once the terminal is the run's again.
TEST_F(LineDisplayTest, NothingGoesOutFromTheBackground) {
  zdtest::FakeTerminal teletype(80, 25, "UTF-8", "dumb");
  pc::video::start(zdtest::kStandardScreen);
  startProgram();
  teletype.sendToBackground(true);
  zdtest::writeStatement("one\a\r\ntwo\r\n");
  EXPECT_EQ(teletype.sent(), "");
  teletype.sendToBackground(false);
  zdtest::writeStatement("three");
  EXPECT_EQ(teletype.sent(), "one\r\ntwo\r\n");
}

}  // namespace
