// Screen memory and the video services the console relies on.
#include "pc/video.h"

#include <string>
#include <vector>

#include "keys.h"
#include "pc/video.h"
#include "program_fixture.h"
#include "vterm_screen.h"

namespace {

namespace video = pc::video;
using pc::video::Cell;
using video::Position;

class VideoTest : public zdtest::ProgramTest {
 protected:
  // Rows of characters in attribute 0x07 on a screen just their size.
  static void show(const std::vector<std::string>& rows) {
    pc::video::start({3, static_cast<std::uint8_t>(rows[0].size()),
                      static_cast<std::uint8_t>(rows.size()), true, 0x07});
    for (std::size_t row = 0; row < rows.size(); ++row) {
      video::textArea().putRun(0, static_cast<int>(row),
                               reinterpret_cast<const std::uint8_t*>(rows[row].data()),
                               static_cast<int>(rows[row].size()), 0x07);
    }
  }

  // The screen as rows of characters; a blank in the given attribute reads '.'.
  static std::vector<std::string> rows(std::uint8_t blankAttribute) {
    const pc::video::Screen& screen = video::textArea();
    std::vector<std::string> text(screen.rows());
    for (int row = 0; row < screen.rows(); ++row) {
      for (int column = 0; column < screen.columns(); ++column) {
        const Cell& cell = screen.at(column, row);
        bool blank = cell == Cell{' ', blankAttribute};
        text[row] += blank ? '.' : static_cast<char>(cell.character);
      }
    }
    return text;
  }
};

TEST_F(VideoTest, TheScreenTakesTheDisplaysSize) {
  struct Case {
    const char* name;
    bool display;
    int displayColumns;
    int displayRows;
    int columns;
    int rows;
  };
  const Case cases[] = {
      {"no display: 80 x 25", false, 0, 0, 80, 25},
      {"a display of 100 x 30", true, 100, 30, 100, 30},
      {"a display of unknown size (0 x 0): 80 x 25", true, 0, 0, 80, 25},
      {"a display of 300 x 260: capped at 255", true, 300, 260, 255, 255},
      {"one cell", true, 1, 1, 1, 1},
  };
  for (const Case& row : cases) {
    if (row.display) {
      zdtest::FakeTerminal terminal(row.displayColumns, row.displayRows);
      video::start(video::adapterAtStart());
    } else {
      video::start(video::adapterAtStart());
    }

    const pc::video::Screen& screen = video::textArea();
    EXPECT_EQ(screen.columns(), row.columns) << row.name;
    EXPECT_EQ(screen.rows(), row.rows) << row.name;
    EXPECT_EQ(video::getMode().number, video::kColourText80) << row.name;
    EXPECT_EQ(video::getMode().columns, row.columns) << row.name;
    EXPECT_EQ(video::fontInformation().lastRow, row.rows - 1) << row.name;
    EXPECT_NE(video::fontInformation().characterHeight, 0) << row.name;
    EXPECT_EQ(video::getCursor(), (Position{0, 0})) << row.name;
    EXPECT_EQ(video::readAttributeAtCursor(), 0x07) << row.name;
    bool blank = true;
    for (int r = 0; r < row.rows; ++r) {
      for (int c = 0; c < row.columns; ++c) blank = blank && screen.at(c, r) == Cell{' ', 0x07};
    }
    EXPECT_TRUE(blank) << row.name;
  }
}

TEST_F(VideoTest, ScrollUpMovesTheWindowAndBlanksInTheGivenAttribute) {
  struct Case {
    const char* name;
    std::uint8_t lines;
    Position topLeft;
    Position bottomRight;
    std::vector<std::string> after;
  };
  const Case cases[] = {
      {"count 0 blanks the window", 0, {1, 1}, {4, 2}, {"abcdef", "g....l", "m....r", "stuvwx"}},
      {"one line in a window", 1, {1, 1}, {4, 3}, {"abcdef", "gnopql", "mtuvwr", "s....x"}},
      {"two lines of the whole screen",
       2,
       {0, 0},
       {5, 3},
       {"mnopqr", "stuvwx", "......", "......"}},
      {"more lines than the window is high blank it",
       9,
       {0, 0},
       {5, 1},
       {"......", "......", "mnopqr", "stuvwx"}},
      {"a window past the screen's edge stops at the edge",
       1,
       {3, 2},
       {200, 200},
       {"abcdef", "ghijkl", "mnovwx", "stu..."}},
      {"a window whose corners cross does nothing",
       1,
       {4, 2},
       {1, 1},
       {"abcdef", "ghijkl", "mnopqr", "stuvwx"}},
  };
  for (const Case& row : cases) {
    show({"abcdef", "ghijkl", "mnopqr", "stuvwx"});
    video::scrollUp(row.lines, 0x4E, row.topLeft, row.bottomRight);
    EXPECT_EQ(rows(0x4E), row.after) << row.name;
  }
}

TEST_F(VideoTest, TheCursorStaysOnTheScreenAndWritingDoesNotMoveIt) {
  show({"abcdef", "ghijkl", "mnopqr", "stuvwx"});
  video::setCursor({2, 1});
  EXPECT_EQ(video::getCursor(), (Position{2, 1}));
  video::writeCharacter('Z', 0x1F);
  EXPECT_EQ(video::getCursor(), (Position{2, 1}));
  EXPECT_EQ(video::textArea().at(2, 1), (Cell{'Z', 0x1F}));
  EXPECT_EQ(video::readAttributeAtCursor(), 0x1F);
  video::setCursor({9, 200});
  EXPECT_EQ(video::getCursor(), (Position{5, 3}));
}

TEST_F(VideoTest, ModesAndTheFontService) {
  pc::video::start({0x13, 40, 25, true, 0x07});
  EXPECT_EQ(video::fontInformation().characterHeight, 0) << "no text rows in a graphics mode";
  video::setMode(5);
  EXPECT_EQ(video::getMode().number, 0x13) << "only mode 3 is ever asked for";
  video::setMode(video::kColourText80);
  EXPECT_EQ(video::getMode().number, 3);
  EXPECT_EQ(video::getMode().columns, 80);
  EXPECT_EQ(video::textArea().rows(), 25);
  EXPECT_EQ(video::fontInformation().lastRow, 24);
  EXPECT_EQ(video::getCursor(), (Position{0, 0}));

  pc::video::start({3, 80, 50, false, 0x07});
  EXPECT_EQ(video::fontInformation().lastRow, 0)
      << "an adapter without the service answers nothing";
  EXPECT_EQ(video::fontInformation().characterHeight, 0);
  pc::video::start({7, 80, 25, true, 0x70});
  EXPECT_EQ(video::getMode().number, 7);
  EXPECT_EQ(video::readAttributeAtCursor(), 0x70);
}

TEST_F(VideoTest, TeletypeRingsTheBellAndDrawsNothing) {
  zdtest::FakeTerminal terminal(80, 25);
  pc::video::start(zdtest::kStandardScreen);
  video::setCursor({4, 4});
  for (std::uint8_t byte : {7, 7}) video::teletype(byte);
  video::show();  // the bells go out with the next update
  EXPECT_EQ(terminal.screen().bells(), 2);
  EXPECT_EQ(screenRow(4), "");
  EXPECT_EQ(video::getCursor(), (Position{4, 4}));
}

}  // namespace
