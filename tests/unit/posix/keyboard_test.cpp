// The keyboard on a POSIX host: the terminal's input queue, here a
// pseudo-terminal's.
#include <gtest/gtest.h>

#include <string>

#include "program_fixture.h"
#include "pseudo_terminal.h"
#include "textio/console.h"
#include "textio/reader.h"
#include "textio/services.h"
#include "textio/text_file.h"
#include "textio/writer.h"

namespace {

class KeyboardTest : public zdtest::ProgramTest {
 protected:
  static void write(const std::string& bytes) {
    textio::putBytes(textio::standardOutput, reinterpret_cast<const std::uint8_t*>(bytes.data()),
                     static_cast<std::int32_t>(bytes.size()));
    textio::finishStatement(textio::standardOutput);
  }
};

// Keys typed before the break are gone once it is acted on.
TEST_F(KeyboardTest, ABreakEmptiesTheKeyboardBuffer) {
  startProgram();
  zdtest::PseudoTerminal terminal(80, 25, true);
  terminal.type("typed");
  ASSERT_TRUE(terminal.keysWaiting(10000)) << "the keys never arrived";  // a hang guard only
  textio::breakHook();
  EXPECT_EQ(exitStatusOf([] { write("x"); }), 255);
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

}  // namespace
