#include "platform/process.h"
#include "task/matrix.h"
#include "textio/console.h"
#include "textio/status.h"

int main() {
  platform::boot();
  textio::startIoServices();
  textio::startConsole();
  task::runTask();
}
