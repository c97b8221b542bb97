// The shared editing rules of a typed line against a small model of them:
// keys of any bytes, in UTF-8 or in an eight-bit set, with the terminal's
// editing keys set or switched off and a line of any room. After every key
// the line must hold what the model holds and the edit be the model's, and
// the line's characters, walked, must cover it exactly. And the line and the
// screen never disagree: drawn into screen memory (pc::video) from where it
// began, on a screen of any size, each of the model's characters stands in
// its cells as the model shows it, wrapped and scrolled, the cursor after
// the last and blanks where erased characters stood; at every line's end a
// terminal emulator shows what screen memory holds. Anything else aborts.
//
// Input: a byte of settings (bit 0 UTF-8; bits 1-4 switch off the erase, the
// kill, the word-erase and the end-of-file key; bit 5 makes the erase key
// BS rather than DEL; bits 6-7 the eight-bit set: KOI8-R, CP866, ISO-8859-5
// or ASCII), a byte for the room (2 to 255), the screen's columns (1 to 40)
// and rows (1 to 8), the line's first column and row, then the keys.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "display/charset.h"
#include "host/line_editing.h"
#include "pc/dos.h"
#include "pc/typed_on_screen.h"
#include "pc/video.h"
#include "vterm_screen.h"

namespace {

using host::Edit;

[[noreturn]] void fail(const std::string& keys, const char* what) {
  std::string shown;
  for (unsigned char key : keys) {
    char hex[4];
    std::snprintf(hex, sizeof hex, "%02X ", key);
    shown += hex;
  }
  std::fprintf(stderr, "after the keys %s: %s\n", shown.c_str(), what);
  std::abort();
}

// The length of the UTF-8 sequence at `at`, 0 where none is: the lead byte's
// pattern, continuation bytes, the shortest form, no surrogate, nothing past
// U+10FFFF.
std::size_t sequenceAt(const std::string& text, std::size_t at) {
  auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  unsigned lead = byte(at);
  std::size_t length = lead < 0x80           ? 1
                       : (lead >> 5) == 0x06 ? 2
                       : (lead >> 4) == 0x0E ? 3
                       : (lead >> 3) == 0x1E ? 4
                                             : 0;
  if (length == 0 || at + length > text.size()) return 0;
  char32_t point = length == 1 ? lead : lead & (0x7F >> length);
  for (std::size_t i = 1; i < length; ++i) {
    if ((byte(at + i) & 0xC0) != 0x80) return 0;
    point = (point << 6) | (byte(at + i) & 0x3F);
  }
  static const char32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
  if (point < kLeast[length] || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF)) return 0;
  return length;
}

bool isControl(unsigned char byte) {
  return byte < 0x20 || byte == 0x7F;
}

// Whether the rules take this sequence for a combining mark: the tables of
// marks are data, asked of the rules; how marks join a character is modelled.
bool isMark(const std::string& sequence) {
  std::string pair = "a" + sequence;
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(pair.data());
  return host::characterAt(bytes, 0, pair.size(), true).length == pair.size();
}

// The line cut into characters: a control, a tab or a byte of an eight-bit
// set alone; in UTF-8 a valid sequence or an invalid byte, with the marks
// after it.
std::vector<std::string> charactersOf(const std::string& text, bool utf8) {
  std::vector<std::string> characters;
  std::size_t at = 0;
  while (at < text.size()) {
    unsigned char first = static_cast<unsigned char>(text[at]);
    std::size_t length = 1;
    if (utf8 && !isControl(first)) {
      std::size_t base = sequenceAt(text, at);
      length = base == 0 ? 1 : base;
      for (;;) {
        std::size_t mark = at + length < text.size() ? sequenceAt(text, at + length) : 0;
        if (mark == 0 || !isMark(text.substr(at + length, mark))) break;
        length += mark;
      }
    }
    characters.push_back(text.substr(at, length));
    at += length;
  }
  return characters;
}

constexpr const char* kEightBitSets[] = {"KOI8-R", "CP866", "ISO-8859-5", "ASCII"};
const char* eightBitSet;

// The code point of the UTF-8 sequence at the start of a character.
char32_t pointOf(const std::string& character) {
  auto byte = [&](std::size_t i) { return static_cast<unsigned char>(character[i]); };
  std::size_t length = sequenceAt(character, 0);
  char32_t point = length == 1 ? byte(0) : byte(0) & (0x7F >> length);
  for (std::size_t i = 1; i < length; ++i) point = (point << 6) | (byte(i) & 0x3F);
  return point;
}

// The screen byte of a character the terminal sends: its code point among
// the PC's glyphs, '?' where none is.
std::uint8_t screenByte(const std::string& character, const display::CharsetRow& set) {
  unsigned char first = static_cast<unsigned char>(character[0]);
  char32_t point = first;
  if (set.encoding == display::Encoding::utf8) {
    if (sequenceAt(character, 0) == 0) return '?';
    point = pointOf(character);
  } else if (first >= 0x80) {
    if (set.encoding == display::Encoding::screenCodePage) return first;
    if (first < set.first || first - set.first >= set.upper.size()) return '?';
    point = set.upper[first - set.first];
  }
  for (int screenByte = 1; screenByte < 256; ++screenByte) {
    if (display::kCodePoints[screenByte] == point) return static_cast<std::uint8_t>(screenByte);
  }
  return '?';
}

// The cells the line takes on the screen, from the column it began in.
std::string cellsOf(const std::string& line, const display::CharsetRow& set, int column,
                    int columns) {
  bool utf8 = set.encoding == display::Encoding::utf8;
  std::string cells;
  for (const std::string& character : charactersOf(line, utf8)) {
    unsigned char first = static_cast<unsigned char>(character[0]);
    if (first == '\t') {
      int at = (column + static_cast<int>(cells.size())) % columns;
      cells.append(std::min(8 - at % 8, columns - at), ' ');
    } else if (isControl(first)) {
      cells += '^';
      cells += static_cast<char>(first ^ 0x40);
    } else {
      cells += static_cast<char>(screenByte(character, set));
    }
  }
  return cells;
}

// The line as the screen shows it after the line began at (column, row):
// each of its cells where the wrap puts it, the screen scrolled as often as
// the line's end went below the bottom, the cursor after the last cell.
struct Drawn {
  int column;
  int row;   // goes up with every scroll
  int most;  // cells the line took at the most since its start
};

void checkScreen(const std::string& typed, Drawn& drawn, const std::string& cells) {
  pc::video::Screen& screen = pc::video::textArea();
  int columns = screen.columns();
  int rows = screen.rows();
  int end = drawn.column + static_cast<int>(cells.size());
  while (drawn.row + end / columns >= rows) --drawn.row;
  auto at = [&](int offset, int& column, int& row) {
    column = (drawn.column + offset) % columns;
    row = drawn.row + (drawn.column + offset) / columns;
  };
  int most = std::max(drawn.most, static_cast<int>(cells.size()));
  for (int offset = 0; offset < most; ++offset) {
    int column;
    int row;
    at(offset, column, row);
    if (row < 0) continue;
    char want = offset < static_cast<int>(cells.size()) ? cells[offset] : ' ';
    if (screen.at(column, row).character != static_cast<std::uint8_t>(want)) {
      fail(typed, "the screen shows another line than the one typed");
    }
  }
  drawn.most = static_cast<int>(cells.size());
  int column;
  int row;
  at(static_cast<int>(cells.size()), column, row);
  pc::video::Position cursor = pc::video::getCursor();
  if (cursor.column != column || cursor.row != std::max(row, 0)) {
    fail(typed, "the cursor is not after the line");
  }
}

struct Model {
  std::string line;
  int sequence = 0;  // 0 none, 1 after ESC, 2 in CSI, 3 after SS3

  void eraseOne(bool utf8) {
    auto characters = charactersOf(line, utf8);
    line.resize(line.size() - characters.back().size());
  }
  bool endsInBlank(bool utf8) const {
    char first = charactersOf(line, utf8).back()[0];
    return first == ' ' || first == '\t';
  }

  Edit key(unsigned char key, const host::EditingKeys& keys, std::size_t room) {
    if (sequence != 0 && !isControl(key)) {
      if (sequence == 1) {
        sequence = key == '[' ? 2 : key == 'O' ? 3 : 0;
      } else if (sequence == 2) {
        if (key >= 0x40 && key <= 0x7E) sequence = 0;
      } else {
        sequence = 0;
      }
      return Edit::unchanged;
    }
    sequence = 0;
    if (key == 0x1B) {
      sequence = 1;
      return Edit::unchanged;
    }
    if (key == '\r' || key == '\n') {
      line += '\n';
      return Edit::ended;
    }
    auto is = [key](int special) { return special >= 0 && key == special; };
    if (is(keys.endOfFile)) return line.empty() ? Edit::endOfInput : Edit::sent;
    if (is(keys.erase) || is(keys.kill) || is(keys.wordErase)) {
      if (line.empty()) return Edit::unchanged;
      if (is(keys.kill)) {
        line.clear();
      } else if (is(keys.erase)) {
        eraseOne(keys.utf8);
      } else {
        while (!line.empty() && endsInBlank(keys.utf8)) eraseOne(keys.utf8);
        while (!line.empty() && !endsInBlank(keys.utf8)) eraseOne(keys.utf8);
      }
      return Edit::erased;
    }
    if (line.size() + 1 >= room) return Edit::full;
    line += static_cast<char>(key);
    return Edit::typed;
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  constexpr std::size_t kHeader = 6;
  if (size < kHeader) return 0;
  std::uint8_t settings = data[0];
  host::EditingKeys keys = {
      settings & 0x02 ? host::kNoKey : (settings & 0x20 ? 0x08 : 0x7F),
      settings & 0x04 ? host::kNoKey : 0x15,
      settings & 0x08 ? host::kNoKey : 0x17,
      settings & 0x10 ? host::kNoKey : 0x04,
      (settings & 0x01) != 0,
  };
  std::size_t room = 2 + data[1] % (host::kMostTyped - 1);
  auto columns = static_cast<std::uint8_t>(1 + data[2] % 40);
  auto rows = static_cast<std::uint8_t>(1 + data[3] % 8);
  const char* codeset = keys.utf8 ? "UTF-8" : kEightBitSets[settings >> 6];
  const display::CharsetRow& set = display::charsetNamed(codeset);
  pc::startDos();
  // libvterm takes UTF-8 alone: an eight-bit set's bytes go nowhere.
  std::optional<zdtest::FakeTerminal> terminal;
  if (keys.utf8) {
    terminal.emplace(columns, rows, codeset);
  } else {
    eightBitSet = codeset;
    host::displaySink = {[] { return true; },
                         [] { return std::string_view("xterm"); },
                         [] { return std::string_view(eightBitSet); },
                         [](std::uint16_t&, std::uint16_t&) { return false; },
                         [](const std::uint8_t*, std::size_t, bool) { return true; },
                         [] { return std::uint8_t{0}; }};
  }
  pc::video::start({pc::video::kColourText80, columns, rows, true, 0x07});
  pc::video::setCursor(
      {static_cast<std::uint8_t>(data[4] % columns), static_cast<std::uint8_t>(data[5] % rows)});
  pc::video::show();

  host::TypedLine line = {};
  Model model;
  std::string typed;
  Drawn drawn = {};
  auto begin = [&] {
    pc::video::Position cursor = pc::video::getCursor();
    drawn = {cursor.column, cursor.row, 0};
    pc::video::startTypedLine();
  };
  begin();
  for (std::size_t i = kHeader; i < size; ++i) {
    typed += static_cast<char>(data[i]);
    Edit edit = host::editTyped(line, data[i], keys, room);
    if (edit != model.key(data[i], keys, room)) fail(typed, "the edit is not the model's");
    std::string held(reinterpret_cast<const char*>(line.bytes), line.length);
    if (held != model.line) fail(typed, "the line is not the model's");
    if (line.length > room) fail(typed, "the line outgrew its room");
    std::size_t at = 0;
    std::size_t characters = 0;
    while (at < line.length) {
      host::Character character = host::characterAt(line.bytes, at, line.length, keys.utf8);
      if (character.length == 0 || character.baseLength > character.length) {
        fail(typed, "a character of no bytes, or its base longer than itself");
      }
      unsigned char first = line.bytes[at];
      bool cellsRight = first == '\t'      ? character.cells == 0
                        : isControl(first) ? character.cells == 2
                                           : character.cells == 1 || character.cells == 2;
      if (!cellsRight) fail(typed, "a character's cells are not what a terminal shows");
      at += character.length;
      ++characters;
    }
    if (at != line.length) fail(typed, "the characters overrun the line");
    if (characters != charactersOf(model.line, keys.utf8).size()) {
      fail(typed, "the line's characters are not the model's");
    }
    bool over = edit == Edit::ended || edit == Edit::sent || edit == Edit::endOfInput;
    std::string text = model.line;
    if (edit == Edit::ended) text.pop_back();  // its LF goes to the screen as a line end
    pc::video::showTypedLine(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
    checkScreen(typed, drawn, cellsOf(text, set, drawn.column, columns));
    if (over) {
      pc::video::teletype('\r');
      pc::video::teletype('\n');
      pc::video::show();
      pc::video::Position cursor = pc::video::getCursor();
      if (terminal &&
          !zdtest::differencesFromScreenMemory(terminal->screen(), cursor.column, cursor.row)
               .empty()) {
        fail(typed, "the terminal does not show what screen memory holds");
      }
      line = {};
      model = {};
      begin();
    }
  }
  return 0;
}
