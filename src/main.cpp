#include "options.h"
#include "pc/machine.h"
#include "task/driver.h"
#include "textio/console.h"
#include "textio/services.h"

namespace {
constexpr int kAnswered = 0;
// As other command-line tools report output they could not write.
constexpr int kAnswerLost = 1;
}  // namespace

int main(int argc, char** argv) {
  // Before anything of the machine is taken: an answer must leave the
  // screen and the terminal's settings as they were.
  switch (zerodiag::answerOption(argc, argv)) {
    case zerodiag::Answer::answered:
      return kAnswered;
    case zerodiag::Answer::failed:
      return kAnswerLost;
    case zerodiag::Answer::none:
      break;
  }
  pc::startMachine();
  textio::startIoServices();
  textio::startConsole();
  task::runTask();
}
