// The task: the screen cleared, the matrix loaded and shown, the zeros moved
// onto the diagonal, the result shown, the end.
#pragma once

#include "textio/services.h"
#include "textio/text.h"

namespace task {

// The display's three check sites.
struct DisplaySites {
  textio::Location heading;
  textio::Location element;
  textio::Location rowEnd;
};

[[noreturn]] void runTask();
void showMatrix(textio::Text heading, const DisplaySites& sites);

}  // namespace task
