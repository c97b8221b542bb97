// Each row's rightmost zero exchanged with the row's element on the diagonal.
#pragma once

namespace task {

void exchangeZerosWithDiagonal();

}  // namespace task
