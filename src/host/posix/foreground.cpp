#include "host/posix/foreground.h"

#include <signal.h>
#include <unistd.h>

#include "host/posix/asker.h"
#include "host/posix/hooks.h"
#include "host/posix/terminal.h"
#include "host/posix/terminal_settings.h"

namespace host::posix {

namespace {

// With `stty tostop` the terminal stops a background job that writes to it,
// by SIGTTOU; the display's writes would go through all the same, as the run
// holds SIGTTOU, so it stops by it itself, the whole job as the terminal
// stops it. Not where SIGTTOU was ignored or held when the run started:
// there the terminal would let the output through, and the run draws nothing.
bool outputStopsTheRun() {
  return stopsOutputFromTheBackground() && stopForOutputIsDefault();
}

}  // namespace

bool inTheBackground() {
  if (settingsTaken()) return false;
  pid_t group = tcgetpgrp(terminalFd());
  // No group to ask of a terminal that is not the controlling one (a test's).
  return group >= 0 && group != getpgrp();
}

namespace {

// Where the terminal stands for a run without its settings. Out of line, so
// that a run holding them finds that out in a test at each update: the
// budget of instructions a statement write.
[[gnu::noinline]] Hold holdWithoutSettings() {
  if (inTheBackground()) return outputStopsTheRun() ? Hold::stopsAtWrite : Hold::elsewhere;
  if (!settingsAwaited()) return Hold::held;
  // With the handlers held off, none sees the settings half taken.
  sigset_t running;
  sigprocmask(SIG_BLOCK, &handledSignals(), &running);
  bool taken = takeSettings();
  sigprocmask(SIG_SETMASK, &running, nullptr);
  if (!taken) return Hold::held;
  stopAsking();
  return Hold::takenBack;
}

}  // namespace

Hold holdTerminal() {
  return settingsTaken() ? Hold::held : holdWithoutSettings();
}

void askForTheForeground() {
  if (handlersInForce() && settingsAwaited()) askOften();
}

// Out of line, so that the display's write keeps none of its room: the
// budget of instructions a statement write.
[[gnu::noinline]] void stopForOutput() {
  if (!outputStopsTheRun()) return;
  sigset_t only;
  sigemptyset(&only);
  sigaddset(&only, SIGTTOU);
  sigset_t running;
  kill(0, SIGTTOU);
  sigprocmask(SIG_UNBLOCK, &only, &running);  // the process stops here until SIGCONT
  sigprocmask(SIG_SETMASK, &running, nullptr);
}

}  // namespace host::posix
