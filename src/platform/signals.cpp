#include "platform/signals.h"

#include <cerrno>

#include "platform/presenter.h"
#include "platform/terminal.h"

namespace platform::signals {

std::atomic<std::uint8_t> interruptKeyPending{0};
std::atomic<BreakHook> breakVector{nullptr};

namespace {

enum class Role : std::uint8_t { interrupt, ending, stop, resume, ignore };

struct Handled {
  int number;
  Role role;
  struct sigaction saved;
  bool replaced;
};

Handled handled[] = {
    {SIGINT, Role::interrupt, {}, false}, {SIGTERM, Role::ending, {}, false},
    {SIGHUP, Role::ending, {}, false},    {SIGQUIT, Role::ending, {}, false},
    {SIGTSTP, Role::stop, {}, false},     {SIGCONT, Role::resume, {}, false},
    {SIGPIPE, Role::ignore, {}, false},
};

sigset_t savedMask;

sigset_t terminalSignals() {
  sigset_t set;
  sigemptyset(&set);
  for (const Handled& h : handled) sigaddset(&set, h.number);
  return set;
}

void setDisposition(int number, void (*handler)(int), struct sigaction* old = nullptr) {
  struct sigaction action = {};
  action.sa_handler = handler;
  action.sa_mask = terminalSignals();
  // No SA_RESTART: a blocked open or read must come back with EINTR, so that
  // the interrupt key ends it and a resumed run repaints at once.
  sigaction(number, &action, old);
}

void unblockAndRaise(int number) {
  sigset_t only;
  sigemptyset(&only);
  sigaddset(&only, number);
  sigprocmask(SIG_UNBLOCK, &only, nullptr);
  raise(number);
}

void onInterrupt(int) {
  interruptKeyPending.store(1, std::memory_order_relaxed);
  if (BreakHook hook = breakVector.load(std::memory_order_relaxed)) hook();
}

void onEnding(int number) {
  terminal::giveBackFromSignal();
  setDisposition(number, SIG_DFL);
  unblockAndRaise(number);
}

void onStop(int number) {
  int savedErrno = errno;
  terminal::giveBackFromSignal();
  setDisposition(number, SIG_DFL);
  unblockAndRaise(number);  // the process stops here until SIGCONT
  setDisposition(number, onStop);
  errno = savedErrno;
}

void onResume(int) {
  int savedErrno = errno;
  terminal::takeFromSignal();
  presenter::requestRepaint();
  errno = savedErrno;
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
    case Role::ignore:
      break;
  }
  return SIG_IGN;
}

}  // namespace

void record() {
  // The dispositions are recorded by the very calls that replace them, in
  // install: one system call a signal rather than two.
  for (Handled& h : handled) h.replaced = false;
}

void install() {
  // A background run is never stopped for touching the terminal. The mask as
  // found is recorded by the same call, and the signals wait until every
  // handler is settled and the terminal is taken (release), so none reaches a
  // handler that is about to go again.
  sigset_t held = terminalSignals();
  sigaddset(&held, SIGTTOU);
  sigprocmask(SIG_BLOCK, &held, &savedMask);
  for (Handled& h : handled) {
    setDisposition(h.number, handlerFor(h.role), &h.saved);
    // What the program inherited as ignored (nohup, a background job) stays
    // so; putting SIG_IGN back drops a signal that came meanwhile.
    if (h.saved.sa_handler != SIG_DFL || (h.saved.sa_flags & SA_SIGINFO)) {
      sigaction(h.number, &h.saved, nullptr);
      continue;
    }
    h.replaced = true;
  }
}

void release() {
  sigset_t running = savedMask;
  sigaddset(&running, SIGTTOU);
  sigprocmask(SIG_SETMASK, &running, nullptr);
}

void hold() {
  sigset_t held = terminalSignals();
  sigprocmask(SIG_BLOCK, &held, nullptr);
}

void restore() {
  for (Handled& h : handled) {
    if (!h.replaced) continue;
    sigaction(h.number, &h.saved, nullptr);
    h.replaced = false;
  }
  // The interrupt key stays held to the end: once the hooks are back it has
  // no say, and a late Ctrl-C must not kill a run that ends with its own code.
  sigset_t ending = savedMask;
  sigaddset(&ending, SIGINT);
  sigprocmask(SIG_SETMASK, &ending, nullptr);
}

void releaseInterruptKey() {
  sigset_t key;
  sigemptyset(&key);
  sigaddset(&key, SIGINT);
  struct timespec now = {0, 0};
  while (sigtimedwait(&key, nullptr, &now) == SIGINT) {
  }
  sigprocmask(SIG_SETMASK, &savedMask, nullptr);
}

Shield::Shield() {
  sigset_t set = terminalSignals();
  sigprocmask(SIG_BLOCK, &set, &saved_);
}

Shield::~Shield() {
  sigprocmask(SIG_SETMASK, &saved_, nullptr);
}

}  // namespace platform::signals
