// The process as the system runs it: its start, its standard output and its
// end, in one table that a test replaces.
#pragma once

#include <cstddef>
#include <cstdint>

namespace host {

// As the program finds it: closed standard streams are reopened on the null
// device, so that no file of the program takes a standard number; the
// display is opened.
void start();

struct ProcessCalls {
  // To the standard output, whatever it is; whether all of it went.
  bool (*writeStandardOutput)(const std::uint8_t* bytes, std::size_t count);
  // The system's end never comes back.
  void (*exit)(std::uint8_t status);
};
extern ProcessCalls process;
extern const ProcessCalls kSystemProcess;

}  // namespace host
