// A line typed on the terminal for the program to read. Where the program
// holds the terminal, the keys come one by one and the line is edited here,
// as DOS edits a line typed at its console, not by the terminal's own line
// editing: what was typed is the program's, so it stays, on the screen and in
// the line, across a stop, a resize or a repaint, and before the interrupt
// key's ^C; and the terminal holds no typed keys that a stop could hand to
// the shell. Elsewhere the terminal edits the line and echoes it.
#include "host/posix/typed_line.h"

#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "host/display_sink.h"
#include "host/hooks.h"
#include "host/posix/terminal.h"
#include "host/posix/terminal_settings.h"
#include "host/posix/write_all.h"

namespace host::posix {

namespace {

constexpr std::uint8_t kBell = 0x07;
constexpr std::uint8_t kLineFeed = 0x0A;
constexpr std::uint8_t kCarriageReturn = 0x0D;
constexpr std::uint8_t kDelete = 0x7F;
constexpr std::uint8_t kFirstPrintable = 0x20;
constexpr std::uint8_t kControlToLetter = 0x40;  // ^A for 0x01
constexpr std::uint8_t kContinuationMask = 0xC0;
constexpr std::uint8_t kContinuation = 0x80;  // of a UTF-8 character's later bytes
// DOS's longest typed line.
constexpr std::size_t kMostTyped = 255;

// The line typed so far, kept across the calls that a signal ends: the
// display repaints after each, and the line is shown again after it.
struct TypedLine {
  std::uint8_t bytes[kMostTyped];
  std::size_t length;
  bool shown;  // the terminal shows it after the display's cursor
};

TypedLine typed;

void show(const char* bytes, std::size_t count) {
  writeAll(terminalFd(), reinterpret_cast<const std::uint8_t*>(bytes), count, OnSignal::goesOn);
}

bool isControl(std::uint8_t key) {
  return key < kFirstPrintable || key == kDelete;
}

// A control character shows as ^ and its letter, as the terminal echoes it.
void echo(std::uint8_t key) {
  char shown[2] = {'^', static_cast<char>(key ^ kControlToLetter)};
  if (isControl(key)) {
    show(shown, sizeof shown);
  } else {
    shown[0] = static_cast<char>(key);
    show(shown, 1);
  }
}

// Takes back the last character, all its UTF-8 bytes, and the cells it took.
void eraseLast() {
  std::size_t at = typed.length;
  while (at > 0 && (typed.bytes[at - 1] & kContinuationMask) == kContinuation) --at;
  if (at > 0) --at;
  if (at == typed.length) return;
  int cells = isControl(typed.bytes[at]) ? 2 : 1;
  typed.length = at;
  for (int cell = 0; cell < cells; ++cell) show("\b \b", 3);
}

bool isBlank(std::uint8_t key) {
  return key == ' ' || key == '\t';
}

void eraseWord() {
  while (typed.length > 0 && isBlank(typed.bytes[typed.length - 1])) eraseLast();
  while (typed.length > 0 && !isBlank(typed.bytes[typed.length - 1])) eraseLast();
}

bool is(std::uint8_t key, cc_t special) {
  return special != _POSIX_VDISABLE && key == special;
}

// Gives the line to the caller and starts the next one.
Typed handOver(std::uint8_t* bytes, int error) {
  auto length = static_cast<std::uint32_t>(typed.length);
  std::memcpy(bytes, typed.bytes, typed.length);
  typed.length = 0;
  typed.shown = true;
  keysOneByOne(false);
  // The display's picture of the terminal misses what was echoed here.
  askDisplayFor(kRepaint);
  return {length, error, true};
}

}  // namespace

bool editedHere(int fd) {
  struct stat file;
  struct stat display;
  return settingsTaken() && fstat(fd, &file) == 0 && fstat(terminalFd(), &display) == 0 &&
         S_ISCHR(file.st_mode) && file.st_rdev == display.st_rdev;
}

Typed editLine(int fd, std::uint8_t* bytes, std::uint16_t count) {
  const struct termios& found = settingsAsFound();
  // Room for the line end.
  std::size_t most = std::min<std::size_t>(count - 1u, kMostTyped);
  if (!typed.shown) {
    for (std::size_t i = 0; i < typed.length; ++i) echo(typed.bytes[i]);
    typed.shown = true;
  }
  keysOneByOne(true);
  for (;;) {
    std::uint8_t key;
    ssize_t got = ::read(fd, &key, 1);
    if (got < 0) {
      int error = errno;
      if (error != EINTR) {
        typed.length = 0;
        keysOneByOne(false);
        return {0, error, false};
      }
      if (interruptKeyPending()) return handOver(bytes, EINTR);
      // A stop, a resize, a repaint: the display draws itself anew, then
      // the line is shown again and goes on.
      typed.shown = false;
      askDisplayFor(kRepaint);
      return {0, EINTR, false};
    }
    if (got == 0) return handOver(bytes, 0);  // the terminal hung up
    if (key == kLineFeed || key == kCarriageReturn) {
      typed.bytes[typed.length++] = kLineFeed;  // as the terminal ends a line
      return handOver(bytes, 0);
    }
    // At the start of a line the end of the input; after text, the text.
    if (is(key, found.c_cc[VEOF])) return handOver(bytes, 0);
    if (is(key, found.c_cc[VERASE])) {
      eraseLast();
    } else if (is(key, found.c_cc[VKILL])) {
      while (typed.length > 0) eraseLast();
#ifdef VWERASE
    } else if (is(key, found.c_cc[VWERASE]) && (found.c_lflag & IEXTEN)) {
      eraseWord();
#endif
    } else if (typed.length < most) {
      typed.bytes[typed.length++] = key;
      echo(key);
    } else {
      show(reinterpret_cast<const char*>(&kBell), 1);  // full, as DOS's line is
    }
  }
}

}  // namespace host::posix
