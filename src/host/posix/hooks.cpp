// The host's part of the program's hooks: the signal handlers, and the
// terminal's settings while they are in force. Everything replaced is
// recorded first, and its inverse applied on every way out.
#include <fcntl.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>

#include "host/display.h"
#include "host/host.h"
#include "host/posix/signals.h"
#include "host/posix/terminal.h"
#include "host/testing.h"

namespace host {

namespace posix {

namespace {

enum class Role : std::uint8_t { interrupt, ending, stop, resume, resize, ignore };

struct Handled {
  int number;
  Role role;
};

// Every signal whose default action ends the process gets Role::ending, the
// real-time ones too (roleOf).
constexpr Handled kHandled[] = {
    {SIGINT, Role::interrupt}, {SIGTSTP, Role::stop},   {SIGCONT, Role::resume},
    {SIGWINCH, Role::resize},  {SIGPIPE, Role::ignore}, {SIGTERM, Role::ending},
    {SIGHUP, Role::ending},    {SIGQUIT, Role::ending}, {SIGUSR1, Role::ending},
    {SIGUSR2, Role::ending},   {SIGALRM, Role::ending}, {SIGVTALRM, Role::ending},
    {SIGPROF, Role::ending},   {SIGXCPU, Role::ending}, {SIGXFSZ, Role::ending},
    {SIGSYS, Role::ending},    {SIGSEGV, Role::ending}, {SIGBUS, Role::ending},
    {SIGFPE, Role::ending},    {SIGILL, Role::ending},  {SIGTRAP, Role::ending},
    {SIGABRT, Role::ending},
#ifdef SIGPWR
    {SIGPWR, Role::ending},
#endif
#ifdef SIGSTKFLT
    {SIGSTKFLT, Role::ending},
#endif
};

struct Hooks {
  void (*onBreak)();
  // The dispositions are replaced once in a process; putting the hooks back
  // makes the handlers act as the dispositions they replaced (`out`), which
  // costs no system call for each of them, and the process ends soon after.
  bool replacedOnce;
  sigset_t handled;  // every signal replaced, each held off while another's handler runs
  struct sigaction recorded[NSIG];
  sigset_t maskAsFound;
  struct termios settingsAsFound;
  // Shared with the handlers.
  volatile sig_atomic_t out;
  volatile sig_atomic_t settingsWanted;
  volatile sig_atomic_t settingsTaken;
  volatile sig_atomic_t updating;
};

Hooks hooks;

sigset_t handledSignals() {
  sigset_t set;
  sigemptyset(&set);
  for (const Handled& handled : kHandled) sigaddset(&set, handled.number);
  for (int number = SIGRTMIN; number <= SIGRTMAX; ++number) sigaddset(&set, number);
  return set;
}

// Once for the process: these never change.
void recordHandledSignals() {
  if (!hooks.replacedOnce) hooks.handled = handledSignals();
}

// glibc's tcsetattr reads the settings back after it sets them, to see
// whether a pseudo-terminal ignored part; the program sets only what it read
// itself, so the plain ioctl does (two system calls a run fewer). Linux's
// struct termios is the head of glibc's.
int setSettings(int fd, const struct termios& settings) {
#ifdef TCSETS
  return ioctl(fd, TCSETS, &settings);
#else
  return tcsetattr(fd, TCSANOW, &settings);
#endif
}

// Async-signal-safe, as all that the handlers call.
void takeSettings() {
  int fd = terminalFd();
  if (!hooks.settingsWanted || hooks.settingsTaken || !inForeground()) return;
  struct termios settings;
  if (tcgetattr(fd, &settings) != 0) return;
  hooks.settingsAsFound = settings;
  settings.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHOCTL);
  // The interrupt key must not throw away what was drawn; the keyboard buffer
  // is emptied on purpose when a break is acted on.
  settings.c_lflag |= NOFLSH;
  // The presenter's CR and LF mean just that, whatever the output flags say.
  settings.c_oflag &= ~static_cast<tcflag_t>(OPOST);
  if (setSettings(fd, settings) == 0) hooks.settingsTaken = 1;
}

void giveSettingsBack() {
  if (!hooks.settingsTaken) return;
  // SIGTTOU is blocked while the program runs, so this never stops the process.
  setSettings(terminalFd(), hooks.settingsAsFound);
  hooks.settingsTaken = 0;
}

void giveSettingsBackFromSignal() {
  int fd = terminalFd();
  if (hooks.updating && fd >= 0) {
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

void setDisposition(int number, void (*handler)(int)) {
  struct sigaction action = {};
  action.sa_handler = handler;
  sigaction(number, &action, nullptr);
}

void unblockAndRaise(int number) {
  sigset_t only;
  sigemptyset(&only);
  sigaddset(&only, number);
  sigprocmask(SIG_UNBLOCK, &only, nullptr);
  raise(number);
}

void onInterrupt(int) {
  interruptKeyCame = 1;
  if (!hooks.out && hooks.onBreak) hooks.onBreak();
}

// Ends the process by that very signal, so that a fault still dumps core.
void onEnding(int number) {
  giveSettingsBackFromSignal();
  setDisposition(number, SIG_DFL);
  unblockAndRaise(number);
}

void onStop(int number) {
  int savedErrno = errno;
  giveSettingsBackFromSignal();
  setDisposition(number, SIG_DFL);
  unblockAndRaise(number);  // the process stops here until SIGCONT
  setDisposition(number, onStop);
  errno = savedErrno;
}

// Resumed in the background (bg), the run touches neither the settings nor
// the screen; the first update that finds it in the foreground does both.
void onResume(int) {
  int savedErrno = errno;
  if (!hooks.out && inForeground()) {
    takeSettings();
    requestRepaint();
  }
  errno = savedErrno;
}

// The terminal changed its size: the next update, or a call that waits,
// draws screen memory anew in what fits.
void onResize(int) {
  if (!hooks.out) requestResize();
}

void (*handlerFor(Role role))(int) {
  switch (role) {
    case Role::interrupt:
      return onInterrupt;
    case Role::ending:
      return onEnding;
    case Role::stop:
      return onStop;
    case Role::resume:
      return onResume;
    case Role::resize:
      return onResize;
    case Role::ignore:
      break;
  }
  return SIG_IGN;
}

void replace(int number, Role role, struct sigaction& action) {
  action.sa_handler = handlerFor(role);
  sigaction(number, &action, &hooks.recorded[number]);
  // What the program inherited as ignored (nohup, a background job of a
  // script) stays so.
  const struct sigaction& found = hooks.recorded[number];
  if (role != Role::ignore && (found.sa_handler != SIG_DFL || (found.sa_flags & SA_SIGINFO))) {
    sigaction(number, &found, nullptr);
  }
}

void replaceDispositions() {
  struct sigaction action = {};
  // Each handler holds off the others, so no two touch the terminal at once.
  // No SA_RESTART: a blocked open or read comes back with EINTR, so that the
  // interrupt key ends it and a resumed run repaints at once.
  action.sa_mask = hooks.handled;
  for (const Handled& handled : kHandled) replace(handled.number, handled.role, action);
  for (int number = SIGRTMIN; number <= SIGRTMAX; ++number) replace(number, Role::ending, action);
}

}  // namespace

volatile sig_atomic_t interruptKeyCame;

void markUpdate(bool underWay) {
  hooks.updating = underWay ? 1 : 0;
}

void echoWhileTyping(bool typing) {
  if (!hooks.settingsTaken) return;
  struct termios settings;
  if (tcgetattr(terminalFd(), &settings) != 0) return;
  // As the terminal was found, for the typing; then as the program runs.
  // ECHOCTL stays off: the interrupt key's "^C" is the program's to draw.
  tcflag_t echo = hooks.settingsAsFound.c_lflag & (ECHO | ECHOE | ECHOK | ECHONL);
  tcflag_t post = hooks.settingsAsFound.c_oflag & OPOST;
  settings.c_lflag = typing ? settings.c_lflag | echo : settings.c_lflag & ~(ECHO | ECHOCTL);
  settings.c_oflag = typing ? settings.c_oflag | post : settings.c_oflag & ~OPOST;
  setSettings(terminalFd(), settings);
}

}  // namespace posix

using posix::hooks;

void installHandlers(void (*onBreak)()) {
  hooks.onBreak = onBreak;
  posix::interruptKeyCame = 0;
  // A background run is never stopped for touching the terminal. The signals
  // wait until every handler is settled and the terminal taken, so that none
  // reaches a handler that is about to go again.
  posix::recordHandledSignals();
  sigset_t held = hooks.handled;
  sigaddset(&held, SIGTTOU);
  sigprocmask(SIG_BLOCK, &held, &hooks.maskAsFound);
  if (!hooks.replacedOnce) {
    posix::replaceDispositions();
    hooks.replacedOnce = true;
  }
  hooks.out = 0;
  hooks.settingsWanted = 1;
  posix::takeSettings();
  sigset_t running = hooks.maskAsFound;
  sigaddset(&running, SIGTTOU);
  sigprocmask(SIG_SETMASK, &running, nullptr);
}

void restoreHandlers() {
  hooks.out = 1;
  hooks.settingsWanted = 0;
  posix::giveSettingsBack();
  // The interrupt key stays held to the end: once the hooks are back it has
  // no say, and a late Ctrl-C must not kill a run that ends with its own code.
  // SIGTTOU stays held too, for the message to a background job's terminal.
  sigset_t ending = hooks.maskAsFound;
  sigaddset(&ending, SIGINT);
  sigaddset(&ending, SIGTTOU);
  sigprocmask(SIG_SETMASK, &ending, nullptr);
}

bool takeInterruptKey() {
  bool came = posix::interruptKeyCame != 0;
  posix::interruptKeyCame = 0;
  return came;
}

// A running job that fg brings to the foreground gets no SIGCONT: it finds
// out here, at its next update.
bool takeDisplayBack() {
  if (!hooks.settingsWanted || hooks.settingsTaken || !posix::inForeground()) return false;
  // With the handlers held off, none sees the settings half taken.
  sigset_t held = hooks.handled;
  sigset_t running;
  sigprocmask(SIG_BLOCK, &held, &running);
  posix::takeSettings();
  sigprocmask(SIG_SETMASK, &running, nullptr);
  return hooks.settingsTaken != 0;
}

void testing::pressInterruptKey() {
  // Once the hooks are out the key is held, and reaches no handler.
  if (!hooks.out) posix::onInterrupt(SIGINT);
}

void testing::releaseInterruptKey() {
  sigset_t key;
  sigemptyset(&key);
  sigaddset(&key, SIGINT);
  struct timespec now = {0, 0};
  while (sigtimedwait(&key, nullptr, &now) == SIGINT) {
  }
  sigprocmask(SIG_SETMASK, &hooks.maskAsFound, nullptr);
}

}  // namespace host
