// The presenter in a terminal of every character set: the worked example's
// bytes, read back in that set (iconv, then a terminal emulator), show its
// screen with the headings in Cyrillic or in the ASCII stand-ins, and no byte
// that an 8-bit terminal takes as a C1 control; whatever state another program
// left the terminal in: a line-drawing set as G0 (as after printing a binary
// file), or left and right margins.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "display/charset.h"
#include "iconv_text.h"
#include "keys.h"
#include "program_fixture.h"
#include "task/driver.h"
#include "vterm_screen.h"

namespace {

std::string row(const zdtest::VtermScreen& screen, int r) {
  std::u32string text;
  for (int c = 0; c < screen.columns(); ++c) text += screen.glyphAt(c, r);
  std::string utf8;
  for (char32_t point : text) {
    if (point < 0x80) {
      utf8 += static_cast<char>(point);
    } else if (point < 0x800) {
      utf8 += static_cast<char>(0xC0 | (point >> 6));
      utf8 += static_cast<char>(0x80 | (point & 0x3F));
    } else {
      utf8 += static_cast<char>(0xE0 | (point >> 12));
      utf8 += static_cast<char>(0x80 | ((point >> 6) & 0x3F));
      utf8 += static_cast<char>(0x80 | (point & 0x3F));
    }
  }
  return utf8.substr(0, utf8.find_last_not_of(' ') + 1);
}

class PresenterCharsetTest : public zdtest::ProgramTest {};

TEST_F(PresenterCharsetTest, TheWorkedExampleReadsRightInEverySet) {
  struct Case {
    const char* iconvName;  // the set's name, which the display is told
    bool c1Allowed;
    const char* sourceHeading;
    const char* resultHeading;
  };
  const Case cases[] = {
      {"UTF-8", true, "Исходный массив", "Результирующий массив"},
      {"KOI8-R", false, "Исходный массив", "Результирующий массив"},
      {"KOI8-U", false, "Исходный массив", "Результирующий массив"},
      {"CP1251", false, "Исходный массив", "Результирующий массив"},
      {"ISO-8859-5", false, "Исходный массив", "Результирующий массив"},
      {"CP866", true, "Исходный массив", "Результирующий массив"},
      {"ASCII", false, "Ishodnyj massiw", "Rezulxtiru@]ij massiw"},
  };
  writeFile("null1.dat", zdtest::workedExample());
  for (const Case& set : cases) {
    SCOPED_TRACE(set.iconvName);
    std::string sent;
    {
      zdtest::FakeTerminal display(80, 25, set.iconvName);
      pc::video::start(zdtest::kStandardScreen);
      startProgram();
      EXPECT_EQ(exitStatusOf(task::runTask), 0);
      sent = display.sent();
    }

    bool c1 = false;
    for (unsigned char byte : sent) c1 = c1 || (byte >= 0x80 && byte <= 0x9F);
    if (!set.c1Allowed) {
      EXPECT_FALSE(c1) << "a byte from 0x80 to 0x9F was sent";
    }
    std::string utf8 = zdtest::convert("UTF-8", set.iconvName, sent);
    ASSERT_FALSE(utf8.empty()) << "not text in " << set.iconvName;
    const char* const leftByOthers[] = {"", "\x1b(0", "\x1b[?69h\x1b[10;60s"};
    for (const char* state : leftByOthers) {
      SCOPED_TRACE(testing::PrintToString(std::string(state)));
      zdtest::VtermScreen terminal(80, 25);
      terminal.feed(state);
      terminal.feed(utf8);
      EXPECT_EQ(row(terminal, 0), set.sourceHeading);
      EXPECT_EQ(row(terminal, 7), set.resultHeading);
      for (int r : {1, 5, 8, 12}) EXPECT_EQ(row(terminal, r), zdtest::workedExampleScreen()[r]);
      EXPECT_EQ(terminal.cursorRow(), 13);
      EXPECT_EQ(terminal.cursorColumn(), 0);
    }
  }
}

}  // namespace
