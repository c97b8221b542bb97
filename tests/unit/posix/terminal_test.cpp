// The user's terminal on a POSIX host: its size as the terminal says it.
#include <gtest/gtest.h>

#include "host/display_sink.h"
#include "pseudo_terminal.h"

namespace {

TEST(PosixTerminal, TheSizeIsWhatTheTerminalSays) {
  struct Case {
    const char* name;
    int columns;
    int rows;
    bool known;
  };
  const Case cases[] = {
      {"100 x 30", 100, 30, true},
      {"0 x 0: unknown", 0, 0, false},
      {"one row", 80, 1, true},
  };
  for (const Case& row : cases) {
    zdtest::PseudoTerminal terminal(row.columns, row.rows);
    std::uint16_t columns = 0;
    std::uint16_t rows = 0;
    EXPECT_EQ(host::displaySink.size(columns, rows), row.known) << row.name;
    if (row.known) {
      EXPECT_EQ(columns, row.columns) << row.name;
      EXPECT_EQ(rows, row.rows) << row.name;
    }
  }
}

}  // namespace
