// The presenter in a terminal of every character set: the worked example's
// bytes, read back in that set (iconv, then a terminal emulator), show its
// screen with the headings in Cyrillic or in the ASCII stand-ins, and no byte
// that an 8-bit terminal takes as a C1 control; whatever state another program
// left the terminal in: a line-drawing set as G0 (as after printing a binary
// file), or left and right margins.
#include <gtest/gtest.h>

#include <string>

#include "display/charset.h"
#include "iconv_text.h"
#include "keys.h"
#include "program_fixture.h"
#include "task/driver.h"
#include "vterm_screen.h"

namespace {

class PresenterCharsetTest : public zdtest::ProgramTest {};

// Every set the display takes, as kCharsets lists them: the ASCII stand-in,
// the last, shows the headings by the KOI-7 correspondence; sets of eight
// bits send no byte from 0x80 to 0x9F.
TEST_F(PresenterCharsetTest, TheWorkedExampleReadsRightInEverySet) {
  // The headings as glibc reads the screen's code page.
  const std::string sourceHeading =
      zdtest::convert("UTF-8", "CP866", zdtest::workedExampleScreen()[0]);
  const std::string resultHeading =
      zdtest::convert("UTF-8", "CP866", zdtest::workedExampleScreen()[7]);
  const display::CharsetRow& standIn = display::kCharsets[display::kCharsetCount - 1];
  writeFile("null1.dat", zdtest::workedExample());
  for (const display::CharsetRow& set : display::kCharsets) {
    const std::string iconvName(set.name);
    SCOPED_TRACE(iconvName);
    bool c1Allowed = set.encoding != display::Encoding::eightBit;
    bool standsIn = &set == &standIn;
    std::string sent;
    {
      zdtest::FakeTerminal terminal(80, 25, iconvName);
      pc::video::start(zdtest::kStandardScreen);
      startProgram();
      EXPECT_EQ(exitStatusOf(task::runTask), 0);
      sent = terminal.sent();
    }

    bool c1 = false;
    for (unsigned char byte : sent) c1 = c1 || (byte >= 0x80 && byte <= 0x9F);
    if (!c1Allowed) {
      EXPECT_FALSE(c1) << "a byte from 0x80 to 0x9F was sent";
    }
    std::string utf8 = zdtest::convert("UTF-8", iconvName.c_str(), sent);
    ASSERT_FALSE(utf8.empty()) << "not text in " << iconvName;
    const char* const leftByOthers[] = {"", "\x1b(0", "\x1b[?69h\x1b[10;60s"};
    for (const char* state : leftByOthers) {
      SCOPED_TRACE(testing::PrintToString(std::string(state)));
      zdtest::VtermScreen terminal(80, 25);
      terminal.feed(state);
      terminal.feed(utf8);
      EXPECT_EQ(terminal.rowText(0), standsIn ? "Ishodnyj massiw" : sourceHeading);
      EXPECT_EQ(terminal.rowText(7), standsIn ? "Rezulxtiru@]ij massiw" : resultHeading);
      for (int r : {1, 5, 8, 12}) EXPECT_EQ(terminal.rowText(r), zdtest::workedExampleScreen()[r]);
      EXPECT_EQ(terminal.cursorRow(), 13);
      EXPECT_EQ(terminal.cursorColumn(), 0);
    }
  }
}

}  // namespace
