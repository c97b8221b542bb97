// The CPU cost of the program's inner parts, without the system calls:
// reading numbers through a 128-byte buffer, formatting an integer, and
// drawing the worked example's two displays (console, screen memory and the
// presenter's terminal update, with the terminal's writes only counted).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <string>

#include "host/display_sink.h"
#include "pc/video.h"
#include "task/driver.h"
#include "task/exchange.h"
#include "task/load.h"
#include "task/matrix.h"
#include "textio/console.h"
#include "textio/reader.h"
#include "textio/services.h"
#include "textio/text_file.h"
#include "textio/writer.h"

namespace {

const std::string kWorkedExample =
    "5 0 3 0 7\r\n0 8 1 2 4\r\n1 2 0 4 5\r\n9 0 -12 6 0\r\n100 0 2 3 -45\r\n";

// A device that refills the buffer from memory, 128 bytes at a time as the disk does.
std::string source;
std::size_t sourceAt;

std::uint16_t memoryRead(textio::TextFile& file) {
  std::size_t count = std::min<std::size_t>(file.bufferSize, source.size() - sourceAt);
  std::memcpy(file.buffer, source.data() + sourceAt, count);
  sourceAt += count;
  file.bufferPos = 0;
  file.bufferEnd = static_cast<std::uint16_t>(count);
  return 0;
}

textio::TextFile memoryFile;

void openMemoryFile(const std::string& bytes) {
  source = bytes;
  sourceAt = 0;
  textio::assignFile(memoryFile, textio::text("memory"));
  memoryFile.mode = textio::modeInput;
  memoryFile.inOutOp = memoryRead;
  textio::ioStatus = 0;
}

void rewind() {
  sourceAt = 0;
  memoryFile.bufferPos = 0;
  memoryFile.bufferEnd = 0;
}

// The load's order of reads: 5 x (5 numbers, then the rest of the line).
std::int32_t loadOnce() {
  std::int32_t sum = 0;
  for (int row = 0; row < 5; ++row) {
    for (int col = 0; col < 5; ++col) sum += textio::readInteger(memoryFile);
    textio::skipLine(memoryFile);
  }
  return sum;
}

// The load over and over on the same bytes, as bytes per second.
void loadRepeatedly(benchmark::State& state, const std::string& bytes) {
  openMemoryFile(bytes);
  for (auto _ : state) {
    rewind();
    benchmark::DoNotOptimize(loadOnce());
  }
  if (textio::ioStatus != 0) state.SkipWithError("the reader failed");
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * source.size()));
}

void BM_ReadWorkedExample(benchmark::State& state) {
  loadRepeatedly(state, kWorkedExample);
}
BENCHMARK(BM_ReadWorkedExample);

// The growing cost: blanks before the numbers, skipped a buffer at a time.
void BM_ReadAfterBlanks(benchmark::State& state) {
  loadRepeatedly(state,
                 std::string(static_cast<std::size_t>(state.range(0)), ' ') + kWorkedExample);
}
BENCHMARK(BM_ReadAfterBlanks)->Arg(1 << 20);

// The other growing cost: the rest of row 1's line, searched for its CR, in
// bytes that neither separate nor end a line or the text.
void BM_ReadAfterLongLine(benchmark::State& state) {
  std::string rest(static_cast<std::size_t>(state.range(0)), '\0');
  for (std::size_t i = 0; i < rest.size(); ++i) rest[i] = static_cast<char>(0x21 + i % 0xDF);
  std::size_t firstLineEnd = kWorkedExample.find('\r');
  loadRepeatedly(state, kWorkedExample.substr(0, firstLineEnd) + " " + rest +
                            kWorkedExample.substr(firstLineEnd));
}
BENCHMARK(BM_ReadAfterLongLine)->Arg(1 << 20);

void BM_FormatInteger(benchmark::State& state) {
  static const std::int32_t kValues[] = {0, 7, -12, 100, -45, 32767, -32768, INT_MAX, INT_MIN};
  for (auto _ : state) {
    for (std::int32_t value : kValues) {
      textio::NumberText text = textio::formatInteger(value);
      benchmark::DoNotOptimize(text);
    }
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * std::size(kValues)));
}
BENCHMARK(BM_FormatInteger);

std::size_t bytesToTerminal;
std::size_t writesToTerminal;

bool countingWrite(const std::uint8_t*, std::size_t count, bool) {
  bytesToTerminal += count;
  ++writesToTerminal;
  return true;
}

// An 80 x 25 UTF-8 terminal that takes every update, and counts it.
const host::DisplaySink kCounting = {
    [] { return true; },
    [] { return std::string_view("xterm"); },
    [] { return std::string_view("UTF-8"); },
    [](std::uint16_t& columns, std::uint16_t& rows) {
      columns = 80;
      rows = 25;
      return true;
    },
    countingWrite,
    [] { return std::uint8_t{0}; },
};

// The whole screen side of a run: clear, both displays, 64 terminal updates.
void BM_DrawWorkedExample(benchmark::State& state) {
  static const std::int16_t kSource[5][5] = {
      {5, 0, 3, 0, 7}, {0, 8, 1, 2, 4}, {1, 2, 0, 4, 5}, {9, 0, -12, 6, 0}, {100, 0, 2, 3, -45}};
  host::displaySink = kCounting;
  pc::video::start({pc::video::kColourText80, 80, 25, true, 0x07});
  textio::ioStatus = 0;
  textio::startConsole();
  const task::DisplaySites sourceSites = {task::site::kSourceHeading, task::site::kSourceElement,
                                          task::site::kSourceRowEnd};
  const task::DisplaySites resultSites = {task::site::kResultHeading, task::site::kResultElement,
                                          task::site::kResultRowEnd};
  bytesToTerminal = 0;
  writesToTerminal = 0;
  for (auto _ : state) {
    for (std::int16_t r = 1; r <= 5; ++r) {
      for (std::int16_t c = 1; c <= 5; ++c) task::element(r, c) = kSource[r - 1][c - 1];
    }
    textio::clearScreen();
    task::showMatrix(task::kSourceHeading, sourceSites);
    textio::writeLineEnd(textio::standardOutput);
    task::exchangeZerosWithDiagonal();
    task::showMatrix(task::kResultHeading, resultSites);
  }
  host::displaySink = host::kSystemDisplaySink;
  if (textio::ioStatus != 0) state.SkipWithError("a statement failed");
  auto perRun = [&](std::size_t total) {
    return benchmark::Counter(static_cast<double>(total) / static_cast<double>(state.iterations()));
  };
  state.counters["terminal_bytes"] = perRun(bytesToTerminal);
  state.counters["terminal_writes"] = perRun(writesToTerminal);
}
BENCHMARK(BM_DrawWorkedExample);

}  // namespace
