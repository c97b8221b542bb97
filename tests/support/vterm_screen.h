// A real terminal emulator (libvterm) to feed the presenter's bytes into, and
// the comparison of what it shows with screen memory, cell by cell.
#pragma once

#include <vterm.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "host/display_sink.h"

namespace zdtest {

class VtermScreen {
 public:
  VtermScreen(int columns, int rows);
  ~VtermScreen();
  VtermScreen(const VtermScreen&) = delete;
  VtermScreen& operator=(const VtermScreen&) = delete;

  void feed(const std::string& bytes);
  void feed(const void* bytes, std::size_t count);
  // What another program wrote to the terminal: shown, not held against the
  // writer watched here.
  void feedFromElsewhere(const std::string& bytes);
  // The user resized the window.
  void resize(int columns, int rows);

  int columns() const { return columns_; }
  int rows() const { return rows_; }
  // The code point shown in a cell; an erased cell shows a blank.
  char32_t glyphAt(int column, int row) const;
  VTermScreenCell cellAt(int column, int row) const;
  // A row's glyphs in UTF-8, trailing blanks removed.
  std::string rowText(int row) const;
  int cursorColumn() const;
  int cursorRow() const;

  // The lines scrolled off the top in UTF-8, oldest first, trailing blanks removed.
  const std::vector<std::string>& scrollback() const { return scrollback_; }
  int linesPushedToScrollback() const { return static_cast<int>(scrollback_.size()); }
  int bells() const { return bells_; }
  // All that a user sees or hears: every cell's glyph, colours and rendition, the cursor,
  // the lines in the scrollback and the bells rung. Equal pictures before and
  // after some bytes mean the bytes had no effect.
  std::string picture() const;
  // Terminal properties (title, modes, cursor shape, size ...) that the bytes set.
  int propertiesChanged() const { return propertiesChanged_; }
  // Controls and sequences (CSI, OSC such as a palette change, DCS) that the
  // emulator did not know: a presenter that sends them sends garbage.
  int unrecognisedSequences() const { return unrecognised_; }
  // Empty when the bytes used the terminal soundly and left it as sane as a
  // fresh one: no property changed, no unknown sequence, no glyph put in the
  // last column with autowrap on (terminals differ in what follows), the pen
  // at its defaults, autowrap on; otherwise what is wrong.
  std::string settingsChanged() const;

 private:
  static int onPushLine(int columns, const VTermScreenCell* cells, void* self);
  static int onBell(void* self);
  static int onProperty(VTermProp property, VTermValue* value, void* self);
  static int onResize(int rows, int columns, void* self);
  static int onControl(unsigned char control, void* self);
  static int onCsi(const char* leader, const long arguments[], int count, const char* intermediates,
                   char command, void* self);
  static int onString(const char* command, std::size_t length, void* self);
  static int onWatchText(const char* bytes, std::size_t length, void* self);
  static int onWatchControl(unsigned char control, void* self);
  static int onWatchCsi(const char* leader, const long arguments[], int count,
                        const char* intermediates, char command, void* self);
  static int onWatchEscape(const char* bytes, std::size_t length, void* self);

  int columns_;
  int rows_;
  VTerm* vt_;
  VTermScreen* screen_;
  VTerm* watcher_;  // a parser only: follows autowrap and the column
  bool autowrap_ = true;
  int column_ = -1;  // -1: not known
  int deferredWraps_ = 0;
  // libvterm keeps nothing of a line scrolled off a screen of one row, where
  // a real terminal's scrollback takes it; the watcher counts them.
  int linesLostOnOneRow_ = 0;
  std::vector<std::string> scrollback_;
  int bells_ = 0;
  int propertiesChanged_ = 0;
  int unrecognised_ = 0;
};

// Empty when the emulator shows exactly screen memory: every glyph as one
// plain single-width character with no rendition but its colours (attribute
// 0x07 as the defaults, other attributes written, not erased) and the cursor;
// otherwise what differs.
std::string differencesFromScreenMemory(const VtermScreen& terminal, int cursorColumn,
                                        int cursorRow);

// The display's sink in a test: its writes go into a libvterm screen of a
// terminal of that kind (TERM) and character set.
class FakeTerminal {
 public:
  FakeTerminal(int columns, int rows, std::string_view codeset = "UTF-8",
               std::string_view type = "xterm-256color");
  ~FakeTerminal();  // no display again
  FakeTerminal(const FakeTerminal&) = delete;
  FakeTerminal& operator=(const FakeTerminal&) = delete;

  VtermScreen& screen() { return screen_; }
  // write calls and bytes the terminal got so far, and the updates they ended.
  int writes() const { return writes_; }
  int updates() const { return updates_; }
  const std::string& sent() const { return sent_; }
  // The window is resized, as a user drags it: the display says the new
  // size, and the next update is told.
  void resize(int columns, int rows);
  // Something else drew on the terminal: the next update is told.
  void requestRepaint() { requests_ |= host::kRepaint; }
  // Another job holds the terminal, as a run in the background finds it:
  // every update is told so, and what else was asked waits.
  void sendToBackground(bool away) { away_ = away; }
  // The next update reaches the terminal only up to its first count bytes,
  // as on a hung-up line.
  void cutNextUpdateAfter(std::size_t count) { cutAfter_ = static_cast<long>(count); }
  // Runs after each write has been fed to the emulator.
  void afterEachWrite(std::function<void()> check) { afterEachWrite_ = std::move(check); }

 private:
  static bool write(const std::uint8_t* bytes, std::size_t count, bool ends);

  VtermScreen screen_;
  std::string_view codeset_;
  std::string_view type_;
  int columns_;
  int rows_;
  std::uint8_t requests_ = 0;
  bool away_ = false;
  int writes_ = 0;
  int updates_ = 0;
  std::string sent_;
  std::function<void()> afterEachWrite_;
  long cutAfter_ = -1;  // -1: every write goes through
};

}  // namespace zdtest
