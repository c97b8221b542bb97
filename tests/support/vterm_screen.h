// A real terminal emulator (libvterm) to feed the presenter's bytes into, and
// the comparison of what it shows with screen memory, cell by cell.
#pragma once

#include <vterm.h>

#include <cstdint>
#include <string>

namespace zdtest {

class VtermScreen {
 public:
  VtermScreen(int columns, int rows);
  ~VtermScreen();
  VtermScreen(const VtermScreen&) = delete;
  VtermScreen& operator=(const VtermScreen&) = delete;

  void feed(const std::string& bytes);

  // The code point shown in a cell; an erased cell shows a blank.
  char32_t glyphAt(int column, int row) const;
  VTermScreenCell cellAt(int column, int row) const;
  int cursorColumn() const;
  int cursorRow() const;

  int linesPushedToScrollback() const { return scrollbackLines_; }
  int bells() const { return bells_; }
  // Terminal properties (title, modes, cursor shape ...) that the bytes set.
  int propertiesChanged() const { return propertiesChanged_; }

 private:
  static int onPushLine(int columns, const VTermScreenCell* cells, void* self);
  static int onBell(void* self);
  static int onProperty(VTermProp property, VTermValue* value, void* self);

  VTerm* vt_;
  VTermScreen* screen_;
  int scrollbackLines_ = 0;
  int bells_ = 0;
  int propertiesChanged_ = 0;
};

// Empty when the emulator shows exactly screen memory: every glyph, its
// colours (attribute 0x07 as the defaults) and the cursor; otherwise what differs.
std::string differencesFromScreenMemory(const VtermScreen& terminal, int cursorColumn,
                                        int cursorRow);

}  // namespace zdtest
