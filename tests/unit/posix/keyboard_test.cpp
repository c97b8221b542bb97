// The keyboard on a POSIX host: the terminal's input queue, here a
// pseudo-terminal's.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "program_fixture.h"
#include "pseudo_terminal.h"
#include "statements.h"
#include "textio/console.h"
#include "textio/reader.h"
#include "textio/services.h"
#include "textio/text_file.h"
#include "textio/writer.h"

namespace {

class KeyboardTest : public zdtest::ProgramTest {};

// Keys typed before the break are gone once it is acted on.
TEST_F(KeyboardTest, ABreakEmptiesTheKeyboardBuffer) {
  startProgram();
  zdtest::PseudoTerminal terminal(80, 25, true);
  terminal.type("typed");
  ASSERT_TRUE(terminal.keysWaiting(10000)) << "the keys never arrived";  // a hang guard only
  textio::breakHook();
  EXPECT_EQ(exitStatusOf([] { zdtest::writeStatement("x"); }), 255);
  EXPECT_FALSE(terminal.keysWaiting(0)) << "keys left in the buffer";
}

// The console's input: a line as the terminal's line discipline gives it,
// ended with CR LF as a text line is, and read like any text file.
TEST_F(KeyboardTest, AConsoleReadTakesATypedLineEndedAsATextLine) {
  startProgram();
  {
    zdtest::PseudoTerminal terminal(80, 25);
    terminal.type("12 -34\n");
    using textio::standardInput;
    EXPECT_EQ(textio::readInteger(standardInput), 12);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(standardInput.buffer), standardInput.bufferEnd),
              "12 -34\r\n");
    EXPECT_EQ(textio::readInteger(standardInput), -34);
    textio::skipLine(standardInput);
    EXPECT_EQ(standardInput.bufferPos, standardInput.bufferEnd) << "the line end is taken";
    EXPECT_EQ(textio::ioStatus, 0);
  }
  // Without a terminal the input has ended at once.
  EXPECT_EQ(textio::readInteger(textio::standardInput), 0);
  EXPECT_EQ(textio::ioStatus, 0);
}

// A terminal as a text file to read, as null1.dat may be one.
class TypedFileTest : public zdtest::ProgramTest {
 protected:
  textio::TextFile typed{};
  void open(const zdtest::PseudoTerminal& terminal) {
    std::filesystem::remove("null1.dat");
    std::filesystem::create_symlink(terminal.programSideName(), "null1.dat");
    textio::assignFile(typed, textio::text("null1.dat"));
    textio::openForReading(typed);
    ASSERT_EQ(textio::ioStatus, 0);
  }
};

// A line that fills the file's buffer, with its line end or without, ends
// where it was typed: skipping the rest of it reads nothing more of the
// terminal, and the line after it is the next one read.
TEST_F(TypedFileTest, ALineOfAnyLengthEndsAtItsOwnEnter) {
  for (std::size_t length = 120; length <= 130; ++length) {
    SCOPED_TRACE(length);
    startProgram();
    zdtest::PseudoTerminal terminal(80, 25);
    open(terminal);
    std::string line = "1 2 3 4 5";
    line.resize(length, ' ');
    terminal.type(line + "\n6\n");
    for (int number = 1; number <= 5; ++number) EXPECT_EQ(textio::readInteger(typed), number);
    textio::skipLine(typed);
    EXPECT_TRUE(terminal.keysWaiting(0)) << "the skip read the next line";
    EXPECT_EQ(textio::readInteger(typed), 6);
    EXPECT_EQ(textio::ioStatus, 0);
    textio::closeFile(typed);
  }
}

// One end of file (Ctrl-D at the start of a line, or twice after text, as the
// terminal gives it) ends the typed text: later reads find the end without
// asking the terminal, where the next line waits untouched.
TEST_F(TypedFileTest, OneEndOfFileEndsTheTextForGood) {
  struct Row {
    const char* name;
    std::string keys;
    std::vector<int> numbers;  // as read, the end's zeros included
  };
  const Row rows[] = {
      {"at the start of a line", "5\n\x04", {5, 0, 0}},
      {"twice after text", "5 7\x04\x04", {5, 7, 0, 0}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    startProgram();
    zdtest::PseudoTerminal terminal(80, 25);
    open(terminal);
    terminal.type(row.keys + "6\n");
    for (int number : row.numbers) EXPECT_EQ(textio::readInteger(typed), number);
    EXPECT_EQ(textio::ioStatus, 0);
    EXPECT_TRUE(terminal.keysWaiting(0)) << "the line after the end was read";
    textio::closeFile(typed);
  }
}

}  // namespace
