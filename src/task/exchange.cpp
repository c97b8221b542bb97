#include "task/exchange.h"

#include "task/matrix.h"

namespace task {

void exchangeZerosWithDiagonal() {
  forEachIndex(row, [] {
    forEachIndex(col, [] {
      if (element(row, col) == 0) {
        zeroRow = row;
        zeroCol = col;
      }
    });
    // The remembered position belongs to this row only if its scan met a
    // zero; otherwise it is an earlier row's cell, or (0, 0) outside the
    // store, and a row without a zero is left as it is.
    if (zeroRow != row) return;
    swapTemp = element(zeroRow, zeroCol);
    element(zeroRow, zeroCol) = element(row, row);
    element(row, row) = swapTemp;
  });
}

}  // namespace task
