#include "pc/machine.h"
#include "task/matrix.h"
#include "textio/console.h"
#include "textio/services.h"

int main() {
  pc::startMachine();
  textio::startIoServices();
  textio::startConsole();
  task::runTask();
}
