// The POSIX host's signal handlers, as the process has them installed.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "program_fixture.h"

namespace {

class PosixSignals : public zdtest::ProgramTest {};

// The signals whose handler does something of its own: each holds the others off.
constexpr int kHandled[] = {SIGINT, SIGTSTP, SIGCONT, SIGWINCH, SIGTERM, SIGHUP, SIGQUIT, SIGXCPU};

bool othersHeldOff() {
  for (int handler : kHandled) {
    struct sigaction action;
    sigaction(handler, nullptr, &action);
    for (int other : kHandled) {
      if (other != handler && !sigismember(&action.sa_mask, other)) return false;
    }
  }
  return true;
}

// Each handler holds off the others from the start, and still after a stop
// and its continue: the stop's handler, put back after the stop, too. In a
// process of its own, which stops.
TEST_F(PosixSignals, EveryHandlerHoldsTheOthersOffAfterAStopToo) {
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    startProgram();
    bool before = othersHeldOff();
    raise(SIGTSTP);  // a group with no shell to stop for goes on at once
    bool after = othersHeldOff();
    _exit(!before ? 1 : !after ? 2 : 0);
  }
  int status = 0;
  while (waitpid(child, &status, WUNTRACED) == child && WIFSTOPPED(status)) kill(child, SIGCONT);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0)
      << (WEXITSTATUS(status) == 1 ? "from the start" : "after the stop");
}

}  // namespace
