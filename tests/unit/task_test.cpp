#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "host/files.h"
#include "pc/process.h"
#include "pc/video.h"
#include "program_fixture.h"
#include "task/driver.h"
#include "task/exchange.h"
#include "task/load.h"
#include "task/matrix.h"
#include "textio/console.h"
#include "textio/services.h"

namespace {

using Rows = std::array<std::array<std::int16_t, 5>, 5>;

Rows taskPart() {
  Rows rows{};
  for (int r = 0; r < 5; ++r) {
    for (int c = 0; c < 5; ++c) rows[r][c] = task::element(r + 1, c + 1);
  }
  return rows;
}

void store(const Rows& rows) {
  for (int r = 0; r < 5; ++r) {
    for (int c = 0; c < 5; ++c) task::element(r + 1, c + 1) = rows[r][c];
  }
}

class TaskTest : public zdtest::ProgramTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    std::fill(std::begin(task::matrix), std::end(task::matrix), 0);
    task::row = task::col = task::zeroRow = task::zeroCol = task::swapTemp = 0;
  }
};

// Marks every cell outside rows 1-5, columns 1-5, to see that nothing touches them.
void markOutside() {
  for (int i = 0; i < task::kStoreSize * task::kStoreSize; ++i) {
    if (i / 10 >= 5 || i % 10 >= 5) task::matrix[i] = static_cast<std::int16_t>(1000 + i);
  }
}

bool outsideUntouched() {
  for (int i = 0; i < task::kStoreSize * task::kStoreSize; ++i) {
    if ((i / 10 >= 5 || i % 10 >= 5) && task::matrix[i] != 1000 + i) return false;
  }
  return true;
}

TEST_F(TaskTest, ExchangeMovesEachRowsRightmostZeroOntoTheDiagonal) {
  struct Row {
    std::string name;
    Rows before;
    Rows after;
  };
  const Rows worked = {
      {{5, 0, 3, 0, 7}, {0, 8, 1, 2, 4}, {1, 2, 0, 4, 5}, {9, 0, -12, 6, 0}, {100, 0, 2, 3, -45}}};
  const Rows workedAfter = {
      {{0, 0, 3, 5, 7}, {8, 0, 1, 2, 4}, {1, 2, 0, 4, 5}, {9, 0, -12, 0, 6}, {100, -45, 2, 3, 0}}};
  const Rows noZeros = {
      {{1, 2, 3, 4, 5}, {6, 7, 8, 9, 1}, {2, 3, 4, 5, 6}, {7, 8, 9, 1, 2}, {3, 4, 5, 6, 7}}};
  const std::vector<Row> table = {
      {"the worked example", worked, workedAfter},
      {"zero on, left of and right of the diagonal, several zeros",
       {{{0, 0, 1, 1, 1}, {0, 3, 0, 0, 9}, {1, 1, 1, 1, 1}, {0, 1, 2, 3, 4}, {0, 0, 0, 0, 0}}},
       {{{0, 0, 1, 1, 1}, {0, 0, 0, 3, 9}, {1, 1, 1, 1, 1}, {3, 1, 2, 0, 4}, {0, 0, 0, 0, 0}}}},
      {"only zero right of the diagonal; zero on it with one to its right",
       {{{7, 8, 9, 0, 1}, {1, 0, 1, 0, 1}, {1, 1, 0, 1, 1}, {3, 1, 2, 0, 4}, {1, 1, 1, 1, 0}}},
       {{{0, 8, 9, 7, 1}, {1, 0, 1, 0, 1}, {1, 1, 0, 1, 1}, {3, 1, 2, 0, 4}, {1, 1, 1, 1, 0}}}},
      {"no zero in the first row",
       {{noZeros[0], worked[1], worked[2], worked[3], worked[4]}},
       {{noZeros[0], workedAfter[1], workedAfter[2], workedAfter[3], workedAfter[4]}}},
      {"no zero in a middle row",
       {{worked[0], worked[1], noZeros[2], worked[3], worked[4]}},
       {{workedAfter[0], workedAfter[1], noZeros[2], workedAfter[3], workedAfter[4]}}},
      {"no zero in any row", noZeros, noZeros},
  };
  for (const Row& row : table) {
    SCOPED_TRACE(row.name);
    std::fill(std::begin(task::matrix), std::end(task::matrix), 0);
    task::zeroRow = task::zeroCol = 0;
    markOutside();
    store(row.before);
    task::exchangeZerosWithDiagonal();
    EXPECT_EQ(taskPart(), row.after);
    EXPECT_TRUE(outsideUntouched());
    EXPECT_EQ(task::row, 5);
    EXPECT_EQ(task::col, 5);
  }
}

TEST_F(TaskTest, LoadingFillsTheStoreFromFilesOfEveryShape) {
  struct Row {
    std::string name;
    std::string file;
    Rows store;
  };
  const std::string crlf =
      "5 0 3 0 7\r\n0 8 1 2 4\r\n1 2 0 4 5\r\n9 0 -12 6 0\r\n100 0 2 3 -45\r\n";
  const Rows worked = {
      {{5, 0, 3, 0, 7}, {0, 8, 1, 2, 4}, {1, 2, 0, 4, 5}, {9, 0, -12, 6, 0}, {100, 0, 2, 3, -45}}};
  std::string lfOnly = crlf;
  std::erase(lfOnly, '\r');
  std::string oneLine = crlf;
  std::replace(oneLine.begin(), oneLine.end(), '\r', ' ');
  std::replace(oneLine.begin(), oneLine.end(), '\n', ' ');
  const std::vector<Row> table = {
      {"five lines of five, CR LF", crlf, worked},
      {"no line end after the last line", crlf.substr(0, crlf.size() - 2), worked},
      {"tabs and several blanks", "5\t0  3\t\t0 7\r\n" + crlf.substr(11), worked},
      {"an end-of-text mark after the last number", crlf + "\x1A", worked},
      {"more than five on a line",
       "1 2 3 4 5 6 7\r\n8 9 1 2 3\r\n",
       {{{1, 2, 3, 4, 5}, {8, 9, 1, 2, 3}}}},
      {"three, then seven",
       "1 2 3\r\n4 5 6 7 8 9 9\r\n1 1 1 1 1\r\n",
       {{{1, 2, 3, 4, 5}, {1, 1, 1, 1, 1}}}},
      {"empty lines before a row", "\r\n   \r\n1 2 3 4 5\r\n", {{{1, 2, 3, 4, 5}}}},
      {"fewer than 25 numbers", "1 2 3 4 5\r\n6 7", {{{1, 2, 3, 4, 5}, {6, 7, 0, 0, 0}}}},
      {"an empty file", "", {}},
      {"an end-of-text mark in the middle", "1 2 3\x1A 4 5\r\n6 7 8 9 9\r\n", {{{1, 2, 3}}}},
      {"LF line ends", lfOnly, {{worked[0]}}},
      {"all 25 on one line", oneLine, {{worked[0]}}},
      {"values outside 16 bits keep their low 16 bits",
       "32768 40000 65535 65536 70000\r\n-32769 $FFFF $10000 -65536 2147483647\r\n",
       {{{-32768, -25536, -1, 0, 4464}, {32767, -1, 0, 0, -1}}}},
  };
  for (const Row& row : table) {
    SCOPED_TRACE(row.name);
    std::fill(std::begin(task::matrix), std::end(task::matrix), 0);
    markOutside();
    writeFile("null1.dat", row.file);
    startProgram();
    task::loadMatrix();
    EXPECT_EQ(textio::ioStatus, 0);
    EXPECT_EQ(taskPart(), row.store);
    EXPECT_TRUE(outsideUntouched());
    EXPECT_EQ(task::matrixFile.mode, textio::modeClosed);
    EXPECT_EQ(readFile("null1.dat"), row.file) << "the file is never changed";
    pc::restoreHooks();
  }
}

TEST_F(TaskTest, ALoadThatFailsStopsAtItsCheckSite) {
  struct Row {
    std::string name;
    std::string file;  // empty: no file at all
    int status;
    std::string message;
    Rows stored;
  };
  const std::string badNumber = "Runtime error 106 at 0000:0020.\r\n";
  const std::vector<Row> table = {
      {"no file", "", 2, "Runtime error 002 at 0000:0010.\r\n", {}},
      {"bad 1st number", "x 2 3 4 5\r\n", 106, badNumber, {}},
      {"bad 7th number", "1 2 3 4 5\r\n6 1.5 8\r\n", 106, badNumber, {{{1, 2, 3, 4, 5}, {6, 0}}}},
      {"byte-order mark",
       "\xEF\xBB\xBF"
       "1 2 3 4 5\r\n",
       106,
       badNumber,
       {}},
      {"out of the 32-bit range", "2147483648\r\n", 106, badNumber, {}},
  };
  for (const Row& row : table) {
    SCOPED_TRACE(row.name);
    std::fill(std::begin(task::matrix), std::end(task::matrix), 0);
    std::remove("null1.dat");
    if (!row.file.empty()) writeFile("null1.dat", row.file);
    startProgram();
    std::size_t before = standardOutputBytes().size();
    int status = exitStatusOf(task::loadMatrix);
    EXPECT_EQ(standardOutputBytes().substr(before), row.message);
    EXPECT_EQ(status, row.status);
    EXPECT_EQ(taskPart(), row.stored);
  }
}

host::Outcome failingSecondRead(host::File file, std::uint8_t* bytes, std::uint16_t count) {
  static int reads = 0;
  if (++reads % 2 == 0) return {0, host::Failure::readFault};  // a read fault
  return host::kSystemFiles.read(file, bytes, count);
}

TEST_F(TaskTest, AFailedReadAtASkipStopsAtTheSkipsSite) {
  // The first line fills the buffer exactly, so the skip needs the second read.
  writeFile("null1.dat", "1 2 3 4 5" + std::string(119, ' ') + "\r\n");
  host::files.read = failingSecondRead;
  startProgram();
  EXPECT_EQ(exitStatusOf(task::loadMatrix), 161);
  EXPECT_EQ(standardOutputBytes(), "Runtime error 161 at 0000:0030.\r\n");
}

TEST_F(TaskTest, TheRunShowsBothDisplaysAndEndsWithZero) {
  writeFile("null1.dat", zdtest::workedExample());
  startProgram();
  EXPECT_EQ(exitStatusOf(task::runTask), 0);
  const std::vector<std::string>& screen = zdtest::workedExampleScreen();
  for (int r = 0; r < 25; ++r) {
    EXPECT_EQ(screenRow(r), r < static_cast<int>(screen.size()) ? screen[r] : "") << "row " << r;
  }
  EXPECT_EQ(pc::video::getCursor(), (pc::video::Position{0, 13}));
  EXPECT_EQ(standardOutputBytes(), "");
}

TEST_F(TaskTest, WideElementsWidenTheirFields) {
  writeFile("null1.dat", "1000 -999 0 -1 32767\r\n1 -1000 2 10000 -32768\r\n");
  startProgram();
  EXPECT_EQ(exitStatusOf(task::runTask), 0);
  EXPECT_EQ(screenRow(1), "1000-999   0  -132767");
  EXPECT_EQ(screenRow(2), "   1-1000   210000-32768");
}

TEST_F(TaskTest, EachDisplayStatementHasACheckSiteOfItsOwn) {
  const textio::Location sites[] = {
      task::site::kOpen,          task::site::kReadElement,   task::site::kSkipLine,
      task::site::kClose,         task::site::kSourceHeading, task::site::kSourceElement,
      task::site::kSourceRowEnd,  task::site::kEmptyLine,     task::site::kResultHeading,
      task::site::kResultElement, task::site::kResultRowEnd};
  for (std::size_t i = 0; i < std::size(sites); ++i) {
    EXPECT_FALSE(sites[i] == textio::kNoLocation);
    EXPECT_EQ(sites[i].segment, 0);
    for (std::size_t j = 0; j < i; ++j) EXPECT_FALSE(sites[i] == sites[j]) << i << " " << j;
  }
  // A status left over from an earlier statement stops a display at its first check.
  startProgram();
  textio::ioStatus = 5;
  EXPECT_EQ(exitStatusOf([] {
              task::showMatrix(task::kResultHeading,
                               {task::site::kResultHeading, task::site::kResultElement,
                                task::site::kResultRowEnd});
            }),
            5);
  EXPECT_EQ(standardOutputBytes(), "Runtime error 005 at 0000:0090.\r\n");
}

}  // namespace
