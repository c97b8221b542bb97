// The display's cursor moves: a move is priced by what its emitter sends, so
// for any display and any target the price of the move chosen is the bytes
// that go out, and those bytes take a real terminal's cursor there and
// change nothing it shows.
#include "display/cursor_moves.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>

#include "display/charset.h"
#include "vterm_screen.h"

namespace {

using display::DisplayModel;

// The bytes as they would go to the display.
struct Recorder {
  std::string bytes;
  void put(const void* data, std::size_t count) {
    bytes.append(static_cast<const char*>(data), count);
  }
  void put(const char* text) { bytes += text; }
};

constexpr std::uint8_t kPens[] = {0x07, 0x1E, 0x87, 0x70};

// A terminal's picture without its last four numbers: the cursor, the
// scrollback and the bells.
std::string cellsOf(const std::string& picture) {
  std::size_t end = picture.size();
  for (int numbers = 0; numbers < 5 && end > 0; ++numbers) end = picture.rfind(' ', end - 1);
  return picture.substr(0, end);
}

TEST(CursorMoves, ThePriceOfTheMoveChosenIsWhatItSendsAndItLandsThere) {
  auto model = std::make_unique<DisplayModel>();
  std::mt19937 random(20261221);
  auto below = [&](int bound) { return static_cast<int>(random() % static_cast<unsigned>(bound)); };
  for (int round = 0; round < 4000; ++round) {
    int columns = 1 + below(round % 4 == 0 ? 255 : 40);
    int rows = 1 + below(round % 4 == 1 ? 255 : 12);
    const display::CharsetRow& set = display::kCharsets[below(display::kCharsetCount)];
    *model = {};
    model->columns = columns;
    model->visibleColumns = columns;
    model->visibleRows = rows;
    model->glyphs = display::glyphsFor(set).data();
    // Runs of one pen, so that rewrites over them are worth pricing.
    std::uint8_t attribute = kPens[0];
    for (int cell = 0; cell < columns * rows; ++cell) {
      if (below(5) == 0) attribute = kPens[below(4)];
      model->shown[cell] = {static_cast<std::uint8_t>(below(256)), attribute};
    }
    model->shownValid = true;
    model->penKnown = below(4) != 0;
    model->pen = kPens[below(3)] & ~display::kBlinkBit;
    model->cursorKnown = below(6) != 0;
    model->cursorColumn = below(columns);
    model->cursorRow = below(rows);
    int column = below(columns);
    int row = below(rows);
    std::string what = "round " + std::to_string(round) + ", " + std::string(set.name);

    display::Move move = display::cheapestMove(*model, column, row);
    Recorder sent;
    display::emitMove(sent, *model, move.way, move.along, column, row);
    ASSERT_EQ(static_cast<int>(sent.bytes.size()), move.cost) << what;

    // The terminal as the model has it, then the move.
    if (set.encoding != display::Encoding::utf8) continue;
    zdtest::VtermScreen terminal(columns, rows);
    Recorder drawn;
    drawn.put("\x1b[?7l");  // DECAWM off: the last column is drawn like any
    for (int r = 0; r < rows; ++r) {
      display::putPosition(drawn, 0, r);
      for (int c = 0; c < columns; ++c) {
        const display::Cell& cell = model->shown[r * columns + c];
        display::putColours(drawn, cell.attribute);
        const display::Glyph& glyph = model->glyphs[cell.character];
        drawn.put(glyph.bytes, glyph.length);
      }
    }
    drawn.put("\x1b[?7h");
    display::putColours(drawn, model->pen);
    display::putPosition(drawn, model->cursorColumn, model->cursorRow);
    terminal.feed(drawn.bytes);
    std::string before = terminal.picture();
    terminal.feed(sent.bytes);
    EXPECT_EQ(terminal.cursorColumn(), column) << what;
    EXPECT_EQ(terminal.cursorRow(), row) << what;
    // A rewrite is over cells in the pen in force, so it draws what was there.
    EXPECT_EQ(cellsOf(terminal.picture()), cellsOf(before)) << what;
  }
}

}  // namespace
