// The console: how each byte is drawn into screen memory, wrapping and
// scrolling, the start on screens of every kind, and the break key.
#include "textio/console.h"

#include <functional>
#include <string>
#include <vector>

#include "pc/process.h"
#include "pc/video.h"
#include "program_fixture.h"
#include "statements.h"
#include "textio/reader.h"
#include "textio/services.h"
#include "textio/text_file.h"
#include "textio/writer.h"
#include "vterm_screen.h"

namespace {

namespace video = pc::video;
using pc::video::Adapter;
using pc::video::Cell;
using video::Position;
using zdtest::writeStatement;

// The tests have the console, or the firmware's teletype, draw into screen memory and compare the
// cells, the cursor and the console's fields with what they should be. A Picture copies the text
// area at the moment it is made, so the order counts: the expected one is taken after the screen
// is filled and before the bytes go out, then edited by hand, and the actual one is taken
// afterwards. The text area, textio::console and the standard files are shared globals, which is
// why start() sets them up again wherever a case needs a fresh screen.
constexpr std::uint8_t kDrawn = 0x1E;  // textAttribute in these tests: not the screen's 0x07

// A copy of screen memory to say what it should become.
struct Picture {
  // These initialisers run at each construction, so declaring a Picture takes the snapshot; later
  // changes to the screen do not reach it.
  int columns = video::textArea().columns();
  int rows = video::textArea().rows();
  std::vector<Cell> cells = copy();
  // What the bytes draw in and a scroll blanks with: the console's text
  // attribute; the firmware's teletype keeps the cells' own (fillRows': 0x07).
  std::uint8_t attribute = kDrawn;

  static std::vector<Cell> copy() {
    const pc::video::Screen& screen = video::textArea();
    std::vector<Cell> all;
    for (int row = 0; row < screen.rows(); ++row) {
      // Rows are packed one after another, columns() cells each, as at() needs: on 80 columns,
      // cell (5, 3) is index 3 * 80 + 5 = 245.
      all.insert(all.end(), screen.rowStart(row), screen.rowStart(row) + screen.columns());
    }
    return all;
  }

  // There is no bounds check: a column past the right edge lands in the next row, and a row past
  // the last is outside the vector.
  Cell& at(int column, int row) { return cells[row * columns + column]; }
  void put(int column, int row, const std::string& text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
      at(column + static_cast<int>(i), row) = {static_cast<std::uint8_t>(text[i]), attribute};
    }
  }
  // The top row goes and a blank one comes in at the bottom, so the number of cells stays the same
  // and at() keeps working.
  void scroll() {
    cells.erase(cells.begin(), cells.begin() + columns);
    cells.insert(cells.end(), columns, Cell{' ', attribute});
  }
  bool operator==(const Picture&) const = default;
};

// The first cell where two pictures differ, for the message.
std::string firstDifference(Picture& want, Picture& got) {
  // The walk goes by want's size alone, so both pictures must come from screens of the same size.
  for (int row = 0; row < want.rows; ++row) {
    for (int column = 0; column < want.columns; ++column) {
      const Cell& a = want.at(column, row);
      const Cell& b = got.at(column, row);
      if (!(a == b)) {
        // Characters and attributes are printed as decimal numbers: if an x in 0x1E is missing
        // from row 3 of a filled screen, this reads "cell (5,3) is 68/7, not 120/30".
        return "cell (" + std::to_string(column) + "," + std::to_string(row) + ") is " +
               std::to_string(b.character) + "/" + std::to_string(b.attribute) + ", not " +
               std::to_string(a.character) + "/" + std::to_string(a.attribute);
      }
    }
  }
  return "";
}

class ConsoleTest : public zdtest::ProgramTest {
 protected:
  // The machine has to be started before the program, because the program's start takes its mode,
  // window and text attribute from the screen it finds.
  void start(const pc::video::Adapter& machine = zdtest::kStandardScreen) {
    if (started) pc::restoreHooks();  // each start records them again
    pc::video::start(machine);
    startProgram();
    started = true;
  }

  // Every row its own letter, so that a scroll shows.
  static void fillRows() {
    pc::video::Screen& screen = video::textArea();
    for (int row = 0; row < screen.rows(); ++row) {
      // The rectangle's right and bottom edges are exclusive. 25 rows get the letters A to Y; from
      // a 27th row on the letters would repeat.
      screen.fill({0, row, screen.columns(), row + 1},
                  {static_cast<std::uint8_t>('A' + row % 26), 0x07});
    }
  }

  // Each test gets a new fixture object, so this is false at a test's first start, when there are
  // no recorded hooks to restore yet.
  bool started = false;
};

TEST_F(ConsoleTest, EachByteActsAsTheDrawingTableSays) {
  // The cursor is put at from, the bytes are written, and it must end at to, both as {column,
  // row}. bells is how often the terminal must ring, and change turns a copy of the filled screen
  // into the expected one.
  struct Case {
    const char* name;
    Position from;
    std::string bytes;
    Position to;
    int bells;
    std::function<void(Picture&)> change;
  };
  auto nothing = [](Picture&) {};
  const std::string eighty(80, 'w');
  // The string that holds a NUL is built with its length, 5, since a plain literal would end at
  // the NUL and lose the fifth cell.
  const Case cases[] = {
      {"bell: nothing drawn, the cursor stays", {5, 3}, "\a", {5, 3}, 1, nothing},
      {"backspace in the left column", {0, 3}, "\b", {0, 3}, 0, nothing},
      {"backspace elsewhere: one left, nothing erased",
       {5, 3},
       "xy\b",
       {6, 3},
       0,
       [](Picture& p) { p.put(5, 3, "xy"); }},
      {"line feed keeps the column", {5, 3}, "\n", {5, 4}, 0, nothing},
      {"carriage return keeps the row", {5, 3}, "\r", {0, 3}, 0, nothing},
      {"CR LF starts the next line",
       {5, 3},
       "ab\r\n",
       {0, 4},
       0,
       [](Picture& p) { p.put(5, 3, "ab"); }},
      {"tab, form feed, 1A, escape and NUL: one cell each",
       {5, 3},
       std::string("\t\f\x1a\x1b\0", 5),
       {10, 3},
       0,
       [](Picture& p) { p.put(5, 3, std::string("\t\f\x1a\x1b\0", 5)); }},
      {"80 characters from the left column: start of the next row",
       {0, 3},
       eighty,
       {0, 4},
       0,
       [&](Picture& p) { p.put(0, 3, eighty); }},
      {"a character in the last column wraps at once",
       {79, 3},
       "z",
       {0, 4},
       0,
       [](Picture& p) { p.put(79, 3, "z"); }},
      {"a backspace after the wrap stays in the left column",
       {79, 3},
       "z\b",
       {0, 4},
       0,
       [](Picture& p) { p.put(79, 3, "z"); }},
      {"80 characters on the bottom row scroll at once",
       {0, 24},
       eighty,
       {0, 24},
       0,
       [&](Picture& p) {
         // Drawn first and scrolled after, so the 80 characters end on row 23 above a blank row
         // 24.
         p.put(0, 24, eighty);
         p.scroll();
       }},
      {"the bottom-right cell scrolls at once",
       {79, 24},
       "z",
       {0, 24},
       0,
       [](Picture& p) {
         p.put(79, 24, "z");
         p.scroll();
       }},
      {"line feed on the bottom row scrolls and keeps the column",
       {5, 24},
       "\n",
       {5, 24},
       0,
       [](Picture& p) { p.scroll(); }},
      {"line feed, bell and backspace in one statement",
       {5, 23},
       "\n\n\a\bq",
       {5, 24},
       1,
       [](Picture& p) {
         // The first line feed only moves from row 23 to 24 and the second scrolls, hence one
         // scroll. The backspace then goes from column 5 to 4, where the q is drawn, and the
         // cursor ends at 5 again.
         p.scroll();
         p.put(4, 24, "q");
       }},
  };
  // A statement, consolePutChar, and the firmware's teletype, which ends
  // every typed line.
  enum class Way { statement, putChar, echo };
  for (Way way : {Way::statement, Way::putChar, Way::echo}) {
    for (const Case& row : cases) {
      zdtest::FakeTerminal terminal(80, 25);  // to hear the bell
      start();
      // This has to follow start(), which loads textAttribute from the screen and would overwrite
      // it.
      textio::console.textAttribute = kDrawn;
      fillRows();
      video::setCursor(row.from);
      Picture want;
      // Set before change runs, because put() and scroll() draw in the picture's own attribute.
      if (way == Way::echo) want.attribute = 0x07;
      row.change(want);
      int bellsBefore = terminal.screen().bells();
      if (way == Way::putChar) {
        for (char byte : row.bytes) textio::consolePutChar(static_cast<std::uint8_t>(byte));
      } else if (way == Way::echo) {
        for (char byte : row.bytes) video::teletype(static_cast<std::uint8_t>(byte));
        // The bells are counted at the terminal, so what the teletype did has to be shown before
        // the comparison.
        video::show();
      } else {
        writeStatement(row.bytes);
      }
      std::string name = std::string(row.name) + (way == Way::putChar ? ", by consolePutChar"
                                                  : way == Way::echo  ? ", echoed by the teletype"
                                                                      : "");
      Picture got;
      // The cells are compared rather than the pictures with ==, which would also compare the
      // attribute fields: those differ for the echo, 0x07 against 0x1E.
      EXPECT_EQ(firstDifference(want, got), "") << name;
      EXPECT_EQ(video::getCursor(), row.to) << name;
      EXPECT_EQ(terminal.screen().bells() - bellsBefore, row.bells) << name;
    }
  }
}

TEST_F(ConsoleTest, EveryOtherByteIsDrawnAsItsOwnCharacter) {
  start();
  textio::console.textAttribute = kDrawn;
  // Failures are gathered in one string, so that a single run names each wrong byte instead of
  // stopping at the first.
  std::string wrong;
  for (int byte = 0; byte < 256; ++byte) {
    // Bell, backspace, line feed and carriage return act on the cursor or the bell and draw
    // nothing; the table above covers them.
    if (byte == 7 || byte == 8 || byte == 10 || byte == 13) continue;
    fillRows();
    video::setCursor({5, 3});
    Picture want;
    want.at(5, 3) = {static_cast<std::uint8_t>(byte), kDrawn};
    writeStatement(std::string(1, static_cast<char>(byte)));
    Picture got;
    std::string difference = firstDifference(want, got);
    // A message with nothing after the colon means that the cells were right and the cursor was
    // not at (6, 3).
    if (!difference.empty() || !(video::getCursor() == Position{6, 3})) {
      wrong += "byte " + std::to_string(byte) + ": " + difference + "\n";
    }
  }
  EXPECT_EQ(wrong, "");
}

TEST_F(ConsoleTest, AStatementOfMoreThan128BytesShowsTheFirst128AtOnce) {
  start();
  textio::clearScreen();
  // The first byte is the length and the characters start at index 1, so 200 of them need 201
  // bytes.
  std::uint8_t text[201] = {200};
  for (int i = 1; i <= 200; ++i) text[i] = static_cast<std::uint8_t>('a' + i % 26);
  textio::writeText(textio::standardOutput, text, 0);
  // Mid-statement: the full buffer is on the screen, the rest still waits.
  std::string shown = screenRow(0) + screenRow(1);
  EXPECT_EQ(shown, std::string(text + 1, text + 129));
  // 200 characters less the 128 already shown leave 72 in the buffer. The 128 fill row 0 and 48
  // cells of row 1, which gives the cursor below.
  EXPECT_EQ(textio::standardOutput.bufferPos, 72);
  EXPECT_EQ(video::getCursor(), (Position{48, 1}));
  textio::finishStatement(textio::standardOutput);
  shown = screenRow(0) + screenRow(1) + screenRow(2);
  EXPECT_EQ(shown, std::string(text + 1, text + 201));
  // 200 is two full rows of 80 and 40 more.
  EXPECT_EQ(video::getCursor(), (Position{40, 2}));
}

TEST_F(ConsoleTest, StartSettlesTheScreenAndBindsTheStandardFiles) {
  struct Case {
    const char* name;
    pc::video::Adapter machine;
    std::uint8_t mode;
    int columns;
    int windowRows;
    std::uint8_t attribute;
  };
  // The inner braces are the machine as found: mode, columns, rows, whether it has the font
  // service, and the attribute of its cells. The values after them are what the start must make of
  // it; 0x9E without the blink bit 0x80 is 0x1E.
  const Case cases[] = {
      {"a graphics mode becomes mode 3, 80 x 25", {0x12, 100, 40, true, 0x07}, 3, 80, 25, 0x07},
      {"mode 7 stays", {7, 80, 25, true, 0x07}, 7, 80, 25, 0x07},
      {"40 columns stay", {1, 40, 25, true, 0x07}, 1, 40, 25, 0x07},
      {"43 rows with the font service", {3, 80, 43, true, 0x07}, 3, 80, 43, 0x07},
      {"43 rows without the font service: 25", {3, 80, 43, false, 0x07}, 3, 80, 25, 0x07},
      {"a blinking cell: its attribute without blink", {3, 80, 25, true, 0x9E}, 3, 80, 25, 0x1E},
      {"reverse video", {3, 80, 25, true, 0x70}, 3, 80, 25, 0x70},
      {"one row: the window is that row", {3, 80, 1, true, 0x07}, 3, 80, 1, 0x07},
  };
  for (const Case& row : cases) {
    if (started) pc::restoreHooks();
    pc::video::start(row.machine);
    bool graphics = !video::isTextMode(row.machine.mode);
    if (!graphics) video::textArea().put(3, 2, {'s', 0x07});
    // Taken between the machine's start and the program's, which is why this loop does not use
    // start().
    Picture before;
    startProgram();
    started = true;
    std::string name = row.name;
    Picture after;
    if (!graphics) {
      // The comparison includes columns and rows, so a start that resized the text area would fail
      // here too.
      EXPECT_TRUE(before == after) << name << ": the start draws nothing";
    }
    EXPECT_EQ(video::getMode().number, row.mode) << name;
    EXPECT_EQ(video::textArea().columns(), row.columns) << name;
    EXPECT_EQ(textio::console.windowTopLeft, (Position{0, 0})) << name;
    // The window's corners are inclusive: 80 x 25 ends at column 79, row 24.
    EXPECT_EQ(textio::console.windowBottomRight.column, row.columns - 1) << name;
    EXPECT_EQ(textio::console.windowBottomRight.row, row.windowRows - 1) << name;
    EXPECT_EQ(textio::console.textAttribute, row.attribute) << name;
    EXPECT_EQ(textio::console.breakCheckOn, 1) << name;
    EXPECT_EQ(textio::console.breakPending, 0) << name;

    // The clear fills the window in textAttribute; the console draws into the
    // text area of the mode and scrolls only below the window's last row.
    textio::clearScreen();
    int screenRows = video::textArea().rows();
    // With 43 rows and no font service the window ends at row 24, so rows 25 to 42 are marked here
    // to show whether a scroll touches them.
    for (int r = row.windowRows; r < screenRows; ++r) video::textArea().put(0, r, {'u', 0x07});
    Picture cleared;
    bool allBlank = true;
    for (int r = 0; r < row.windowRows; ++r) {
      for (int c = 0; c < row.columns; ++c) {
        allBlank = allBlank && cleared.at(c, r) == Cell{' ', row.attribute};
      }
    }
    EXPECT_TRUE(allBlank) << name;
    EXPECT_EQ(video::getCursor(), (Position{0, 0})) << name;
    // One line feed fewer than the window has rows takes the cursor to its last row without a
    // scroll, still in column 3. A window of one row gets none.
    writeStatement("top" + std::string(static_cast<std::size_t>(row.windowRows - 1), '\n'));
    EXPECT_EQ(video::textArea().at(0, 0).character, 't') << name << ": not scrolled yet";
    EXPECT_EQ(video::getCursor(), (Position{3, static_cast<std::uint8_t>(row.windowRows - 1)}))
        << name;
    writeStatement("\n");
    EXPECT_EQ(video::textArea().at(0, 0).character, ' ') << name << ": scrolled";
    for (int r = row.windowRows; r < screenRows; ++r) {
      EXPECT_EQ(video::textArea().at(0, r).character, 'u') << name << ": row " << r;
    }
  }

  using textio::standardInput;
  using textio::standardOutput;
  // The files are looked at as the last case's start left them.
  EXPECT_EQ(standardOutput.mode, textio::modeOutput);
  EXPECT_EQ(standardOutput.inOutOp, textio::consoleWrite);
  EXPECT_EQ(standardOutput.flushOp, textio::consoleWrite);
  EXPECT_EQ(standardOutput.closeOp, textio::consoleNoOp);
  EXPECT_EQ(standardInput.mode, textio::modeInput);
  EXPECT_EQ(standardInput.inOutOp, textio::consoleRead);
  EXPECT_EQ(standardInput.flushOp, textio::consoleNoOp);
  EXPECT_EQ(standardInput.closeOp, textio::consoleNoOp);
  for (const textio::TextFile* file : {&standardInput, &standardOutput}) {
    EXPECT_EQ(file->buffer, file->ownBuffer);
    EXPECT_EQ(file->bufferSize, 128);
    EXPECT_EQ(file->name[0], '\0');
    EXPECT_EQ(file->openOp, textio::consoleOpen);
  }
}

TEST_F(ConsoleTest, AnOpenForAppendingBecomesAnOpenForOutput) {
  // The record starts as zeros, so it must be bound to the console before it is opened.
  textio::TextFile file = {};
  textio::bindToConsole(file);
  textio::openForAppending(file);
  EXPECT_EQ(file.mode, textio::modeOutput);
  EXPECT_EQ(file.inOutOp, textio::consoleWrite);
  EXPECT_EQ(textio::ioStatus, 0);
}

TEST_F(ConsoleTest, ABreakIsActedOnAtTheNextWriteOutAfterItsText) {
  struct Case {
    const char* name;
    bool checkOn;
    std::function<void()> statements;
    int status;  // -1: the statements returned
    int top;     // the first of the screen rows that follow
    std::vector<std::string> rows;
    Position cursor;
  };
  using textio::standardOutput;
  // The write that acts on the break first puts out its own text, then ^C and a line end, and ends
  // the program with 255.
  const Case cases[] = {
      {"at the end of a statement",
       true,
       [] {
         textio::writeInteger(standardOutput, 1234, 6);
         textio::finishStatement(standardOutput);
       },
       255,
       0,
       {"  1234^C"},
       {0, 1}},
      {"at a line end",
       true,
       [] {
         // The line end is written before the break is acted on, so ^C stands on row 1 and its own
         // line end leaves the cursor on row 2.
         textio::writeText(standardOutput, textio::text("abc"), 0);
         textio::writeLineEnd(standardOutput);
       },
       255,
       0,
       {"abc", "^C"},
       {0, 2}},
      {"not at the clear: at the statement after it",
       true,
       [] {
         textio::clearScreen();
         writeStatement("q");
       },
       255,
       0,
       {"q^C"},
       {0, 1}},
      {"on the bottom row the line end scrolls",
       true,
       [] {
         // The line end after ^C scrolls the text from row 24 up to row 23, so the rows are
         // checked from 23 on.
         video::setCursor({0, 24});
         writeStatement("end");
       },
       255,
       23,
       {"end^C", ""},
       {0, 24}},
      {"with breakCheckOn 0 nothing is marked",
       false,
       [] { writeStatement("ok"); },
       -1,
       0,
       {"ok"},
       {2, 0}},
  };
  for (const Case& row : cases) {
    start();
    textio::clearScreen();
    // Set before the hook runs, because the hook looks at it to decide whether to mark a break.
    textio::console.breakCheckOn = row.checkOn ? 1 : 0;
    textio::breakHook();
    EXPECT_EQ(textio::console.breakPending, row.checkOn ? 1 : 0) << row.name;
    EXPECT_EQ(exitStatusOf(row.statements), row.status) << row.name;
    EXPECT_EQ(standardOutputBytes(), "") << row.name << ": no message";
    for (std::size_t i = 0; i < row.rows.size(); ++i) {
      EXPECT_EQ(screenRow(row.top + static_cast<int>(i)), row.rows[i]) << row.name;
    }
    EXPECT_EQ(video::getCursor(), row.cursor) << row.name;
  }
}

}  // namespace
