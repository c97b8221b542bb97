// The presenter in a terminal of every character set: the worked example's
// bytes, read back in that set (iconv, then a terminal emulator), show its
// screen with the headings in Cyrillic or in the ASCII stand-ins, and no byte
// that an 8-bit terminal takes as a C1 control; whatever state another program
// left the terminal in: a line-drawing set as G0 (as after printing a binary
// file), or left and right margins.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/charset.h"
#include "host/testing.h"
#include "iconv_text.h"
#include "pc/testing.h"
#include "program_fixture.h"
#include "task/matrix.h"
#include "vterm_screen.h"

namespace {

std::string sent;
bool collect(const std::uint8_t* bytes, std::size_t count) {
  sent.append(reinterpret_cast<const char*>(bytes), count);
  return true;
}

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
    host::Charset charset;
    const char* iconvName;
    bool c1Allowed;
    const char* sourceHeading;
    const char* resultHeading;
  };
  const Case cases[] = {
      {host::Charset::kUtf8, "UTF-8", true, "Исходный массив", "Результирующий массив"},
      {host::Charset::kKoi8R, "KOI8-R", false, "Исходный массив", "Результирующий массив"},
      {host::Charset::kKoi8U, "KOI8-U", false, "Исходный массив", "Результирующий массив"},
      {host::Charset::kCp1251, "CP1251", false, "Исходный массив", "Результирующий массив"},
      {host::Charset::kIso8859_5, "ISO-8859-5", false, "Исходный массив", "Результирующий массив"},
      {host::Charset::kCp866, "CP866", true, "Исходный массив", "Результирующий массив"},
      {host::Charset::kAscii, "ASCII", false, "Ishodnyj massiw", "Rezulxtiru@]ij massiw"},
  };
  writeFile("null1.dat", zdtest::workedExample());
  for (const Case& set : cases) {
    SCOPED_TRACE(set.iconvName);
    sent.clear();
    const host::testing::FakeDisplay display = {collect, 80, 25, set.charset};
    host::testing::useDisplay(&display);
    pc::testing::presetVideo(zdtest::kStandardScreen);
    startProgram();
    EXPECT_EQ(exitStatusOf(task::runTask), 0);
    host::testing::useDisplay(&host::testing::kNoDisplay);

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
