// A line typed in the page's terminal: the page hands over its keys one at a
// time, and the line is edited here as the terminal build edits its own,
// echoed in the widget as a terminal echoes it. What was typed is the
// program's: it stays, on the screen and in the line, before the interrupt
// key's ^C too.
#include "host/web/typed_line.h"

#include <cstring>

#include "host/display_sink.h"
#include "host/hooks.h"
#include "host/line_editing.h"
#include "host/web/display_sink.h"
#include "host/web/events.h"
#include "host/web/page.h"

namespace host::web {

namespace {

// The widget's editing keys are a terminal's as stty sane sets them: DEL
// (its Backspace), ^U, ^W, ^D; it sends UTF-8.
constexpr EditingKeys kWidgetKeys = {0x7F, 0x15, 0x17, 0x04, true};
constexpr std::uint8_t kBell = 0x07;
constexpr std::uint8_t kControlToLetter = 0x40;  // ^A for 0x01
constexpr std::uint8_t kLineEnd[] = {'\r', '\n'};
// BS, a blank over the cell, BS: one cell taken back.
constexpr std::uint8_t kEraseCell[] = {'\b', ' ', '\b'};

// The line so far; each run is a fresh instance, each line starts empty.
TypedLine typed;

void show(const std::uint8_t* bytes, std::size_t count) {
  writeToTerminal(bytes, count);
}

// The byte just typed, as a terminal echoes it: a control as ^ and its
// letter, a UTF-8 character's bytes as they come.
void echoTyped() {
  std::uint8_t key = typed.bytes[typed.length - 1];
  if (characterAt(typed.bytes, typed.length - 1, typed.length, false).shown == Shown::control) {
    const std::uint8_t caret[] = {'^', static_cast<std::uint8_t>(key ^ kControlToLetter)};
    show(caret, sizeof caret);
  } else {
    show(&key, 1);
  }
}

// The cells of the characters taken back, from the line's end to where it was.
void eraseShown(std::uint16_t was) {
  for (std::size_t at = typed.length; at < was;) {
    Character gone = characterAt(typed.bytes, at, was, kWidgetKeys.utf8);
    for (int cell = 0; cell < gone.cells; ++cell) show(kEraseCell, sizeof kEraseCell);
    at += gone.length;
  }
}

// Gives the line to the caller; the next starts empty.
Outcome handOver(std::uint8_t* bytes, Failure failure) {
  std::memcpy(bytes, typed.bytes, typed.length);
  Outcome line = {typed.length, failure};
  typed = {};
  lineTaken();
  // The display's picture of the terminal misses what was echoed here.
  askDisplayFor(kRepaint);
  return line;
}

}  // namespace

Outcome readTypedLine(File, std::uint8_t* bytes, std::uint16_t count) {
  bool starts = true;
  for (;;) {
    int key = readKeyFromPage(starts);
    starts = false;
    resumeAfterPage();
    if (key < 0 || interruptKeyPending()) return handOver(bytes, Failure::interrupted);
    std::uint16_t was = typed.length;
    switch (editTyped(typed, static_cast<std::uint8_t>(key), kWidgetKeys, count)) {
      case Edit::typed:
        echoTyped();
        break;
      case Edit::erased:
        eraseShown(was);
        break;
      case Edit::full:
        show(&kBell, 1);  // as DOS's full line rings it
        break;
      case Edit::unchanged:
        break;
      case Edit::ended:
        show(kLineEnd, sizeof kLineEnd);
        return handOver(bytes, Failure::none);
      case Edit::sent:
      case Edit::endOfInput:
        return handOver(bytes, Failure::none);
    }
  }
}

}  // namespace host::web
