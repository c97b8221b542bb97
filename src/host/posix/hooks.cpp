// The POSIX host's hooks: a handler for every signal that would end or stop
// the process, so that the terminal is given back as it was found on every
// way out. The dispositions are replaced once in a process and never put
// back: once the hooks are out, the handlers act as the dispositions they
// replaced (the default: give back, then end or stop by the same signal),
// which costs no system call for each, and the process ends soon after.
#include "host/posix/hooks.h"

#include <signal.h>
#include <sys/select.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <iterator>

#include "host/display_sink.h"
#include "host/hooks.h"
#include "host/posix/asker.h"
#include "host/posix/terminal.h"
#include "host/posix/terminal_settings.h"

namespace host {

namespace posix {

namespace {

enum class Role : std::uint8_t { interrupt, ending, fault, stop, resume, resize, alarm, ignore };

struct Handled {
  int number;
  Role role;
};

// Every signal whose default action ends the process is `ending`, the
// real-time ones too (handledSignals); those not in POSIX where the system
// has them.
constexpr Handled kHandled[] = {
    {SIGINT, Role::interrupt}, {SIGTSTP, Role::stop},    {SIGTTIN, Role::stop},
    {SIGCONT, Role::resume},   {SIGWINCH, Role::resize}, {SIGPIPE, Role::ignore},
    {SIGTERM, Role::ending},   {SIGHUP, Role::ending},   {SIGQUIT, Role::ending},
    {SIGUSR1, Role::ending},   {SIGUSR2, Role::ending},  {SIGALRM, Role::alarm},
    {SIGVTALRM, Role::ending}, {SIGPROF, Role::ending},  {SIGXCPU, Role::ending},
    {SIGXFSZ, Role::ending},   {SIGSYS, Role::ending},   {SIGSEGV, Role::fault},
    {SIGBUS, Role::fault},     {SIGFPE, Role::fault},    {SIGILL, Role::fault},
    {SIGTRAP, Role::ending},   {SIGABRT, Role::ending},
#ifdef SIGIO
    {SIGIO, Role::ending},
#elif defined(SIGPOLL)
    {SIGPOLL, Role::ending},
#endif
#ifdef SIGPWR
    {SIGPWR, Role::ending},
#endif
#ifdef SIGSTKFLT
    {SIGSTKFLT, Role::ending},
#endif
#ifdef SIGEMT
    {SIGEMT, Role::ending},
#endif
#ifdef SIGLOST
    {SIGLOST, Role::ending},
#endif
};

// FreeBSD has 62 real-time signals, Linux 32 or fewer.
constexpr int kMostRealTime = 64;
constexpr int kMostHandled = static_cast<int>(std::size(kHandled)) + kMostRealTime;

struct Hooks {
  void (*onBreak)();
  bool replacedOnce;
  // Each row's signal, in the table's order, then the real-time signals.
  int count;
  Handled rows[kMostHandled];
  sigset_t handled;  // every signal replaced, each held off while another's handler runs
  sigset_t maskAsFound;
  sigset_t beforeKeys;  // the mask while a typed line is edited, but for the wait
  // Shared with the handlers.
  volatile sig_atomic_t inForce;
  volatile sig_atomic_t interruptKey;
  volatile sig_atomic_t stopsNoted;  // a stop that comes is the editor's to make
  volatile sig_atomic_t askedStop;
  // The signal whose disposition is being replaced, and whether it came
  // meanwhile: it is acted on once it is known whether it was ignored.
  volatile sig_atomic_t replacing;
  volatile sig_atomic_t cameWhileReplaced;
};

Hooks hooks;

void addRow(int number, Role role) {
  if (hooks.count == kMostHandled) return;
  hooks.rows[hooks.count++] = {number, role};
}

// The rows' signals as a set. On Linux a sigset_t is the kernel's words of
// bits, signal n at bit n - 1, with glibc and musl alike: set there as data,
// rather than by a call a signal (the budget of instructions a run).
void collectHandledSet() {
#ifdef __linux__
  using Word = unsigned long;
  constexpr int kBits = sizeof(Word) * 8;
  Word words[sizeof(sigset_t) / sizeof(Word)] = {};
  for (int row = 0; row < hooks.count; ++row) {
    int bit = hooks.rows[row].number - 1;
    words[bit / kBits] |= Word{1} << (bit % kBits);
  }
  static_assert(sizeof words == sizeof(sigset_t));
  std::memcpy(&hooks.handled, words, sizeof words);
#else
  sigemptyset(&hooks.handled);
  for (int row = 0; row < hooks.count; ++row) sigaddset(&hooks.handled, hooks.rows[row].number);
#endif
}

// Once for the process: these never change. Two names of one number (some
// systems' SIGLOST is their SIGPWR) make two rows of the same handler, which
// is harmless: a disposition found is never put back.
void listHandledSignals() {
  hooks.count = 0;
  for (const Handled& row : kHandled) addRow(row.number, row.role);
#ifdef SIGRTMIN
  for (int number = SIGRTMIN; number <= SIGRTMAX; ++number) addRow(number, Role::ending);
#endif
  collectHandledSet();
}

// A signal that comes while its own disposition is replaced may have been
// ignored as found: it waits, and is raised again once it is known not to
// have been.
bool waitsForItsDisposition(int number) {
  if (hooks.replacing != number) return false;
  hooks.cameWhileReplaced = 1;
  return true;
}

void setDisposition(int number, void (*handler)(int)) {
  struct sigaction action = {};
  action.sa_handler = handler;
  action.sa_mask = hooks.handled;
  sigaction(number, &action, nullptr);
}

void unblockAndRaise(int number) {
  sigset_t only;
  sigemptyset(&only);
  sigaddset(&only, number);
  sigprocmask(SIG_UNBLOCK, &only, nullptr);
  raise(number);
}

void onInterrupt(int number) {
  if (waitsForItsDisposition(number)) return;
  hooks.interruptKey = 1;
  if (hooks.inForce && hooks.onBreak) hooks.onBreak();
}

// Ends the process by that very signal, so that a fault still dumps core.
// The quit key throws away what was typed, as the terminal does without NOFLSH.
// A fault acts at once, as the faulting instruction would come again.
void onFault(int number) {
  if (number == SIGQUIT) dropTypeAhead();
  giveSettingsBackFromSignal();
  setDisposition(number, SIG_DFL);
  unblockAndRaise(number);
}

void onEnding(int number) {
  if (!waitsForItsDisposition(number)) onFault(number);
}

void onStop(int number);

// What was typed and never read is thrown away, as the terminal does without
// NOFLSH: the shell must not take it as a command.
void stopBy(int number) {
  dropTypeAhead();
  giveSettingsBackFromSignal();
  setDisposition(number, SIG_DFL);
  unblockAndRaise(number);  // the process stops here until SIGCONT
  setDisposition(number, onStop);
}

// While the editor of a typed line waits for a key, the stop is its to make,
// once it has taken in the keys typed before the stop key.
void onStop(int number) {
  if (waitsForItsDisposition(number)) return;
  if (hooks.stopsNoted) {
    hooks.askedStop = number;
    return;
  }
  int savedErrno = errno;
  stopBy(number);
  errno = savedErrno;
}

// Resumed in the background (bg), the run touches neither the settings nor
// the screen; the first update that finds it in the foreground does both.
// The size is asked again either way: a resize while it was stopped, or in
// the background, signalled the shell, not the run.
void onResume(int number) {
  if (waitsForItsDisposition(number)) return;
  int savedErrno = errno;
  if (hooks.inForce && inForeground()) {
    takeSettings();
    askDisplayFor(kRepaint | kResize);
    if (!settingsAwaited()) stopAsking();
  }
  errno = savedErrno;
}

// The asker's signal only ends a wait; any other SIGALRM ends the run.
void onAlarm(int number, siginfo_t* info, void*) {
  if (!fromTheAsker(info)) onEnding(number);
}

// The terminal changed its size: the next update, or a call that waits,
// draws screen memory anew in what fits.
void onResize(int number) {
  if (waitsForItsDisposition(number)) return;
  if (hooks.inForce) askDisplayFor(kResize);
}

void (*handlerFor(Role role))(int) {
  switch (role) {
    case Role::interrupt:
      return onInterrupt;
    case Role::ending:
      return onEnding;
    case Role::fault:
      return onFault;
    case Role::stop:
      return onStop;
    case Role::resume:
      return onResume;
    case Role::resize:
      return onResize;
    case Role::alarm:
    case Role::ignore:
      break;
  }
  return SIG_IGN;
}

void replaceDispositions() {
  struct sigaction action = {};
  // Each handler holds off the others, so no two touch the terminal at once.
  // No SA_RESTART: a blocked open or read comes back with EINTR, so that the
  // interrupt key ends it and a resumed run repaints at once.
  action.sa_mask = hooks.handled;
  for (int row = 0; row < hooks.count; ++row) {
    const Handled& handled = hooks.rows[row];
    struct sigaction found;
    action.sa_flags = 0;
    action.sa_handler = handlerFor(handled.role);
    if (handled.role == Role::alarm) {
      action.sa_flags = SA_SIGINFO;
      action.sa_sigaction = onAlarm;
    }
    hooks.cameWhileReplaced = 0;
    hooks.replacing = handled.number;
    sigaction(handled.number, &action, &found);
    // What the program inherited as ignored (nohup, a background job of a
    // script) stays so.
    bool wasDefault = found.sa_handler == SIG_DFL && !(found.sa_flags & SA_SIGINFO);
    if (handled.role != Role::ignore && !wasDefault) sigaction(handled.number, &found, nullptr);
    hooks.replacing = 0;
    if (hooks.cameWhileReplaced && wasDefault) raise(handled.number);
  }
}

}  // namespace

const sigset_t& handledSignals() {
  return hooks.handled;
}

bool handlersInForce() {
  return hooks.inForce != 0;
}

bool stopForOutputIsDefault() {
  struct sigaction found;
  return !sigismember(&hooks.maskAsFound, SIGTTOU) && sigaction(SIGTTOU, nullptr, &found) == 0 &&
         found.sa_handler == SIG_DFL && !(found.sa_flags & SA_SIGINFO);
}

void holdSignalsForKeys() {
  sigset_t held = hooks.handled;
  // A read from the background must stop the run, as SIGTTIN does; held, it
  // would fail instead.
  sigdelset(&held, SIGTTIN);
  sigprocmask(SIG_BLOCK, &held, &hooks.beforeKeys);
}

void letSignalsIn(bool stopsNoted) {
  hooks.stopsNoted = stopsNoted ? 1 : 0;
  sigprocmask(SIG_SETMASK, &hooks.beforeKeys, nullptr);
  hooks.stopsNoted = 0;
}

bool waitForKey(int fd) {
  fd_set readable;
  FD_ZERO(&readable);
  FD_SET(fd, &readable);
  hooks.stopsNoted = 1;
  int ready = pselect(fd + 1, &readable, nullptr, nullptr, nullptr, &hooks.beforeKeys);
  hooks.stopsNoted = 0;
  return ready > 0;
}

int takeAskedStop() {
  int number = hooks.askedStop;
  hooks.askedStop = 0;
  return number;
}

void stopNow(int number) {
  sigset_t editing;
  sigprocmask(SIG_BLOCK, nullptr, &editing);
  stopBy(number);
  sigprocmask(SIG_SETMASK, &editing, nullptr);
}

}  // namespace posix

using posix::hooks;

void installHandlers(void (*onBreak)()) {
  hooks.onBreak = onBreak;
  hooks.interruptKey = 0;
  // A background run is never stopped for touching the terminal. The other
  // signals are not held off while the handlers go in: one that comes while
  // its own disposition is replaced waits till it is known (hooks'
  // replacing), and the settings are marked taken before they are set. One
  // call fewer for the budget of system calls a run.
  sigset_t held;
  sigemptyset(&held);
  sigaddset(&held, SIGTTOU);
  sigprocmask(SIG_BLOCK, &held, &hooks.maskAsFound);
  if (!hooks.replacedOnce) {
    posix::listHandledSignals();
    posix::replaceDispositions();
    hooks.replacedOnce = true;
  }
  hooks.inForce = 1;
  posix::wantSettings(true);
  posix::takeSettings();
  if (posix::settingsAwaited()) posix::askOften();  // started in the background
}

void restoreHandlers() {
  hooks.inForce = 0;
  posix::stopAsking();
  posix::wantSettings(false);
  posix::giveSettingsBack();
  // The interrupt key stays held to the end: once the hooks are back it has
  // no say, and a late Ctrl-C must not kill a run that ends with its own code.
  // SIGTTOU stays held too, for the message to a background job's terminal.
  sigset_t ending = hooks.maskAsFound;
  sigaddset(&ending, SIGINT);
  sigaddset(&ending, SIGTTOU);
  sigprocmask(SIG_SETMASK, &ending, nullptr);
}

bool interruptKeyPending() {
  return hooks.interruptKey != 0;
}

bool takeInterruptKey() {
  bool came = hooks.interruptKey != 0;
  hooks.interruptKey = 0;
  return came;
}

}  // namespace host
