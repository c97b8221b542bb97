#include "task/load.h"

#include "task/matrix.h"
#include "textio/reader.h"

namespace task {

void loadMatrix() {
  textio::assignFile(matrixFile, kMatrixFileName);
  textio::openForReading(matrixFile);
  textio::checkIo(site::kOpen);
  forEachIndex(row, [] {
    forEachIndex(col, [] {
      // Stored before the check: the low 16 bits, with no range check.
      element(row, col) = static_cast<std::int16_t>(textio::readInteger(matrixFile));
      textio::finishStatement(matrixFile);
      textio::checkIo(site::kReadElement);
    });
    textio::skipLine(matrixFile);
    textio::checkIo(site::kSkipLine);
  });
  textio::closeFile(matrixFile);
  textio::checkIo(site::kClose);
}

}  // namespace task
