#include "vterm_screen.h"

#include "platform/glyphs.h"
#include "platform/screen.h"

namespace zdtest {

namespace {

// The PC's colour order as the ECMA-48 (and so libvterm palette) index.
constexpr int kEcmaColour[8] = {0, 4, 2, 6, 1, 5, 3, 7};

std::string describe(int column, int row, const std::string& what) {
  return "cell (" + std::to_string(column) + "," + std::to_string(row) + "): " + what + "\n";
}

}  // namespace

VtermScreen::VtermScreen(int columns, int rows) : vt_(vterm_new(rows, columns)) {
  vterm_set_utf8(vt_, 1);
  screen_ = vterm_obtain_screen(vt_);
  static const VTermScreenCallbacks callbacks = {
      nullptr, nullptr, nullptr, onProperty, onBell, nullptr, onPushLine, nullptr};
  vterm_screen_set_callbacks(screen_, &callbacks, this);
  vterm_screen_reset(screen_, 1);
  propertiesChanged_ = 0;  // the reset sets the initial properties
}

VtermScreen::~VtermScreen() { vterm_free(vt_); }

void VtermScreen::feed(const std::string& bytes) {
  vterm_input_write(vt_, bytes.data(), bytes.size());
  vterm_screen_flush_damage(screen_);
}

VTermScreenCell VtermScreen::cellAt(int column, int row) const {
  VTermScreenCell cell;
  vterm_screen_get_cell(screen_, VTermPos{row, column}, &cell);
  return cell;
}

char32_t VtermScreen::glyphAt(int column, int row) const {
  VTermScreenCell cell = cellAt(column, row);
  return cell.chars[0] == 0 ? U' ' : static_cast<char32_t>(cell.chars[0]);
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

int VtermScreen::onPushLine(int, const VTermScreenCell*, void* self) {
  ++static_cast<VtermScreen*>(self)->scrollbackLines_;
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

std::string differencesFromScreenMemory(const VtermScreen& terminal, int cursorColumn,
                                        int cursorRow) {
  std::string differences;
  for (int row = 0; row < platform::screen.rows; ++row) {
    for (int column = 0; column < platform::screen.columns; ++column) {
      const platform::Cell& expected = platform::screen.at(column, row);
      char32_t glyph = platform::kCodePoints[expected.character];
      if (terminal.glyphAt(column, row) != glyph) {
        differences += describe(column, row,
                                "glyph U+" + std::to_string(terminal.glyphAt(column, row)) +
                                    ", screen memory byte " + std::to_string(expected.character));
      }
      VTermScreenCell cell = terminal.cellAt(column, row);
      int attribute = expected.attribute & 0x7F;
      bool defaults = VTERM_COLOR_IS_DEFAULT_FG(&cell.fg) && VTERM_COLOR_IS_DEFAULT_BG(&cell.bg);
      if (attribute == 0x07) {
        if (!defaults) differences += describe(column, row, "colours are not the defaults");
        continue;
      }
      int foreground = attribute & 0x0F;
      int wantForeground = kEcmaColour[foreground & 7] + (foreground & 8);
      int wantBackground = kEcmaColour[(attribute >> 4) & 7];
      bool foregroundRight = !VTERM_COLOR_IS_DEFAULT_FG(&cell.fg) &&
                             VTERM_COLOR_IS_INDEXED(&cell.fg) &&
                             cell.fg.indexed.idx == wantForeground;
      bool backgroundRight = !VTERM_COLOR_IS_DEFAULT_BG(&cell.bg) &&
                             VTERM_COLOR_IS_INDEXED(&cell.bg) &&
                             cell.bg.indexed.idx == wantBackground;
      if (!foregroundRight || !backgroundRight) {
        differences += describe(column, row, "colours differ from attribute " +
                                                 std::to_string(attribute));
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

}  // namespace zdtest
