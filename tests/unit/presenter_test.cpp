// The presenter against a real terminal emulator: whatever the console does to
// screen memory, the bytes sent to the terminal must make libvterm show the
// same glyphs, colours and cursor, and leave its settings as they were.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "display/charset.h"
#include "pc/process.h"
#include "pc/video.h"
#include "program_fixture.h"
#include "statements.h"
#include "task/driver.h"
#include "task/exchange.h"
#include "task/load.h"
#include "task/matrix.h"
#include "textio/console.h"
#include "textio/services.h"
#include "textio/text_file.h"
#include "textio/writer.h"
#include "vterm_screen.h"

namespace {

namespace video = pc::video;
using pc::video::Adapter;
using video::Position;
using Preset = video::Adapter;

// One thing the console does, or a change straight to screen memory.
struct Op {
  enum Kind { write, clear, attribute, putChar, cursor, repaint, allGlyphs, poke } kind;
  std::string bytes = {};  // write; poke: (column, row, character) triples
  int value = 0;           // attribute, putChar, cursor and poke (column + 256 * row)
};

Op write(std::string bytes) {
  return {Op::write, std::move(bytes)};
}
Op attribute(int value) {
  return {Op::attribute, {}, value};
}
Op clear() {
  return {Op::clear};
}
Op repaint() {
  return {Op::repaint};
}

std::string describe(const Op& op) {
  static const char* const kNames[] = {"write",  "clear",   "attribute", "putChar",
                                       "cursor", "repaint", "allGlyphs", "poke"};
  std::string text = kNames[op.kind];
  // Appended piece by piece: GCC 12 warns falsely about a chain of string +.
  if (op.kind == Op::write)
    text.append(" of ").append(std::to_string(op.bytes.size())).append(" bytes");
  if (op.kind == Op::poke)
    text.append(" of ").append(std::to_string(op.bytes.size() / 3)).append(" cells");
  if (op.kind == Op::attribute || op.kind == Op::putChar || op.kind == Op::cursor) {
    text.append(" ").append(std::to_string(op.value));
  }
  return text;
}

class PresenterTest : public zdtest::ProgramTest {
 protected:
  void TearDown() override {
    terminal.reset();
    ProgramTest::TearDown();
  }

  // Screen memory and a terminal emulator of one size, the console started on them.
  void start(const Preset& machine = zdtest::kStandardScreen, int terminalRows = 0) {
    if (terminal) pc::restoreHooks();  // each start records the hooks afresh
    terminal.reset();
    terminal = std::make_unique<zdtest::FakeTerminal>(
        machine.columns, terminalRows != 0 ? terminalRows : machine.rows);
    pc::video::start(machine);
    startProgram();
  }

  void apply(const Op& op) {
    switch (op.kind) {
      case Op::write:
        zdtest::writeStatement(op.bytes);
        break;
      case Op::clear:
        textio::clearScreen();
        break;
      case Op::attribute:
        textio::console.textAttribute = static_cast<std::uint8_t>(op.value);
        break;
      case Op::putChar:
        textio::consolePutChar(static_cast<std::uint8_t>(op.value));
        break;
      case Op::cursor:
        video::setCursor(
            {static_cast<std::uint8_t>(op.value % 256), static_cast<std::uint8_t>(op.value / 256)});
        video::show();
        break;
      case Op::repaint:
        // Something else drew on the terminal; the program is told to repaint.
        terminal->screen().feedFromElsewhere("\x1b[2J\x1b[3;3Hscribble\x1b[41m  \x1b[0m");
        terminal->requestRepaint();
        textio::finishStatement(textio::standardOutput);
        break;
      case Op::allGlyphs:
        // Every byte in turn as a cell, straight into screen memory, each cell in
        // another attribute than its neighbours, blink included; then one update.
        for (int i = 0; i < screen().columns() * screen().rows(); ++i) {
          screen().put(
              i % screen().columns(), i / screen().columns(),
              {static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(i * 37 + op.value)});
        }
        video::setCursor({0, 0});
        video::show();
        break;
      case Op::poke:
        // Cells scattered over the screen in one update: the cursor's every way.
        for (std::size_t i = 0; i + 2 < op.bytes.size(); i += 3) {
          screen().put(static_cast<std::uint8_t>(op.bytes[i]),
                       static_cast<std::uint8_t>(op.bytes[i + 1]),
                       {static_cast<std::uint8_t>(op.bytes[i + 2]), textio::console.textAttribute});
        }
        video::setCursor(
            {static_cast<std::uint8_t>(op.value % 256), static_cast<std::uint8_t>(op.value / 256)});
        video::show();
        break;
    }
  }

  static pc::video::Screen& screen() { return video::textArea(); }

  // What the emulator shows unlike screen memory, and what its settings gained.
  std::string mismatch() {
    Position cursor = video::getCursor();
    return zdtest::differencesFromScreenMemory(terminal->screen(), cursor.column, cursor.row) +
           terminal->screen().settingsChanged();
  }

  std::unique_ptr<zdtest::FakeTerminal> terminal;
};

std::string repeat(const std::string& piece, int times) {
  std::string text;
  for (int i = 0; i < times; ++i) text += piece;
  return text;
}

std::string numberedLine(int number) {
  return "line " + std::string(number < 10 ? "0" : "") + std::to_string(number) + "\r\n";
}

std::string allBytes() {
  std::string text;
  for (int byte = 0; byte < 256; ++byte) text += static_cast<char>(byte);
  return text;
}

constexpr char kAlphabet[] = "abcdefghijklmnopqrstuvwxyz0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";

struct Scenario {
  const char* name;
  Preset machine;
  std::vector<Op> ops;
  std::vector<std::string> scrollback;  // the lines the terminal scrolled off, when checked
  bool checkScrollback = false;
};

TEST_F(PresenterTest, ScriptedSequencesLookTheSameInTheTerminalAfterEveryUpdate) {
  std::string wrapped = std::string(kAlphabet) + kAlphabet;  // 124 characters
  std::vector<Op> lineByLine = {clear()};
  for (int i = 1; i <= 15; ++i) lineByLine.push_back(write(numberedLine(i)));
  const Scenario scenarios[] = {
      {"80x10, lines scroll into the scrollback",
       {3, 80, 10, true, 0x07},
       lineByLine,
       {"line 01", "line 02", "line 03", "line 04", "line 05", "line 06"},
       true},
      {"16 columns: text wraps at once and scrolls",
       {3, 16, 6, true, 0x07},
       {clear(), write(wrapped.substr(0, 40)), write(wrapped.substr(40, 56)),
        write(wrapped.substr(96))},
       {wrapped.substr(0, 16), wrapped.substr(16, 16)},
       true},
      {"16 columns: a line feed at the bottom-right corner",
       {3, 16, 3, true, 0x07},
       {clear(), write(repeat("x", 47)), write("y"), write("\n"), write("\b\bz")},
       {},
       false},
      {"40 columns",
       {1, 40, 25, true, 0x07},
       {clear(), write("\x88\xE1\xE5\xAE\xA4\xAD\xEB\xA9\r\n"), write("   5   0   3"),
        write(repeat("0123456789", 9) + "\r\n"), write("\x90\xA5\xA7\r\n")},
       {},
       false},
      {"colours other than 0x07",
       zdtest::kStandardScreen,
       {clear(),
        attribute(0x1E),
        write("yellow on blue\r\n"),
        attribute(0x4F),
        write("white on red "),
        attribute(0x70),
        write("black on grey"),
        attribute(0x07),
        write(" defaults\r\n"),
        attribute(0x0C),
        write("bright red "),
        attribute(0x00),
        write("black on black "),
        attribute(0xF9),
        write("blink is not shown\r\n"),
        attribute(0x2E),
        write("\ryellow on"),
        attribute(0x2F),
        write("\ryellow on green, re-coloured"),
        attribute(0x07),
        write(repeat("\r\n", 30))},
       {},
       false},
      {"a full-screen clear in a non-default attribute, then scrolls",
       {3, 30, 8, true, 0x07},
       {clear(), write("before"), attribute(0x1F), clear(), write("blue\r\n"),
        write(repeat("\n", 9)), write(repeat("-", 30)), attribute(0x07), write("\n"), clear()},
       {},
       false},
      {"a blinking cell under the cursor at start",
       {3, 20, 5, true, 0x9E},
       {clear(), write("no blink"), write(repeat("\r\n", 6))},
       {},
       false},
      {"a repaint after requestRepaint",
       zdtest::kStandardScreen,
       {clear(), attribute(0x3A), write("cyan\r\n"), attribute(0x07), write("text\r\n"), repaint(),
        write("more"), repaint()},
       {},
       false},
      {"bytes 0x00-0xFF through the console",
       zdtest::kStandardScreen,
       {clear(), write(allBytes()), write("\r\n" + allBytes())},
       {},
       false},
      {"bytes 0x00-0xFF as cells, each in its own attribute",
       zdtest::kStandardScreen,
       {clear(), {Op::allGlyphs}},
       {},
       false},
      {"colours, then a line feed on the bottom row, in one statement",
       {3, 20, 3, true, 0x07},
       {clear(), write("\n\n"), attribute(0x4F), write("red\n"), attribute(0x07), write("grey\n"),
        attribute(0x1E), write(std::string("\r").append(repeat("=", 20)).append("\n"))},
       {},
       false},
      {"cells near the right edge after a last-column write, two rows down",
       zdtest::kStandardScreen,
       {clear(),
        {Op::poke, {79, 3, 'a', 77, 5, 'b', 79, 6, 'c', 76, 6, 'd'}, 78 + 256 * 8},
        {Op::poke, {78, 8, 'e', 79, 9, 'f', 0, 9, 'g'}, 77 + 256 * 7}},
       {},
       false},
      {"one column",
       {3, 1, 3, true, 0x07},
       {clear(), write("abcd"), attribute(0x1F), write("e\r\nf\b\b"), write("\n\n\a")},
       {},
       false},
  };
  for (const Scenario& scenario : scenarios) {
    start(scenario.machine);
    for (std::size_t i = 0; i < scenario.ops.size(); ++i) {
      apply(scenario.ops[i]);
      std::string wrong = mismatch();
      EXPECT_EQ(wrong, "") << scenario.name << ", step " << i << " (" << describe(scenario.ops[i])
                           << ")";
      if (!wrong.empty()) break;
    }
    if (scenario.checkScrollback) {
      EXPECT_EQ(terminal->screen().scrollback(), scenario.scrollback) << scenario.name;
    }
  }
}

// The worked example: both displays as the task writes them, compared with the
// emulator at every write.
TEST_F(PresenterTest, WorkedExampleIsShownWithOneWritePerChangeAndFewBytes) {
  writeFile("null1.dat", zdtest::workedExample());
  start();
  std::string firstMismatch;
  terminal->afterEachWrite([&] {
    if (firstMismatch.empty()) firstMismatch = mismatch();
  });
  EXPECT_EQ(exitStatusOf([] { task::runTask(); }), 0);
  EXPECT_EQ(firstMismatch, "");
  EXPECT_EQ(terminal->screen().glyphAt(0, 0), U'И');
  EXPECT_EQ(terminal->screen().glyphAt(1, 12), U'1');
  EXPECT_EQ(terminal->screen().cursorColumn(), 0);
  EXPECT_EQ(terminal->screen().cursorRow(), 13);
  // The clear, then per display the heading, 25 elements and 5 row ends, and
  // the empty line; the close at the stop changes nothing and sends nothing.
  EXPECT_EQ(terminal->writes(), 1 + 2 * (1 + 25 + 5) + 1);

  // The least stream: erase, then each line's text and its line end.
  std::size_t least = std::string("\x1b[H\x1b[2J").size();
  for (int row = 0; row < 13; ++row) {
    std::string line = screenRow(row);
    for (unsigned char byte : line) least += display::glyphsFor(display::kCharsets[0])[byte].length;
    least += 2;
  }
  std::size_t sent = terminal->sent().size();
  std::printf("worked example: %zu bytes sent, least stream %zu bytes\n", sent, least);
  EXPECT_LE(sent * 10, least * 11) << "more than 10% above the least stream";
}

TEST_F(PresenterTest, EachUpdateIsOneWriteAndNoneWhenNothingChanged) {
  struct Case {
    const char* name;
    std::vector<Op> before;
    Op op;
    int writes;
  };
  const Case cases[] = {
      {"an empty statement", {write("ab")}, write(""), 0},
      {"a carriage return in the left column", {}, write("\r"), 0},
      {"a backspace in the left column", {}, write("\b"), 0},
      {"the cursor set where it is", {write("ab")}, {Op::cursor, {}, 2}, 0},
      {"a clear of a clear screen", {}, clear(), 0},
      {"a blank over a blank, cursor back", {write("x")}, write("\b \b"), 1},
      {"a NUL where a blank shows, cursor back", {}, write(std::string("\0\b", 2)), 0},
      {"a blinking blank where a blank shows, cursor back", {attribute(0x87)}, write(" \b"), 0},
      {"a bell", {}, write("\a"), 1},
      {"one character", {}, write("a"), 1},
      {"a full buffer of line ends, 64 scrolls", {}, write(repeat("\r\n", 64)), 1},
      {"a clear in a non-default attribute", {attribute(0x5E)}, clear(), 1},
      {"a whole screen of glyphs in changing attributes", {}, {Op::allGlyphs}, 1},
      {"the same screen in other attributes", {{Op::allGlyphs}}, {Op::allGlyphs, {}, 1}, 1},
      {"a repaint of that screen", {{Op::allGlyphs}}, repaint(), 1},
  };
  for (const Case& row : cases) {
    start();
    textio::clearScreen();
    for (const Op& op : row.before) apply(op);
    int before = terminal->writes();
    apply(row.op);
    EXPECT_EQ(terminal->writes() - before, row.writes) << row.name;
    EXPECT_EQ(mismatch(), "") << row.name;
  }
}

// A statement's cells along the display's cursor's row, in the pen it holds,
// go out as their glyphs and CR LF, no more; what else changes is the general
// diff's, with its cheaper moves and colours. Each row: what comes before,
// the statement, and every byte it must send.
TEST_F(PresenterTest, AStatementAtTheCursorSendsItsGlyphsAndNothingElse) {
  struct Case {
    const char* name;
    std::vector<Op> before;
    Op op;
    std::string sent;
  };
  const Case cases[] = {
      {"a number in its field", {}, write("   5"), "   5"},
      {"a heading and its line end",
       {},
       write("\x88\xE1 \xAE\r\n"),
       "\xD0\x98\xD1\x81 \xD0\xBE\r\n"},
      {"a line end alone", {write("ab")}, write("\r\n"), "\r\n"},
      {"the second field", {write("   5")}, write("  -1"), "  -1"},
      {"three cells shown already, then one that is not",
       {write("abcd"), write("\r")},
       write("abcx"),
       "abcx"},
      {"only cells shown already, up to the cursor",
       {write("abcd"), write("\r")},
       write("abc"),
       "abc"},
      {"cells shown already, then the next row",
       {write("ab"), write("\r")},
       write("ab\r\n"),
       "\r\n"},
      // The general diff from here on.
      {"five cells shown already, then one that is not",
       {write("abcdef"), write("\r")},
       write("abcdeX"),
       "\x1b[5CX"},
      {"in another pen", {attribute(0x1E)}, write("ab"), "\x1b[93;44mab\x1b[0m"},
      {"into the last column", {write(repeat(" ", 77))}, write("abc"), "ab\x1b[?7lc\r\n\x1b[?7h"},
      {"with a cell written elsewhere", {{Op::poke, {9, 9, '#'}, 0}}, write("ab"), "ab"},
      {"a line end on the bottom row", {write(repeat("\r\n", 24))}, write("\r\n"), "\n"},
  };
  for (const Case& row : cases) {
    start();
    textio::clearScreen();
    for (const Op& op : row.before) apply(op);
    std::size_t before = terminal->sent().size();
    apply(row.op);
    EXPECT_EQ(terminal->sent().substr(before), row.sent) << row.name;
    EXPECT_EQ(mismatch(), "") << row.name;
  }
}

// The straight path sends what the general diff sends: every random sequence
// runs twice, the second time with a cell that changes nothing rewritten in
// the last column before each step, which leaves the general diff to draw
// it; both must send the same bytes, update for update.
TEST_F(PresenterTest, TheStraightPathSendsWhatTheGeneralDiffSends) {
  const Preset sizes[] = {zdtest::kStandardScreen,
                          {3, 80, 10, true, 0x07},
                          {3, 16, 6, true, 0x07},
                          {3, 7, 3, true, 0x07},
                          {3, 1, 4, true, 0x07}};
  constexpr int kSequences = 120;
  constexpr int kOpsPerSequence = 60;
  for (int seed = 0; seed < kSequences; ++seed) {
    const Preset& machine = sizes[seed % std::size(sizes)];
    std::string sent[2];
    std::vector<std::size_t> ends[2];
    for (int forced = 0; forced < 2; ++forced) {
      std::mt19937 random(static_cast<std::mt19937::result_type>(seed));
      auto below = [&](int limit) {
        return static_cast<int>(random() % static_cast<unsigned>(limit));
      };
      start(machine);
      textio::clearScreen();
      std::string line;  // what was written since the last CR
      for (int step = 0; step < kOpsPerSequence; ++step) {
        Op op;
        int choice = below(100);
        if (choice < 15) {
          // The line again over itself, with more or a line end after it.
          op = write("\r" + line + (below(2) == 0 ? "\r\n" : "x"));
        } else if (choice < 70) {
          // Mostly what the task writes: fields, headings, line ends.
          static const std::string kPieces[] = {
              "   5", "  -1", "1000", "\x88\xE1\xE5", "\r\n",
              "ab",   "    ", "\r",   "      x",      std::string("\0\0", 2)};
          op = write("");
          for (int pieces = 1 + below(3); pieces > 0; --pieces)
            op.bytes += kPieces[below(std::size(kPieces))];
        } else if (choice < 80) {
          op = write(std::string(1, static_cast<char>(' ' + below(95))));
        } else if (choice < 88) {
          static const int kAttributes[] = {0x07, 0x07, 0x87, 0x1E};  // 0x87 blinks: the same pen
          op = attribute(kAttributes[below(4)]);
        } else if (choice < 94) {
          op = {Op::cursor, {}, below(machine.columns) + 256 * below(machine.rows)};
        } else {
          op = clear();
        }
        if (forced) {
          Position cursor = video::getCursor();
          const pc::video::Cell& last = screen().at(machine.columns - 1, cursor.row);
          screen().put(machine.columns - 1, cursor.row, last);
        }
        apply(op);
        ends[forced].push_back(terminal->sent().size());
        if (op.kind == Op::write) {
          std::size_t ret = op.bytes.rfind('\r');
          line = ret == std::string::npos ? line + op.bytes : op.bytes.substr(ret + 1);
        }
      }
      sent[forced] = terminal->sent();
      EXPECT_EQ(mismatch(), "") << "seed " << seed << (forced ? ", the general diff" : "");
    }
    ASSERT_EQ(ends[0], ends[1]) << "seed " << seed << ": the updates end at other bytes";
    ASSERT_EQ(sent[0], sent[1]) << "seed " << seed;
  }
}

// Screen memory marks what is written, and the presenter draws only that: one
// cell changed after a whole display sends that cell and nothing else.
TEST_F(PresenterTest, AOneCellChangeSendsBytesForThatCellOnly) {
  writeFile("null1.dat", zdtest::workedExample());
  start();
  EXPECT_EQ(exitStatusOf([] { task::runTask(); }), 0);
  std::size_t before = terminal->sent().size();
  screen().put(10, 4, {'#', 0x07});
  video::show();
  // CUP to row 5, column 11; the glyph; CUP back to row 14 where the cursor rests.
  EXPECT_EQ(terminal->sent().substr(before), "\x1b[5;11H#\x1b[14H");
  EXPECT_EQ(mismatch(), "");
}

// The presenter's picture stays true where the terminal's own scroll is not
// the screen's: a terminal taller than screen memory, and a window of 25 rows
// on a screen of 43.
TEST_F(PresenterTest, ScrollsThatTheTerminalCannotDoAreDrawn) {
  struct Case {
    const char* name;
    Preset machine;
    int terminalRows;
    int lineFeeds;
  };
  const Case cases[] = {
      {"an 80x30 terminal, an 80x25 screen, 26 line feeds", zdtest::kStandardScreen, 30, 26},
      {"a 43-row screen with a 25-row window", {3, 80, 43, false, 0x07}, 43, 30},
  };
  for (const Case& row : cases) {
    start(row.machine, row.terminalRows);
    apply(clear());
    // Below the window a cell stays where it is.
    if (row.machine.rows > 25) screen().put(5, 40, {'b', 0x07});
    for (int i = 0; i < row.lineFeeds; ++i) apply(write(numberedLine(i)));
    EXPECT_EQ(mismatch(), "") << row.name;
    for (int r = row.machine.rows; r < row.terminalRows; ++r) {
      EXPECT_EQ(terminal->screen().glyphAt(0, r), U' ') << row.name << ": terminal row " << r;
    }
    EXPECT_TRUE(terminal->screen().scrollback().empty()) << row.name;
  }
}

// A terminal resized during a run shows what fits of screen memory, never
// wrapped: its first columns, and its top rows unless the cursor's row would
// then be hidden; later updates land in the right cells.
TEST_F(PresenterTest, AResizedTerminalShowsWhatFitsOfScreenMemory) {
  struct Case {
    const char* name;
    int columns;
    int rows;
    int top;  // the first row of screen memory the terminal shows
  };
  const Case cases[] = {
      {"narrower: 15 x 25", 15, 25, 0},
      {"shorter than the cursor's row: 80 x 10", 80, 10, 4},
      {"larger: 100 x 30", 100, 30, 0},
  };
  for (const Case& row : cases) {
    writeFile("null1.dat", zdtest::workedExample());
    start();
    EXPECT_EQ(exitStatusOf([] { task::runTask(); }), 0);
    terminal->resize(row.columns, row.rows);
    video::show();
    screen().put(2, 12, {'#', 0x07});  // a later update, in a row shown in every case
    video::show();
    const zdtest::VtermScreen& shown = terminal->screen();
    std::string wrong;
    for (int r = 0; r < row.rows; ++r) {
      for (int c = 0; c < row.columns; ++c) {
        bool inMemory = c < screen().columns() && r + row.top < screen().rows();
        char32_t want =
            inMemory ? display::kCodePoints[screen().at(c, r + row.top).character] : U' ';
        if (shown.glyphAt(c, r) != want) {
          // Appended piece by piece: GCC 12 warns falsely about a chain of string +.
          wrong.append("(").append(std::to_string(c)).append(",").append(std::to_string(r));
          wrong.append(") ");
        }
      }
    }
    EXPECT_EQ(wrong, "") << row.name;
    EXPECT_EQ(shown.cursorColumn(), 0) << row.name;
    EXPECT_EQ(shown.cursorRow(), 13 - row.top) << row.name;
    EXPECT_EQ(shown.settingsChanged(), "") << row.name;
  }
}

// An update the terminal refused part of (a sequence or a glyph cut in two,
// the colours or autowrap left as they were at the cut) or all of is drawn
// again at once, whole.
TEST_F(PresenterTest, AnUpdateCutOffIsDrawnAgainAtOnce) {
  const Op lines = write(repeat("\xAE-", 40) + "\r\n");
  for (std::size_t cut : {0, 1, 2, 6, 13, 40, 81, 120}) {
    start({3, 80, 3, true, 0x07});
    apply(clear());
    apply(attribute(0x1E));
    terminal->cutNextUpdateAfter(cut);
    apply(lines);
    EXPECT_EQ(mismatch(), "") << "cut after " << cut << " bytes";
    apply(attribute(0x07));
    apply(write("x"));
    EXPECT_EQ(mismatch(), "") << "cut after " << cut << " bytes, then one more update";
  }
}

// While another job holds the terminal (the run is in the background)
// nothing of the run's reaches it, not even the bell; once it is the run's
// again, which finds the shell's lines there, the whole screen is drawn at
// once, with the scrolls that came meanwhile.
TEST_F(PresenterTest, NothingIsDrawnFromTheBackgroundAndAllOnceBack) {
  start({3, 80, 5, true, 0x07});
  apply(write("before\r\n"));
  std::size_t sent = terminal->sent().size();
  terminal->sendToBackground(true);
  apply(write("in the background\a\r\n1\r\n2\r\n3\r\n4\r\n"));
  apply(write("5"));
  EXPECT_EQ(terminal->sent().size(), sent) << "drawn from the background";
  EXPECT_EQ(terminal->screen().bells(), 0);
  terminal->screen().feedFromElsewhere("\x1b[2J\x1b[H[1]+  Stopped\r\n$ fg\r\n");
  terminal->sendToBackground(false);
  terminal->requestRepaint();
  apply(write("6"));
  EXPECT_EQ(mismatch(), "");
}

// Random console work on screens of many sizes, compared after every update.
TEST_F(PresenterTest, RandomConsoleSequencesLookTheSameInTheTerminal) {
  const Preset sizes[] = {
      zdtest::kStandardScreen, {3, 80, 10, true, 0x07}, {3, 16, 6, true, 0x07},
      {1, 40, 25, true, 0x07}, {3, 7, 3, true, 0x07},   {3, 1, 1, true, 0x07},
      {3, 5, 1, true, 0x07},   {3, 1, 4, true, 0x07},   {3, 132, 43, true, 0x1E}};
  constexpr int kSequences = 150;
  constexpr int kOpsPerSequence = 40;
  for (int seed = 0; seed < kSequences; ++seed) {
    std::mt19937 random(static_cast<std::mt19937::result_type>(seed));
    auto below = [&](int limit) {
      return static_cast<int>(random() % static_cast<unsigned>(limit));
    };
    const Preset& machine = sizes[seed % std::size(sizes)];
    start(machine);
    textio::clearScreen();  // as the program does: the terminal's content is unknown till then
    std::string failure = mismatch();
    for (int step = 0; step < kOpsPerSequence && failure.empty(); ++step) {
      Op op;
      int choice = below(100);
      if (choice < 45) {
        op = write("");
        int length = below(4) == 0 ? below(300) : below(30);
        for (int i = 0; i < length; ++i) {
          int kind = below(20);
          static const char kControls[] = {'\r', '\n', '\b', '\a'};
          op.bytes += kind < 12   ? static_cast<char>(' ' + below(95))
                      : kind < 16 ? kControls[below(4)]
                                  : static_cast<char>(below(256));
        }
      } else if (choice < 60) {
        op = attribute(below(4) == 0 ? 0x07 : below(256));
      } else if (choice < 65) {
        op = clear();
      } else if (choice < 75) {
        op = {Op::putChar, {}, below(256)};
      } else if (choice < 85) {
        op = {Op::cursor, {}, below(machine.columns) + 256 * below(machine.rows)};
      } else if (choice < 90) {
        op = repaint();
      } else if (choice < 95) {
        op = {Op::poke, {}, below(machine.columns) + 256 * below(machine.rows)};
        for (int cells = 1 + below(12); cells > 0; --cells) {
          op.bytes += static_cast<char>(below(machine.columns));
          op.bytes += static_cast<char>(below(machine.rows));
          op.bytes += static_cast<char>(below(256));
        }
      } else {
        op = write("");
      }
      int updatesBefore = terminal->updates();
      // Every write must change what the terminal shows: a statement may
      // make several updates, each its own write unless it is larger than
      // the buffer. A repaint redraws what
      // another program scribbled over, which this does not see.
      std::string seen = terminal->screen().picture();
      int idleWrites = 0;
      terminal->afterEachWrite([&] {
        std::string now = terminal->screen().picture();
        if (now == seen) ++idleWrites;
        seen = now;
      });
      apply(op);
      terminal->afterEachWrite(nullptr);
      int ended = terminal->updates() - updatesBefore;
      std::string wrong = mismatch();
      // A statement reaches the console once per full buffer and once at its end.
      int updates = op.kind == Op::write ? 1 + static_cast<int>(op.bytes.size()) / 128 : 1;
      if (ended > updates)
        wrong += std::to_string(ended) + " updates sent for " + std::to_string(updates) + "\n";
      if (idleWrites != 0 && op.kind != Op::repaint) {
        wrong += "a write that changed nothing the terminal shows\n";
      }
      if (!wrong.empty()) {
        failure = "seed " + std::to_string(seed) + ", step " + std::to_string(step) + " (" +
                  describe(op) + "):\n" + wrong;
      }
    }
    EXPECT_EQ(failure, "");
  }
}

}  // namespace
