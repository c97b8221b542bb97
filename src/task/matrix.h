// The matrix task's store: the matrix, the counters every phase shares, the
// file and the check sites.
#pragma once

#include <cstdint>

#include "textio/services.h"
#include "textio/text.h"
#include "textio/text_file.h"

namespace task {

constexpr std::int16_t kStoreSize = 10;
constexpr std::int16_t kTaskSize = 5;
constexpr std::int16_t kElementWidth = 4;

// Code page 866: "Исходный массив" and "Результирующий массив".
constexpr auto kSourceHeading =
    textio::text("\x88\xE1\xE5\xAE\xA4\xAD\xEB\xA9 \xAC\xA0\xE1\xE1\xA8\xA2");
constexpr auto kResultHeading = textio::text(
    "\x90\xA5\xA7\xE3\xAB\xEC\xE2\xA8\xE0\xE3\xEE\xE9\xA8\xA9 \xAC\xA0\xE1\xE1\xA8\xA2");
constexpr auto kMatrixFileName = textio::text("null1.dat");

// Program-wide, zero at start; every loop counts in row and col.
extern textio::TextFile matrixFile;
extern std::int16_t matrix[kStoreSize * kStoreSize];
extern std::int16_t row;
extern std::int16_t col;
extern std::int16_t zeroRow;
extern std::int16_t zeroCol;
extern std::int16_t swapTemp;

// Rows and columns count from 1.
inline std::int16_t& element(std::int16_t r, std::int16_t c) {
  return matrix[(r - 1) * kStoreSize + (c - 1)];
}

// Every loop of the task: counter from 1 to 5, holding 5 afterwards.
template <typename Body>
void forEachIndex(std::int16_t& counter, Body body) {
  for (counter = 1;; ++counter) {
    body();
    if (counter == kTaskSize) return;
  }
}

// Where each check stands; a run-time error names it. Segment 0 is the task's main routine.
namespace site {
constexpr textio::Location kOpen = {0, 0x0010};
constexpr textio::Location kReadElement = {0, 0x0020};
constexpr textio::Location kSkipLine = {0, 0x0030};
constexpr textio::Location kClose = {0, 0x0040};
constexpr textio::Location kSourceHeading = {0, 0x0050};
constexpr textio::Location kSourceElement = {0, 0x0060};
constexpr textio::Location kSourceRowEnd = {0, 0x0070};
constexpr textio::Location kEmptyLine = {0, 0x0080};
constexpr textio::Location kResultHeading = {0, 0x0090};
constexpr textio::Location kResultElement = {0, 0x00A0};
constexpr textio::Location kResultRowEnd = {0, 0x00B0};
}  // namespace site

}  // namespace task
