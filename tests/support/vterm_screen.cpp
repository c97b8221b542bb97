/*
 * Runs a writer's bytes through two libvterm instances: one draws the screen, the other only
 * parses, to follow autowrap and the cursor's column. Callbacks count what the bytes did, and the
 * counts and cells are turned into text that a test can compare or print. FakeTerminal puts itself
 * behind host::displaySink, so that the display's writes end in its screen; the sink's functions
 * find it through one file-level pointer, which serves one terminal at a time, from its
 * constructor to its destructor.
 */
#include "vterm_screen.h"

#include <algorithm>
#include <cerrno>
#include <utility>

#include "display/charset.h"
#include "no_display.h"
#include "pc/video.h"
#include "utf8.h"

namespace zdtest {

namespace {

// The PC's colour order as the ECMA-48 (and so libvterm palette) index.
constexpr int kEcmaColour[8] = {0, 4, 2, 6, 1, 5, 3, 7};

std::string describe(int column, int row, const std::string& what) {
  return "cell (" + std::to_string(column) + "," + std::to_string(row) + "): " + what + "\n";
}

// Takes digits from the lowest up and puts each in front; the loop runs at least once, so zero
// gives "0".
std::string hex(unsigned value) {
  static const char kDigits[] = "0123456789ABCDEF";
  std::string text;
  do {
    text.insert(text.begin(), kDigits[value % 16]);
    value /= 16;
  } while (value != 0);
  return text;
}

// When the text is all blanks, find_last_not_of gives npos, and npos + 1 wraps to 0, so everything
// is erased.
std::string withoutTrailingBlanks(std::string text) {
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

bool hasRendition(const VTermScreenCellAttrs& attrs) {
  return attrs.bold || attrs.underline || attrs.italic || attrs.blink || attrs.reverse ||
         attrs.strike || attrs.font || attrs.dwl || attrs.dhl;
}

}  // namespace

VtermScreen::VtermScreen(int columns, int rows)
    : columns_(columns),
      rows_(rows),
      vt_(vterm_new(rows, columns)),
      watcher_(vterm_new(rows, columns)) {
  // Static because libvterm keeps the pointer to the table, not a copy, so the table must outlive
  // the constructor. The same holds for the two parser tables below.
  static const VTermScreenCallbacks callbacks = {nullptr, nullptr,  nullptr,    onProperty,
                                                 onBell,  onResize, onPushLine, nullptr};
  vterm_set_utf8(vt_, 1);
  screen_ = vterm_obtain_screen(vt_);
  vterm_screen_set_callbacks(screen_, &callbacks, this);
  vterm_screen_reset(screen_, 1);
  static const VTermParserCallbacks unknown = {nullptr,  onControl, nullptr, onCsi,
                                               onString, onString,  nullptr};
  vterm_screen_set_unrecognised_fallbacks(screen_, &unknown, this);
  propertiesChanged_ = 0;  // the reset sets the initial properties
  static const VTermParserCallbacks watch = {onWatchText, onWatchControl, onWatchEscape, onWatchCsi,
                                             nullptr,     nullptr,        nullptr};
  // Outside UTF-8 mode the parser takes bytes 0x80-0x9F as C1 controls, which would break up
  // glyphs whose continuation bytes fall there.
  vterm_set_utf8(watcher_, 1);
  vterm_parser_set_callbacks(watcher_, &watch, this);
}

VtermScreen::~VtermScreen() {
  vterm_free(watcher_);
  vterm_free(vt_);
}

void VtermScreen::feed(const std::string& bytes) {
  feed(bytes.data(), bytes.size());
}

// Both instances must get the same bytes, or the watcher's column and autowrap no longer tell
// where the emulator stands.
void VtermScreen::feed(const void* bytes, std::size_t count) {
  vterm_input_write(vt_, static_cast<const char*>(bytes), count);
  vterm_input_write(watcher_, static_cast<const char*>(bytes), count);
  vterm_screen_flush_damage(screen_);
}

void VtermScreen::resize(int columns, int rows) {
  columns_ = columns;
  rows_ = rows;
  // Setting the emulator's size calls onResize, which counts a changed property; the count saved
  // here takes that back afterwards.
  int changes = propertiesChanged_;
  vterm_set_size(vt_, rows, columns);
  vterm_set_size(watcher_, rows, columns);
  vterm_screen_flush_damage(screen_);
  propertiesChanged_ = changes;  // the user's doing, not the program's
  // The resize may have moved the cursor, so the watcher waits for a carriage return or an
  // absolute move.
  column_ = -1;
}

void VtermScreen::feedFromElsewhere(const std::string& bytes) {
  vterm_input_write(vt_, bytes.data(), bytes.size());
  vterm_screen_flush_damage(screen_);
  // The watcher saw none of these bytes, so it cannot know where they left the cursor.
  column_ = -1;
}

VTermScreenCell VtermScreen::cellAt(int column, int row) const {
  VTermScreenCell cell = {};
  // libvterm's position has the row first, the reverse of the argument order here.
  vterm_screen_get_cell(screen_, VTermPos{row, column}, &cell);
  return cell;
}

char32_t VtermScreen::glyphAt(int column, int row) const {
  VTermScreenCell cell = cellAt(column, row);
  return cell.chars[0] == 0 ? U' ' : static_cast<char32_t>(cell.chars[0]);
}

std::string VtermScreen::rowText(int row) const {
  std::u32string text;
  for (int column = 0; column < columns_; ++column) text += glyphAt(column, row);
  return withoutTrailingBlanks(utf8(text));
}

int VtermScreen::cursorColumn() const {
  VTermPos position;
  vterm_state_get_cursorpos(vterm_obtain_state(vt_), &position);
  return position.col;
}

int VtermScreen::cursorRow() const {
  VTermPos position;
  vterm_state_get_cursorpos(vterm_obtain_state(vt_), &position);
  return position.row;
}

std::string VtermScreen::picture() const {
  std::string picture;
  // The blank after each number keeps neighbours apart: 1 and 23 would otherwise read the same as
  // 12 and 3.
  auto add = [&](long number) { picture += std::to_string(number) + ' '; };
  for (int row = 0; row < rows_; ++row) {
    for (int column = 0; column < columns_; ++column) {
      VTermScreenCell cell = cellAt(column, row);
      add(static_cast<long>(glyphAt(column, row)));
      const VTermScreenCellAttrs& attrs = cell.attrs;
      // Underline is a two-bit field and fills bits 1 and 2, so italic starts at bit 3. Bold with
      // reverse gives 1 | 32 = 33.
      add(attrs.bold | attrs.underline << 1 | attrs.italic << 3 | attrs.blink << 4 |
          attrs.reverse << 5 | attrs.strike << 6);
      for (const VTermColor* colour : {&cell.fg, &cell.bg}) {
        // -1 is a default colour, 0 and up a palette index, -2 any RGB colour. The defaults are
        // asked for first, because libvterm flags them beside the colour's type, and a default
        // would otherwise pass for an indexed or RGB colour.
        add(VTERM_COLOR_IS_DEFAULT_FG(colour) || VTERM_COLOR_IS_DEFAULT_BG(colour) ? -1
            : VTERM_COLOR_IS_INDEXED(colour) ? colour->indexed.idx
                                             : -2);
      }
    }
  }
  for (long number :
       {cursorColumn(), cursorRow(), linesPushedToScrollback() + linesLostOnOneRow_, bells_}) {
    add(number);
  }
  return picture;
}

// libvterm keeps its modes and its deferred-wrap state to itself. A second
// parser, fed the same bytes, follows autowrap as the emulator dispatches it
// and the column along the few moves a presenter makes, to catch a glyph put
// in the last column while autowrap is on: terminals differ in what follows.
int VtermScreen::onWatchText(const char* bytes, std::size_t length, void* self) {
  // The parser offers all it has; the text ends at the first control.
  auto* terminal = static_cast<VtermScreen*>(self);
  // The count returned tells the parser how much was text; it goes on from there with the control
  // that ended the loop.
  std::size_t i = 0;
  for (; i < length; ++i) {
    auto byte = static_cast<unsigned char>(bytes[i]);
    if (byte < 0x20 || byte == 0x7F) break;
    // Only a glyph's first byte moves the column, so a box-drawing character of three bytes counts
    // once.
    if ((byte & 0xC0) == 0x80) continue;  // UTF-8 continuation
    // On 80 columns a glyph at column 79 counts, and the column stays at 79, so each further glyph
    // counts too until something moves the cursor. An unknown column, -1, neither counts nor
    // moves.
    if (terminal->column_ == terminal->columns_ - 1 && terminal->autowrap_) {
      ++terminal->deferredWraps_;
    }
    if (terminal->column_ >= 0 && terminal->column_ < terminal->columns_ - 1) ++terminal->column_;
  }
  return static_cast<int>(i);
}

int VtermScreen::onWatchControl(unsigned char control, void* self) {
  auto* terminal = static_cast<VtermScreen*>(self);
  if (control == '\r') {
    terminal->column_ = 0;
  } else if (control == '\b') {
    // The test for > 0 stops at the left edge and also leaves an unknown column unknown.
    if (terminal->column_ > 0) --terminal->column_;
  } else if (control == '\n') {
    // On a single row each line feed scrolls the line away. The column stays as it was.
    if (terminal->rows_ == 1) ++terminal->linesLostOnOneRow_;
  } else if (control != '\a') {
    terminal->column_ = -1;  // unknown until the next absolute move
  }
  return 1;
}

int VtermScreen::onWatchCsi(const char* leader, const long arguments[], int count,
                            const char* intermediates, char command, void* self) {
  auto* terminal = static_cast<VtermScreen*>(self);
  // A missing argument reads as 0, the same as one not sent at all; the commands below turn that
  // into their default of 1.
  auto argument = [&](int i) {
    return i < count && !CSI_ARG_IS_MISSING(arguments[i]) ? static_cast<int>(CSI_ARG(arguments[i]))
                                                          : 0;
  };
  int& column = terminal->column_;
  if (leader != nullptr || intermediates != nullptr) {
    if (leader && leader[0] == '?' && (command == 'h' || command == 'l')) {
      for (int i = 0; i < count; ++i) {
        // One sequence may set several modes, so the whole list is searched: CSI ? 25 ; 7 l turns
        // autowrap off as well.
        if (argument(i) == 7) terminal->autowrap_ = command == 'h';  // DECAWM
      }
    } else {
      // CSI ! p is the soft reset (DECSTR), after which the emulator has autowrap on.
      if (command == 'p' && intermediates && intermediates[0] == '!') terminal->autowrap_ = true;
      column = -1;
    }
    return 1;
  }
  int n = std::max(argument(0), 1);
  switch (command) {
    case 'H':  // CUP
      // Arguments count from 1, column_ from 0: on 80 columns CSI 5 ; 80 H gives 79, CSI H gives
      // 0, and CSI 1 ; 200 H is held at 79.
      column = std::min(std::max(argument(1), 1), terminal->columns_) - 1;
      break;
    case 'C':  // CUF
      // A relative move from an unknown column leaves it unknown.
      if (column >= 0) column = std::min(column + n, terminal->columns_ - 1);
      break;
    case 'D':  // CUB
      if (column >= 0) column = std::max(column - n, 0);
      break;
    case 'A':
    case 'B':
    case 'J':
    case 'K':
    case 'm':  // vertical moves, erases, SGR
      break;
    default:
      // Any other command might move the cursor, so the column is given up rather than guessed; a
      // wrong guess would count wraps that never happened.
      column = -1;
  }
  return 1;
}

int VtermScreen::onWatchEscape(const char* bytes, std::size_t length, void* self) {
  auto* terminal = static_cast<VtermScreen*>(self);
  if (length == 1 && bytes[0] == 'c') terminal->autowrap_ = true;  // RIS
  // An escape may move the cursor, as ESC 8 does when it restores a saved one, so the column is
  // dropped for all of them.
  terminal->column_ = -1;
  return 1;
}

// The pen is asked of the emulator, while autowrap and the last-column count come from the
// watcher. Each finding takes a line of its own.
std::string VtermScreen::settingsChanged() const {
  std::string changes;
  if (propertiesChanged_ != 0) {
    changes += std::to_string(propertiesChanged_) + " terminal properties set\n";
  }
  if (unrecognised_ != 0) {
    changes += std::to_string(unrecognised_) + " sequences the terminal does not know\n";
  }
  const VTermState* state = vterm_obtain_state(vt_);
  VTermValue value;
  vterm_state_get_penattr(state, VTERM_ATTR_FOREGROUND, &value);
  bool defaults = VTERM_COLOR_IS_DEFAULT_FG(&value.color);
  vterm_state_get_penattr(state, VTERM_ATTR_BACKGROUND, &value);
  defaults = defaults && VTERM_COLOR_IS_DEFAULT_BG(&value.color);
  for (VTermAttr attribute :
       {VTERM_ATTR_BOLD, VTERM_ATTR_UNDERLINE, VTERM_ATTR_ITALIC, VTERM_ATTR_BLINK,
        VTERM_ATTR_REVERSE, VTERM_ATTR_STRIKE, VTERM_ATTR_FONT}) {
    vterm_state_get_penattr(state, attribute, &value);
    // VTermValue is a union in which flags such as bold and numbers such as the font are both
    // ints, so number reads either kind.
    defaults = defaults && value.number == 0;
  }
  if (!defaults) changes += "the pen is not at the default rendition\n";
  if (!autowrap_) changes += "autowrap is off\n";
  if (deferredWraps_ != 0) {
    changes += std::to_string(deferredWraps_) + " glyphs put in the last column with autowrap on\n";
  }
  return changes;
}

// Goes by the width libvterm passes, not columns_, because resize() sets columns_ before the
// emulator may push lines.
int VtermScreen::onPushLine(int columns, const VTermScreenCell* cells, void* self) {
  std::u32string line;
  for (int column = 0; column < columns; ++column) {
    line += cells[column].chars[0] == 0 ? U' ' : static_cast<char32_t>(cells[column].chars[0]);
  }
  static_cast<VtermScreen*>(self)->scrollback_.push_back(withoutTrailingBlanks(utf8(line)));
  return 1;
}

int VtermScreen::onBell(void* self) {
  ++static_cast<VtermScreen*>(self)->bells_;
  return 1;
}

int VtermScreen::onProperty(VTermProp, VTermValue*, void* self) {
  ++static_cast<VtermScreen*>(self)->propertiesChanged_;
  return 1;
}

// A size set by the bytes counts as a changed property; resize() takes its own call back.
int VtermScreen::onResize(int, int, void* self) {
  ++static_cast<VtermScreen*>(self)->propertiesChanged_;
  return 1;
}

int VtermScreen::onControl(unsigned char, void* self) {
  ++static_cast<VtermScreen*>(self)->unrecognised_;
  return 1;
}

int VtermScreen::onCsi(const char*, const long[], int, const char*, char, void* self) {
  ++static_cast<VtermScreen*>(self)->unrecognised_;
  return 1;
}

// Serves both OSC and DCS strings, as the table in the constructor gives it for each.
int VtermScreen::onString(const char*, std::size_t, void* self) {
  ++static_cast<VtermScreen*>(self)->unrecognised_;
  return 1;
}

std::string differencesFromScreenMemory(const VtermScreen& terminal, int cursorColumn,
                                        int cursorRow) {
  constexpr std::size_t kEnough = 2000;  // a message that says enough to start from
  std::string differences;
  const pc::video::Screen& screen = pc::video::textArea();
  // The length is tested only between rows, so a row once begun is reported whole.
  for (int row = 0; row < screen.rows() && differences.size() < kEnough; ++row) {
    for (int column = 0; column < screen.columns(); ++column) {
      const pc::video::Cell& expected = screen.at(column, row);
      char32_t glyph = display::kCodePoints[expected.character];
      VTermScreenCell cell = terminal.cellAt(column, row);
      if (terminal.glyphAt(column, row) != glyph) {
        differences += describe(column, row,
                                "glyph U+" + hex(terminal.glyphAt(column, row)) +
                                    ", screen memory byte " + hex(expected.character));
      }
      // libvterm keeps combining characters after the base one in chars, so a second entry means
      // the cell holds more than one plain character.
      bool combined = cell.chars[0] != 0 && cell.chars[1] != 0;
      if (cell.width != 1 || combined || hasRendition(cell.attrs)) {
        differences +=
            describe(column, row,
                     "not one plain single-width character: width " + std::to_string(cell.width) +
                         ", second character U+" + hex(cell.chars[1]));
      }
      // The top bit takes no part in the comparison: 0x87 is checked as 0x07.
      int attribute = expected.attribute & 0x7F;
      bool defaults = VTERM_COLOR_IS_DEFAULT_FG(&cell.fg) && VTERM_COLOR_IS_DEFAULT_BG(&cell.bg);
      if (attribute == pc::video::kNormalAttribute) {
        if (!defaults) differences += describe(column, row, "colours are not the defaults");
        continue;
      }
      // glyphAt shows an erased cell as a blank, so the glyph test alone cannot tell it from a
      // blank that was written in its colours.
      if (cell.chars[0] == 0) {
        differences += describe(column, row, "erased, not written in attribute " + hex(attribute));
      }
      int foreground = attribute & 0x0F;
      // Attribute 0x1E has foreground 14, which gives kEcmaColour[6] + 8 = 11, and background 1,
      // which gives 4. The intensity bit moves the foreground into the palette's upper eight.
      int wantForeground = kEcmaColour[foreground & 7] + (foreground & 8);
      int wantBackground = kEcmaColour[(attribute >> 4) & 7];
      bool foregroundRight = !VTERM_COLOR_IS_DEFAULT_FG(&cell.fg) &&
                             VTERM_COLOR_IS_INDEXED(&cell.fg) &&
                             cell.fg.indexed.idx == wantForeground;
      bool backgroundRight = !VTERM_COLOR_IS_DEFAULT_BG(&cell.bg) &&
                             VTERM_COLOR_IS_INDEXED(&cell.bg) &&
                             cell.bg.indexed.idx == wantBackground;
      if (!foregroundRight || !backgroundRight) {
        differences += describe(column, row, "colours differ from attribute " + hex(attribute));
      }
    }
  }
  if (terminal.cursorColumn() != cursorColumn || terminal.cursorRow() != cursorRow) {
    differences += "cursor at (" + std::to_string(terminal.cursorColumn()) + "," +
                   std::to_string(terminal.cursorRow()) + "), screen memory's at (" +
                   std::to_string(cursorColumn) + "," + std::to_string(cursorRow) + ")\n";
  }
  return differences;
}

namespace {
// The sink's lambdas capture nothing and write is static, so this is how they reach the terminal.
// Null while there is none.
FakeTerminal* current;
}

// A size of 0 stays in columns_ and rows_, so the sink can answer that it has no size, while the
// emulator still gets at least one cell.
FakeTerminal::FakeTerminal(int columns, int rows, std::string_view codeset, std::string_view type)
    : screen_(std::max(columns, 1), std::max(rows, 1)),
      codeset_(codeset),
      type_(type),
      columns_(columns),
      rows_(rows) {
  current = this;
  host::displaySink = {
      [] { return true; },
      [] { return current->type_; },
      [] { return current->codeset_; },
      [](std::uint16_t& width, std::uint16_t& height) {
        if (current->columns_ == 0 || current->rows_ == 0) return false;
        width = static_cast<std::uint16_t>(current->columns_);
        height = static_cast<std::uint16_t>(current->rows_);
        return true;
      },
      write,
      [] {
        // Returns before the exchange, so a resize or repaint asked for meanwhile stays in
        // requests_ until the terminal is back.
        if (current->away_) return std::uint8_t{host::kAway};
        // Hands over all pending requests as one set of bits and clears them, so each is told
        // once.
        return std::exchange(current->requests_, std::uint8_t{0});
      },
  };
}

void FakeTerminal::resize(int columns, int rows) {
  screen_.resize(columns, rows);
  columns_ = columns;
  rows_ = rows;
  requests_ |= host::kResize;
}

FakeTerminal::~FakeTerminal() {
  host::displaySink = kNoDisplay;
  current = nullptr;
}

// With cutAfter_ at 10, writes of 6 and 8 bytes go as 6, leaving 4, then as 4 with false returned
// and the cut lifted. If a write uses up the 10 exactly, it succeeds and leaves 0, and the next
// one fails with nothing sent.
bool FakeTerminal::write(const std::uint8_t* bytes, std::size_t count, bool ends) {
  ++current->writes_;
  if (ends) ++current->updates_;
  if (current->cutAfter_ == 0) {
    current->cutAfter_ = -1;
    return false;  // as a hung-up line: nothing more goes
  }
  bool whole = true;
  if (current->cutAfter_ > 0) {
    whole = count <= static_cast<std::size_t>(current->cutAfter_);
    count = std::min(count, static_cast<std::size_t>(current->cutAfter_));
    current->cutAfter_ = whole ? current->cutAfter_ - static_cast<long>(count) : -1;
  }
  current->sent_.append(reinterpret_cast<const char*>(bytes), count);
  current->screen_.feed(bytes, count);
  // Runs after a shortened write too, but not after one refused outright, which has already
  // returned.
  if (current->afterEachWrite_) current->afterEachWrite_();
  return whole;
}

}  // namespace zdtest
