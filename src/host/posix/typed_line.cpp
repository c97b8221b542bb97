// A line typed on the terminal for the program to read. Where the program
// holds the terminal, the keys come one by one and the line is edited here by
// the shared rules (host/line_editing.h), as DOS edits a line typed at its
// console, not by the terminal's own line editing: what was typed is the
// program's, so it stays in the line across a stop, a resize or a repaint,
// and before the interrupt key's ^C; and the terminal holds no typed keys
// that a stop could hand to the shell. Nothing is drawn here: each return
// hands the caller the line so far, which pc/ draws into screen memory, so
// that the display's picture of the terminal stays exact and a typed line
// costs its own bytes. Elsewhere the terminal edits the line and echoes it.
#include "host/posix/typed_line.h"

#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "host/hooks.h"
#include "host/line_editing.h"
#include "host/posix/hooks.h"
#include "host/posix/locale.h"
#include "host/posix/system_errors.h"
#include "host/posix/terminal.h"
#include "host/posix/terminal_settings.h"
#include "host/posix/write_all.h"

namespace host::posix {

namespace {

constexpr std::uint8_t kBell = 0x07;
constexpr std::uint8_t kLineFeed = 0x0A;
// A line the terminal's own line editing finished, or a first part of it.
constexpr std::size_t kFinishedRoom = 256;

// What nextKey found.
constexpr int kNoneWaits = -1;
constexpr int kHungUp = -2;
constexpr int kReadFailed = -3;

struct Editor {
  TypedLine line;
  bool changed;           // since the caller last had the line
  bool comesBack;         // the caller calls again: a stop asked waits for that call
  bool requestsHandedOn;  // the display's requests went to the caller since the last wait
  // What the terminal's line editing had finished before the keys came one
  // by one (a line typed ahead, an end of file at a line's start), still to
  // be edited here as typed; the end-of-file key for a line it ended.
  std::uint8_t finished[kFinishedRoom + 1];
  std::uint16_t finishedAt;
  std::uint16_t finishedEnd;
};

Editor editor;

// The signals wait while keys are edited, and come between two keys.
struct SignalsHeld {
  SignalsHeld() { holdSignalsForKeys(); }
  // A stop asked while the line ended among keys still waiting is made now,
  // as its handler makes it; one asked while the line is shown, at the call
  // that comes back.
  ~SignalsHeld() {
    letSignalsIn(editor.comesBack);
    if (editor.comesBack) return;
    if (int stop = takeAskedStop()) raise(stop);
  }
  SignalsHeld(const SignalsHeld&) = delete;
  SignalsHeld& operator=(const SignalsHeld&) = delete;
};

EditingKeys editingKeys() {
  const struct termios& found = settingsAsFound();
  auto key = [](cc_t special) { return special == _POSIX_VDISABLE ? kNoKey : int{special}; };
  EditingKeys keys = {key(found.c_cc[VERASE]), key(found.c_cc[VKILL]), kNoKey,
                      key(found.c_cc[VEOF]), localeIsUtf8()};
#ifdef VWERASE
  if (found.c_lflag & IEXTEN) keys.wordErase = key(found.c_cc[VWERASE]);
#endif
  return keys;
}

// The keys waiting to be read: their count where the system says it,
// otherwise whether there are any.
std::size_t keysWaiting(int fd) {
#ifdef FIONREAD
  int count = 0;
  if (ioctl(fd, FIONREAD, &count) == 0) return count > 0 ? static_cast<std::size_t>(count) : 0;
#endif
  struct pollfd waiting = {fd, POLLIN, 0};
  return poll(&waiting, 1, 0) == 1 ? 1 : 0;
}

// Until the keys come one by one, the terminal edits them itself: a line it
// has finished is taken as it stands, and one it ended with the end-of-file
// key gets that key back, so that nothing typed ahead is lost or changed.
bool takeFinishedLine(int fd, const EditingKeys& keys) {
  struct pollfd finished = {fd, POLLIN, 0};
  if (poll(&finished, 1, 0) != 1) return false;
  ssize_t got = ::read(fd, editor.finished, kFinishedRoom);
  if (got < 0) return false;
  auto end = static_cast<std::size_t>(got);
  bool cutShort = end == kFinishedRoom;  // the rest of the line is the next read's
  if (!cutShort && (end == 0 || editor.finished[end - 1] != kLineFeed) &&
      keys.endOfFile != kNoKey) {
    editor.finished[end++] = static_cast<std::uint8_t>(keys.endOfFile);
  }
  editor.finishedAt = 0;
  editor.finishedEnd = static_cast<std::uint16_t>(end);
  return end > 0;
}

int nextKey(int fd, const EditingKeys& keys, std::size_t& waiting) {
  if (editor.finishedAt < editor.finishedEnd) return editor.finished[editor.finishedAt++];
  if (!keysComeOneByOne()) {
    if (takeFinishedLine(fd, keys)) return editor.finished[editor.finishedAt++];
    keysOneByOne();
  }
  if (waiting == 0) waiting = keysWaiting(fd);
  if (waiting == 0) return kNoneWaits;
  std::uint8_t key;
  ssize_t got = ::read(fd, &key, 1);
  if (got == 1) {
    --waiting;
    return key;
  }
  waiting = 0;
  if (got == 0) return kHungUp;
  return errno == EINTR ? kNoneWaits : kReadFailed;
}

Outcome handOver(std::uint8_t* bytes, Failure failure) {
  std::uint32_t length = editor.line.length;
  std::memcpy(bytes, editor.line.bytes, length);
  editor.line.length = 0;
  editor.changed = false;
  return {length, failure};
}

// The line still being typed, for the caller to show.
Outcome soFar(std::uint8_t* bytes) {
  std::memcpy(bytes, editor.line.bytes, editor.line.length);
  editor.changed = false;
  editor.comesBack = true;
  return {editor.line.length, Failure::again};
}

void ringBell() {
  // BEL moves nothing on the screen: the display's picture stays exact.
  if (settingsTaken()) writeAll(terminalFd(), &kBell, 1, OnSignal::goesOn);
}

}  // namespace

bool editedHere(int fd) {
  struct stat file;
  struct stat terminal;
  return settingsTaken() && fstat(fd, &file) == 0 && fstat(terminalFd(), &terminal) == 0 &&
         S_ISCHR(file.st_mode) && file.st_rdev == terminal.st_rdev;
}

Outcome editLine(int fd, std::uint8_t* bytes, std::uint16_t count) {
  const EditingKeys keys = editingKeys();
  std::size_t room = std::min<std::size_t>(count, kMostTyped);
  editor.comesBack = false;
  SignalsHeld held;
  std::size_t waiting = 0;
  for (;;) {
    int key = nextKey(fd, keys, waiting);
    if (key == kNoneWaits) {
      // Every key typed before them taken in, the line is shown as it
      // changed, and what the signals asked is done; then the wait.
      if (interruptKeyPending()) return handOver(bytes, Failure::interrupted);
      if (editor.changed) return soFar(bytes);
      if (int stop = takeAskedStop()) {
        stopNow(stop);
        return soFar(bytes);  // continued: the screen drawn anew, or not in the background
      }
      if (!editor.requestsHandedOn && displayAsked()) {
        editor.requestsHandedOn = true;
        return soFar(bytes);
      }
      if (!waitForKey(fd) && errno != EINTR) {
        return {0, failureFor(errno, Transfer::reading)};
      }
      editor.requestsHandedOn = false;
      continue;
    }
    if (key == kHungUp) return handOver(bytes, Failure::none);
    if (key == kReadFailed) return {0, failureFor(errno, Transfer::reading)};
    switch (editTyped(editor.line, static_cast<std::uint8_t>(key), keys, room)) {
      case Edit::typed:
      case Edit::erased:
        editor.changed = true;
        break;
      case Edit::unchanged:
        break;
      case Edit::full:
        ringBell();
        break;
      case Edit::ended:
      case Edit::sent:
      case Edit::endOfInput:
        return handOver(bytes, Failure::none);
    }
  }
}

std::uint32_t lineSoFar(std::uint8_t* bytes, std::uint16_t count) {
  std::uint32_t length = std::min<std::uint32_t>(editor.line.length, count);
  std::memcpy(bytes, editor.line.bytes, length);
  return length;
}

}  // namespace host::posix
