#include "pc/typed_on_screen.h"

#include <algorithm>

#include "display/charset.h"
#include "host/display_sink.h"
#include "host/line_editing.h"
#include "pc/video.h"

namespace pc::video {

namespace {

constexpr std::uint8_t kControlToLetter = 0x40;  // ^A for 0x01
constexpr std::uint8_t kCaret = '^';
constexpr std::uint8_t kBlank = ' ';
constexpr std::uint8_t kStandIn = '?';
constexpr int kTabStop = 8;

struct TypedOnScreen {
  // Where the line began; its row goes up as the screen scrolls, and may
  // leave the top.
  int column;
  int row;
  int cells;  // the line took as drawn last
  const display::CharsetRow* set;
  bool utf8;
};

TypedOnScreen typed;

// The cell `offset` cells after the line's start: scrolled into view first
// when it lies below the bottom, as the teletype scrolls.
struct Place {
  int column;
  int row;
};

[[gnu::noinline]] Place placeOf(int offset) {
  Screen& screen = textArea();
  int along = typed.column + offset;
  Place place = {along % screen.columns(), typed.row + along / screen.columns()};
  while (place.row >= screen.rows()) {
    std::uint8_t attribute = screen.at(0, screen.rows() - 1).attribute;
    scrollUp(1, attribute, {0, 0},
             {static_cast<std::uint8_t>(screen.columns() - 1),
              static_cast<std::uint8_t>(screen.rows() - 1)});
    --typed.row;
    --place.row;
  }
  return place;
}

// Out of line, as every cell of the line comes here: the budget of the
// page's .wasm.
[[gnu::noinline]] void put(int& offset, std::uint8_t character) {
  Place place = placeOf(offset++);
  if (place.row < 0) return;  // scrolled away
  Screen& screen = textArea();
  screen.put(place.column, place.row, {character, screen.at(place.column, place.row).attribute});
}

}  // namespace

void startTypedLine() {
  Position cursor = getCursor();
  typed.column = cursor.column;
  typed.row = cursor.row;
  typed.cells = 0;
  typed.set = &display::charsetNamed(host::displaySink.codeset());
  typed.utf8 = typed.set->encoding == display::Encoding::utf8;
}

void showTypedLine(const std::uint8_t* bytes, std::size_t length) {
  int columns = textArea().columns();
  int offset = 0;
  for (std::size_t at = 0; at < length;) {
    host::Character character = host::characterAt(bytes, at, length, typed.utf8);
    std::uint8_t shown[] = {kStandIn, 0};
    int cells = 1;
    switch (character.shown) {
      case host::Shown::glyph:
        shown[0] = display::screenByteFor(*typed.set, character.point);
        break;
      case host::Shown::invalid:
        break;
      case host::Shown::control:
        shown[0] = kCaret;
        shown[1] = static_cast<std::uint8_t>(bytes[at] ^ kControlToLetter);
        cells = 2;
        break;
      case host::Shown::tab: {
        // To the next tab stop, but not past the row's end.
        int column = (typed.column + offset) % columns;
        shown[0] = kBlank;
        cells = std::min(kTabStop - column % kTabStop, columns - column);
        break;
      }
    }
    for (int cell = 0; cell < cells; ++cell) put(offset, shown[cell == 1 && shown[1] != 0]);
    at += character.length;
  }
  // What the line took beyond its end before, it takes no more.
  for (int erased = offset; erased < typed.cells;) put(erased, kBlank);
  typed.cells = offset;
  Place cursor = placeOf(offset);
  setCursor({static_cast<std::uint8_t>(cursor.column),
             static_cast<std::uint8_t>(cursor.row < 0 ? 0 : cursor.row)});
}

}  // namespace pc::video
