#include "host/seams.h"

#include "host/host.h"

namespace host {

namespace {

struct Seams {
  void (*standardOutput)(const std::uint8_t* bytes, std::size_t count);
  void (*exit)(int status);
  const testing::FakeDisplay* display;
};

Seams seams;

}  // namespace

// The seam of host.h: the host's own calls until a test replaces one.
FileCalls files = kSystemFiles;

bool toTestStandardOutput(const std::uint8_t* bytes, std::size_t count) {
  if (!seams.standardOutput) return false;
  seams.standardOutput(bytes, count);
  return true;
}

// Comes back when no exit is set or when the test's own returns, so the caller must be ready to go
// on.
void testExit(std::uint8_t status) {
  if (seams.exit) seams.exit(status);
}

const testing::FakeDisplay* testDisplay() {
  return seams.display;
}

bool testDisplaySize(const testing::FakeDisplay& display, std::uint16_t& columns,
                     std::uint16_t& rows) {
  // On false, columns and rows keep what the caller had in them.
  if (display.write == nullptr || display.columns == 0 || display.rows == 0) return false;
  columns = display.columns;
  rows = display.rows;
  return true;
}

bool writeTestDisplay(const testing::FakeDisplay& display, const std::uint8_t* bytes,
                      std::size_t count) {
  return display.write && display.write(bytes, count);
}

const Glyph* testDisplayGlyphs(const testing::FakeDisplay& display) {
  return glyphsFor(display.charset).data();
}

void testing::useStandardOutput(void (*write)(const std::uint8_t* bytes, std::size_t count)) {
  seams.standardOutput = write;
}

void testing::useExit(void (*exit)(int status)) {
  seams.exit = exit;
}

void testing::useDisplay(const FakeDisplay* display) {
  // Only the pointer is kept: the display must outlive its use here.
  seams.display = display;
}

}  // namespace host
