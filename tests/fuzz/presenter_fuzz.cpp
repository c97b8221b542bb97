// Arbitrary input drives the console on a screen of arbitrary size: writes of
// any bytes, attributes, clears, single characters, cursor moves, repaints and
// cells changed straight in screen memory. After every update the terminal
// emulator must show exactly screen memory, and the bytes sent must leave the
// terminal's settings alone; every write must change what the terminal shows,
// and an operation may write at most once per update; anything else aborts.
//
// Input: columns, rows, the attribute the screen starts in, then operations,
// each a byte (its value modulo 10 says which) and its operands.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "pc/dos.h"
#include "pc/video.h"
#include "statements.h"
#include "textio/console.h"
#include "textio/services.h"
#include "textio/text_file.h"
#include "textio/writer.h"
#include "vterm_screen.h"

namespace {

namespace video = pc::video;

struct Input {
  const std::uint8_t* at;
  const std::uint8_t* end;
  bool empty() const { return at == end; }
  std::uint8_t next() { return at == end ? 0 : *at++; }
};

[[noreturn]] void fail(const std::string& what, const std::string& why) {
  std::fprintf(stderr, "after %s:\n%s", what.c_str(), why.c_str());
  std::abort();
}

// Runs one operation; gives how many updates it may make and its name.
int operate(Input& input, zdtest::FakeTerminal& terminal, std::string& name, std::string& seen) {
  pc::video::Screen& screen = video::textArea();
  int columns = screen.columns();
  int rows = screen.rows();
  switch (input.next() % 10) {
    case 0:
    case 1:
    case 2:
    case 3: {
      std::string bytes;
      for (int length = input.next() * 2; length > 0 && !input.empty(); --length) {
        bytes += static_cast<char>(input.next());
      }
      name = "a statement of " + std::to_string(bytes.size()) + " bytes";
      zdtest::writeStatement(bytes);
      return 1 + static_cast<int>(bytes.size()) / textio::kTextBufferSize;
    }
    case 4:
      textio::console.textAttribute = input.next();
      name = "attribute " + std::to_string(textio::console.textAttribute);
      return 0;
    case 5:
      name = "a clear";
      textio::clearScreen();
      return 1;
    case 6: {
      std::uint8_t byte = input.next();
      name = "consolePutChar " + std::to_string(byte);
      textio::consolePutChar(byte);
      return 1;
    }
    case 7: {
      std::uint8_t column = static_cast<std::uint8_t>(input.next() % columns);
      std::uint8_t row = static_cast<std::uint8_t>(input.next() % rows);
      name = "the cursor set to " + std::to_string(column) + "," + std::to_string(row);
      video::setCursor({column, row});
      video::show();
      return 1;
    }
    case 8:
      name = "a repaint after another program drew";
      terminal.screen().feedFromElsewhere("\x1b[2J\x1b[H\x1b[7mjunk\x1b[0m");
      seen = terminal.screen().picture();
      terminal.requestRepaint();
      zdtest::writeStatement("");
      return 1;
    default: {
      int count = input.next() % 16;
      name = std::to_string(count) + " cells changed in screen memory";
      for (int i = 0; i < count; ++i) {
        int column = input.next() % columns;
        int row = input.next() % rows;
        std::uint8_t character = input.next();
        screen.put(column, row, {character, input.next()});
      }
      video::show();
      return 1;
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Input input = {data, data + size};
  auto columns = static_cast<std::uint8_t>(1 + input.next() % 132);
  auto rows = static_cast<std::uint8_t>(1 + input.next() % 50);
  std::uint8_t attribute = input.next();

  pc::startDos();
  zdtest::FakeTerminal terminal(columns, rows);
  pc::video::start({video::kColourText80, columns, rows, true, attribute});
  textio::ioStatus = 0;
  textio::startConsole();
  textio::clearScreen();  // as the program starts: the terminal's content is unknown till then

  std::string name = "the first clear";
  // What the terminal showed after the last write: a write that leaves it as
  // it was sent bytes for nothing. Checked at each write, since one operation
  // may make several updates that end where they began.
  std::string seen = terminal.screen().picture();
  terminal.afterEachWrite([&] {
    std::string now = terminal.screen().picture();
    if (now == seen) fail(name, "a write that changed nothing the terminal shows\n");
    seen = now;
  });
  for (;;) {
    video::Position cursor = video::getCursor();
    std::string wrong =
        zdtest::differencesFromScreenMemory(terminal.screen(), cursor.column, cursor.row) +
        terminal.screen().settingsChanged();
    if (!wrong.empty()) fail(name, wrong);
    if (input.empty()) break;

    // An update is one write, unless it is larger than the buffer.
    int updatesBefore = terminal.updates();
    int updates = operate(input, terminal, name, seen);
    int ended = terminal.updates() - updatesBefore;
    if (ended > updates) {
      fail(name, std::to_string(ended) + " updates sent for " + std::to_string(updates) + "\n");
    }
  }
  return 0;
}
