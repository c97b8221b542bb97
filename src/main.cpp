#include "options.h"
#include "pc/machine.h"
#include "task/driver.h"
#include "textio/console.h"
#include "textio/services.h"

int main(int argc, char** argv) {
  // Before anything of the machine is taken: an answer must leave the
  // screen and the terminal's settings as they were.
  if (zerodiag::answerOption(argc, argv)) return 0;
  pc::startMachine();
  textio::startIoServices();
  textio::startConsole();
  task::runTask();
}
