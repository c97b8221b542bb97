// The matrix read from null1.dat, row by row.
#pragma once

namespace task {

void loadMatrix();

}  // namespace task
