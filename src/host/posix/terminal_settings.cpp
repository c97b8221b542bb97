#include "host/posix/terminal_settings.h"

#include <fcntl.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <csignal>

#include "host/posix/terminal.h"

namespace host::posix {

namespace {

// Echoing control characters as ^X is not POSIX; where it exists it is off
// with the echo.
#ifdef ECHOCTL
constexpr tcflag_t kEchoControls = ECHOCTL;
#else
constexpr tcflag_t kEchoControls = 0;
#endif

struct Settings {
  struct termios asFound;
  // Shared with the handlers.
  volatile sig_atomic_t wanted;
  volatile sig_atomic_t taken;
  volatile sig_atomic_t oneByOne;  // the keys, from the first typed line on
};

Settings settings;

// glibc's tcsetattr reads the settings back after it sets them, to see
// whether a pseudo-terminal ignored part; the program sets only what it read
// itself, so the plain ioctl does, which the budget of system calls counts.
// That is sound only where libc's struct termios is the kernel's: Linux on
// x86-64 and AArch64, with glibc or musl. tcsetattr elsewhere.
int setSettings(int fd, const struct termios& wanted) {
#if defined(__linux__) && (defined(__x86_64__) || defined(__aarch64__)) && defined(TCSETS)
  return ioctl(fd, TCSETS, &wanted);
#else
  return tcsetattr(fd, TCSANOW, &wanted);
#endif
}

// The settings as the program runs with them, from those found.
struct termios running() {
  struct termios wanted = settings.asFound;
  wanted.c_lflag &= ~static_cast<tcflag_t>(ECHO | kEchoControls);
  // The interrupt key must not throw away what was drawn; the keyboard buffer
  // is emptied on purpose when a break is acted on.
  wanted.c_lflag |= NOFLSH;
  // The display's CR and LF mean just that, whatever the output flags say.
  wanted.c_oflag &= ~static_cast<tcflag_t>(OPOST);
  if (settings.oneByOne) {
    wanted.c_lflag &= ~static_cast<tcflag_t>(ICANON);
    wanted.c_cc[VMIN] = 1;
    wanted.c_cc[VTIME] = 0;
  }
  return wanted;
}

}  // namespace

void wantSettings(bool wanted) {
  settings.wanted = wanted ? 1 : 0;
  if (wanted) settings.oneByOne = 0;  // a run starts with the terminal's line editing
}

bool takeSettings() {
  int fd = terminalFd();
  if (!settings.wanted || settings.taken || !inForeground()) return false;
  if (tcgetattr(fd, &settings.asFound) != 0) return false;
  // Taken before they are set: a handler that comes in between gives back
  // the settings as found, which changes nothing yet, rather than leave the
  // ones set here behind. The handlers are not held off for this.
  settings.taken = 1;
  if (setSettings(fd, running()) != 0) {
    settings.taken = 0;
    return false;
  }
  return true;
}

void giveSettingsBack() {
  if (!settings.taken) return;
  // SIGTTOU is blocked while the program runs, so this never stops the process.
  setSettings(terminalFd(), settings.asFound);
  settings.taken = 0;
}

bool settingsTaken() {
  return settings.taken != 0;
}

const struct termios& settingsAsFound() {
  return settings.asFound;
}

void dropTypeAhead() {
  if (settings.taken) tcflush(terminalFd(), TCIFLUSH);
}

void keysOneByOne() {
  if (settings.oneByOne) return;
  settings.oneByOne = 1;
  if (settings.taken) setSettings(terminalFd(), running());
}

bool keysComeOneByOne() {
  return settings.oneByOne != 0;
}

bool stopsOutputFromTheBackground() {
  struct termios now;
  return tcgetattr(terminalFd(), &now) == 0 && (now.c_lflag & TOSTOP);
}

bool settingsAwaited() {
  return settings.wanted && !settings.taken;
}

void giveSettingsBackFromSignal() {
  int fd = terminalFd();
  if (updateUnderWay() && fd >= 0) {
    // CAN ends a sequence cut off in the middle; then SGR 0 (default colours)
    // and DECAWM on (autowrap), as the terminal was before the update.
    static const char kSane[] = "\x18\x1b[0m\x1b[?7h";
    // Not waiting for a terminal that holds its output (Ctrl-S): the signal
    // must take effect now, not after a Ctrl-Q.
    int flags = fcntl(fd, F_GETFL);
    if (flags >= 0) fcntl(fd, F_SETFL, flags | O_NONBLOCK);
    ssize_t ignored = ::write(fd, kSane, sizeof kSane - 1);
    static_cast<void>(ignored);
    if (flags >= 0) fcntl(fd, F_SETFL, flags);
  }
  giveSettingsBack();
}

void echoWhileTyping(bool typing) {
  if (!settings.taken) return;
  struct termios now;
  if (tcgetattr(terminalFd(), &now) != 0) return;
  // As the terminal was found, for the typing; then as the program runs.
  // Echoed controls stay off: the interrupt key's "^C" is the program's to draw.
  tcflag_t echo = settings.asFound.c_lflag & (ECHO | ECHOE | ECHOK | ECHONL);
  tcflag_t post = settings.asFound.c_oflag & OPOST;
  now.c_lflag = typing ? now.c_lflag | echo : now.c_lflag & ~(ECHO | kEchoControls);
  now.c_oflag = typing ? now.c_oflag | post : now.c_oflag & ~OPOST;
  setSettings(terminalFd(), now);
}

}  // namespace host::posix
