/*
 * Holds the one copy of the state the task's phases share.
 */
#include "task/matrix.h"

namespace task {

textio::TextFile matrixFile;
std::int16_t matrix[kStoreSize * kStoreSize];
std::int16_t row;
std::int16_t col;
std::int16_t zeroRow;
std::int16_t zeroCol;
std::int16_t swapTemp;

}  // namespace task
