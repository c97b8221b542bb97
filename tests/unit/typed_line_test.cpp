// A typed line drawn into screen memory as it stands (pc::video::showTypedLine):
// each character as the screen shows it, wrapping at the right edge and
// scrolling at the bottom as the teletype does, and taken back whole, across
// the wrap too. A terminal emulator fed what the display then sends shows
// exactly screen memory after every change, and a line costs its own bytes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pc/typed_on_screen.h"
#include "pc/video.h"
#include "program_fixture.h"
#include "vterm_screen.h"

namespace {

namespace video = pc::video;
using video::Position;

class TypedLineTest : public zdtest::ProgramTest {
 protected:
  static void show(const std::string& line) {
    video::showTypedLine(reinterpret_cast<const std::uint8_t*>(line.data()), line.size());
    video::showTyping();
  }
  static std::string mismatch(zdtest::FakeTerminal& terminal) {
    Position cursor = video::getCursor();
    return zdtest::differencesFromScreenMemory(terminal.screen(), cursor.column, cursor.row);
  }
};

TEST_F(TypedLineTest, EachCharacterShowsAsTheScreenShowsIt) {
  struct Row {
    const char* name;
    const char* codeset;
    int columns;
    int rows;
    Position start;
    std::vector<std::string> steps;   // the line as it stands, one after the other
    std::vector<std::string> screen;  // screen memory's rows from the top (CP866) after the last
    Position cursor;
  };
  const Row rows[] = {
      {"a letter of UTF-8, a wide character, an invalid byte",
       "UTF-8",
       20,
       5,
       {0, 0},
       {"\xD0\x96\xE6\x97\xA5\x80"
        "7"},
       {"\x86??7"},
       {4, 0}},
      {"a combining mark takes no cell, and goes with its base",
       "UTF-8",
       20,
       5,
       {0, 0},
       {"76\xCC\x81", "7"},
       {"7"},
       {1, 0}},
      {"a PC glyph typed in UTF-8 is that screen byte",
       "UTF-8",
       20,
       5,
       {0, 0},
       {"\xE2\x98\xBA"},
       {"\x01"},
       {1, 0}},
      {"a control as ^ and its letter, a tab to the next stop",
       "UTF-8",
       20,
       5,
       {0, 0},
       {"1\x01\t2\x7F"},
       {"1^A     2^?"},
       {11, 0}},
      {"a tab stops at the right edge",
       "UTF-8",
       10,
       5,
       {6, 0},
       {"12\t3"},
       {"      12", "3"},
       {1, 1}},
      {"a KOI8-R letter", "KOI8-R", 20, 5, {0, 0}, {"\xE2\xC1"}, {"\x81\xA0"}, {2, 0}},
      {"a byte of CP866 is its own screen byte",
       "CP866",
       20,
       5,
       {0, 0},
       {"\x86\x80"},
       {"\x86\x80"},
       {2, 0}},
      {"a C1 byte of ISO-8859-5 has no glyph",
       "ISO-8859-5",
       20,
       5,
       {0, 0},
       {"\x85\xB1"},
       {"?\x81"},
       {2, 0}},
      {"ASCII: a byte above 127 has no glyph",
       "ASCII",
       20,
       5,
       {0, 0},
       {"\xE2"
        "5"},
       {"?5"},
       {2, 0}},
      {"wraps at the right edge",
       "UTF-8",
       10,
       3,
       {6, 0},
       {"123456789"},
       {"      1234", "56789"},
       {5, 1}},
      {"taken back across the wrap",
       "UTF-8",
       10,
       3,
       {6, 0},
       {"123456789", "123"},
       {"      123", ""},
       {9, 0}},
      {"scrolls at the bottom",
       "UTF-8",
       10,
       2,
       {6, 1},
       {"12345678"},
       {"      1234", "5678"},
       {4, 1}},
      {"the bottom row filled: the cursor's line scrolls in",
       "UTF-8",
       10,
       2,
       {0, 1},
       {"1234567890"},
       {"1234567890", ""},
       {0, 1}},
      {"taken back after the scroll, its start scrolled away",
       "UTF-8",
       4,
       2,
       {0, 1},
       {"123456789", "1234"},
       {"", ""},
       {0, 0}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    zdtest::FakeTerminal terminal(row.columns, row.rows, row.codeset);
    video::start({3, static_cast<std::uint8_t>(row.columns), static_cast<std::uint8_t>(row.rows),
                  true, 0x07});
    video::setCursor(row.start);
    video::show();
    video::startTypedLine();
    for (const std::string& step : row.steps) {
      show(step);
      // libvterm reads UTF-8 only.
      if (std::string_view(row.codeset) == "UTF-8") {
        EXPECT_EQ(mismatch(terminal), "") << "after " << step;
      }
    }
    for (std::size_t r = 0; r < row.screen.size(); ++r) {
      EXPECT_EQ(screenRow(static_cast<int>(r)), row.screen[r]) << "row " << r;
    }
    EXPECT_EQ(video::getCursor(), row.cursor);
  }
}

// Typed a key at a time and erased again, a line sends its glyphs, a
// backspace, a blank and a backspace for each erase: nothing of the rest of
// the screen, which holds another line.
TEST_F(TypedLineTest, ALineCostsItsOwnBytes) {
  zdtest::FakeTerminal terminal(80, 25);
  video::start(zdtest::kStandardScreen);
  std::string above = "a line above that stays as it is";
  for (std::size_t i = 0; i < above.size(); ++i) {
    video::textArea().put(static_cast<int>(i), 0, {static_cast<std::uint8_t>(above[i]), 0x07});
  }
  video::setCursor({0, 1});
  video::show();
  video::startTypedLine();
  std::size_t before = terminal.sent().size();
  std::string line = "5 0 3 0 7 0 8 1 2 4 1 2 0 4 5";
  for (std::size_t length = 1; length <= line.size(); ++length) show(line.substr(0, length));
  EXPECT_LE(terminal.sent().size() - before, line.size() + 1);  // and a move of the first
  before = terminal.sent().size();
  for (std::size_t length = line.size(); length-- > 20;) show(line.substr(0, length));
  EXPECT_LE(terminal.sent().size() - before, 3 * (line.size() - 20));
  EXPECT_EQ(mismatch(terminal), "");
  EXPECT_EQ(screenRow(0), above);
}

}  // namespace
