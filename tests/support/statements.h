// What the task's write statements do to the console, for tests that drive
// the console as the task does.
#pragma once

#include <string_view>

namespace zdtest {

// One write statement on standardOutput: its bytes through the file's
// buffer, then the statement's end, which hands them to the console.
void writeStatement(std::string_view bytes);

}  // namespace zdtest
