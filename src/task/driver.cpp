/*
 * Runs the whole task once and prints the matrix before and after the exchange. The phases share
 * one global matrix, so the source display has to come before the exchange overwrites it.
 */
#include "task/driver.h"

#include "task/exchange.h"
#include "task/load.h"
#include "task/matrix.h"
#include "textio/console.h"
#include "textio/writer.h"

namespace task {

namespace {
constexpr DisplaySites kSourceSites = {site::kSourceHeading, site::kSourceElement,
                                       site::kSourceRowEnd};
constexpr DisplaySites kResultSites = {site::kResultHeading, site::kResultElement,
                                       site::kResultRowEnd};
}  // namespace

// Clobbers the shared row and col. The two callers pass different sites, so a run-time error tells
// which display failed.
void showMatrix(textio::Text heading, const DisplaySites& sites) {
  using textio::standardOutput;
  textio::writeText(standardOutput, heading, 0);
  textio::writeLineEnd(standardOutput);
  textio::checkIo(sites.heading);
  forEachIndex(row, [&] {
    forEachIndex(col, [&] {
      textio::writeInteger(standardOutput, element(row, col), kElementWidth);
      textio::finishStatement(standardOutput);
      textio::checkIo(sites.element);
    });
    textio::writeLineEnd(standardOutput);
    textio::checkIo(sites.rowEnd);
  });
}

void runTask() {
  textio::clearScreen();
  loadMatrix();
  showMatrix(kSourceHeading, kSourceSites);
  textio::writeLineEnd(textio::standardOutput);
  textio::checkIo(site::kEmptyLine);
  exchangeZerosWithDiagonal();
  showMatrix(kResultHeading, kResultSites);
  // Never returns, which lets runTask be noreturn; it also closes both standard files.
  textio::stopProgram(0);
}

}  // namespace task
