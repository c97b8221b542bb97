#include "host/posix/asker.h"

#include <time.h>
#include <unistd.h>

// On 64-bit Linux the kernel's timer by its own calls, whose structures are
// the C library's there: the library's timer_create brings its threads in,
// for timers that notify by a thread, and all that a thread needs, which a
// run would map and fault in without ever using (the budgets of page faults
// and memory a run). The POSIX calls elsewhere.
#if defined(__linux__) && defined(__LP64__) && (defined(_GNU_SOURCE) || defined(_DEFAULT_SOURCE))
#include <sys/syscall.h>
#if defined(SYS_timer_create) && defined(SYS_timer_settime)
#define ZD_KERNEL_TIMER 1
#endif
#endif

namespace host::posix {

namespace {

// The asker's signal is SIGALRM, marked as the timer's, so that a run
// blocked in an open or a read takes the terminal and draws its screen at
// once. Without POSIX timers (macOS) such a run learns of it at its next
// update.
#if defined(_POSIX_TIMERS) && _POSIX_TIMERS > 0
#define ZD_ASKER 1
constexpr long kAskEveryNanoseconds = 100'000'000;
constexpr int kAskerMark = 0x7a64;
#endif

struct Asker {
#ifdef ZD_KERNEL_TIMER
  int timer;  // the kernel's number for it
  bool made;
#elif defined(ZD_ASKER)
  timer_t timer;
  bool made;
#endif
};

Asker asker;

void ask(bool often) {
#ifdef ZD_ASKER
  struct itimerspec every = {};
  every.it_value.tv_nsec = often ? kAskEveryNanoseconds : 0;
  every.it_interval = every.it_value;
#if defined(ZD_KERNEL_TIMER) && defined(SYS_timer_settime)
  if (asker.made) syscall(SYS_timer_settime, asker.timer, 0, &every, nullptr);
#else
  if (asker.made) timer_settime(asker.timer, 0, &every, nullptr);
#endif
#else
  static_cast<void>(often);
#endif
}

}  // namespace

void askOften() {
#ifdef ZD_ASKER
  if (!asker.made) {
    struct sigevent event = {};
    event.sigev_notify = SIGEV_SIGNAL;
    event.sigev_signo = SIGALRM;
    event.sigev_value.sival_int = kAskerMark;
#if defined(ZD_KERNEL_TIMER) && defined(SYS_timer_create)
    asker.made = syscall(SYS_timer_create, CLOCK_MONOTONIC, &event, &asker.timer) == 0;
#else
    asker.made = timer_create(CLOCK_MONOTONIC, &event, &asker.timer) == 0;
#endif
  }
#endif
  ask(true);
}

void stopAsking() {
  ask(false);
}

bool fromTheAsker(const siginfo_t* info) {
#ifdef ZD_ASKER
  return info->si_code == SI_TIMER && info->si_value.sival_int == kAskerMark;
#else
  static_cast<void>(info);
  return false;
#endif
}

}  // namespace host::posix
