// What a test replaces of the host, and nothing a run uses. The file calls,
// the other seam, are the table in host.h.
#pragma once

#include <cstddef>
#include <cstdint>

#include "host/charset.h"

namespace host::testing {

// A display that stands in for the user's terminal: its writes go to write,
// and it has the given size and character set. A null write is no display at all.
struct FakeDisplay {
  bool (*write)(const std::uint8_t* bytes, std::size_t count);
  std::uint16_t columns;
  std::uint16_t rows;
  Charset charset = Charset::kUtf8;
};
constexpr FakeDisplay kNoDisplay = {nullptr, 0, 0};
// Null: the user's terminal again.
void useDisplay(const FakeDisplay* display);

// What the program writes to its standard output goes to write instead; null: the real one.
void useStandardOutput(void (*write)(const std::uint8_t* bytes, std::size_t count));
// The end of the process calls this instead (it may throw); null: the real end.
void useExit(void (*exit)(int status));

// What the interrupt key's press does while the hooks are in force.
void pressInterruptKey();
// After a stop that a test's exit came back from: the interrupt key, held to
// the end of a process, is let go again, with none pending.
void releaseInterruptKey();

}  // namespace host::testing
