#include "host/posix/asker.h"

#include <time.h>
#include <unistd.h>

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
#ifdef ZD_ASKER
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
  if (asker.made) timer_settime(asker.timer, 0, &every, nullptr);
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
    asker.made = timer_create(CLOCK_MONOTONIC, &event, &asker.timer) == 0;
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
