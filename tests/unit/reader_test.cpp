#include "textio/reader.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "host/files.h"
#include "program_fixture.h"
#include "textio/services.h"
#include "textio/text_file.h"

namespace {

using textio::ioStatus;

std::optional<std::int32_t> convert(const std::string& token) {
  return textio::textToInteger(reinterpret_cast<const std::uint8_t*>(token.data()),
                               static_cast<std::uint8_t>(token.size()));
}

TEST(TextToInteger, TokenTable) {
  struct Row {
    std::string token;
    std::optional<std::int32_t> value;
  };
  const std::vector<Row> table = {
      {"7", 7},
      {"+7", 7},
      {"007", 7},
      {"-7", -7},
      {"-0", 0},
      {"+0", 0},
      {"2147483647", 2147483647},
      {"2147483648", std::nullopt},
      {"-2147483648", INT32_MIN},
      {"-2147483649", std::nullopt},
      {"99999999999", std::nullopt},
      {std::string(30, '0') + "12", 12},
      {"32768", 32768},
      {"65536", 65536},
      {"-32769", -32769},
      {"$7F", 127},
      {"$7f", 127},
      {"$aBc", 2748},
      {"+$10", 16},
      {"$7FFFFFFF", 2147483647},
      {"$80000000", INT32_MIN},
      {"$FFFFFFFF", -1},
      {"$000000000FFFFFFFF", -1},
      {"$100000000", std::nullopt},
      {"-$1", -1},
      {"-$80000000", INT32_MIN},
      {"-$FFFFFFFF", 1},
      {"+", std::nullopt},
      {"-", std::nullopt},
      {"$", std::nullopt},
      {"-$", std::nullopt},
      {"+$", std::nullopt},
      {"$G", std::nullopt},
      {"$1G", std::nullopt},
      {"$-1", std::nullopt},
      {"--5", std::nullopt},
      {"+-5", std::nullopt},
      {"12a", std::nullopt},
      {"1,2", std::nullopt},
      {"1.5", std::nullopt},
      {"1e3", std::nullopt},
      {"0x1F", std::nullopt},
      {"\xEF\xBB\xBF"
       "5",
       std::nullopt},
  };
  for (const Row& row : table) EXPECT_EQ(convert(row.token), row.value) << "token " << row.token;
}

// Reads a file's numbers the way the loader does, with the file served from memory.
class ReaderTest : public zdtest::ProgramTest {
 protected:
  void open(const std::string& bytes) {
    writeFile("numbers.dat", bytes);
    textio::assignFile(file, textio::text("numbers.dat"));
    textio::openForReading(file);
    ASSERT_EQ(ioStatus, 0);
  }
  textio::TextFile file{};
};

TEST_F(ReaderTest, ScansAcrossRefillsAndStopsAtTheEndOfTheText) {
  // Each case: the file, then what reads (R) and skips (S) give in turn.
  struct Row {
    std::string name;
    std::string bytes;
    std::string steps;  // "R" reads a number, "S" skips a line
    std::vector<std::int32_t> numbers;
  };
  std::string split = std::string(126, ' ') + "1234 5";  // "1234" spans bytes 127-130
  std::string crAt128 = std::string(125, ' ') + "1 \r\n" + "2";
  std::string markAt128 = std::string(127, ' ') + "\x1A" + " 5";
  std::string blanks140(140, ' ');  // past a refill, and not a whole word to the end
  std::string letters140(140, 'x');
  const std::vector<Row> table = {
      {"empty file", "", "RSR", {0, 0}},
      {"no final line end", "1 2\r\n3", "RRSR", {1, 2, 3}},
      {"CR-only line ends", "1 9\r2 9\r3", "RSRSR", {1, 2, 3}},
      {"LF alone is no line end", "1 9\n2 9\n3", "RSR", {1, 0}},
      {"LF CR: the CR ends the line", "1 9\n\r2", "RSR", {1, 2}},
      {"control bytes separate",
       std::string("1\t2\f3\x1b"
                   "4\0"
                   "5",
                   9),
       "RRRRR",
       {1, 2, 3, 4, 5}},
      {"0x1A right after a digit", "7\x1A 8", "RRS", {7, 0}},
      {"after a CR the mark stays", "1\r\x1A 2", "RSR", {1, 0}},
      {"number split across buffers", split, "RR", {1234, 5}},
      {"CR as 128th byte, LF as 129th", crAt128, "RSR", {1, 2}},
      {"0x1A as 128th byte", markAt128, "RRS", {0, 0}},
      {"33 bytes: 32 zeros and a 1", std::string(32, '0') + "1", "RR", {0, 1}},
      {"numbers after the fifth are skipped", "1 2 3\r\n4", "RSR", {1, 4}},
      {"the data ends in blanks short of a word", "1" + blanks140, "RR", {1, 0}},
      {"the data ends in a line short of a word", "1 " + letters140, "RSR", {1, 0}},
  };
  for (const Row& row : table) {
    SCOPED_TRACE(row.name);
    ioStatus = 0;
    open(row.bytes);
    std::vector<std::int32_t> numbers;
    for (char step : row.steps) {
      if (step == 'R') {
        numbers.push_back(textio::readInteger(file));
      } else {
        textio::skipLine(file);
      }
      EXPECT_EQ(ioStatus, 0);
    }
    EXPECT_EQ(numbers, row.numbers);
    textio::closeFile(file);
  }
}

// The scans pass over whole words of eight bytes in which no byte stops them,
// so each stop is put at every place in a word, and across the buffer's end.
TEST_F(ReaderTest, AScanStopsAtItsByteWhereverItStands) {
  struct Row {
    std::string name;
    char step;    // R: the fillers, the stop, " 5"; S: "1 ", the fillers, the stop, "5"
    char filler;  // passed over by the scan
    char stop;
    std::int32_t value;  // R: the number read; S: the number read after the skip
    std::uint16_t status;
  };
  const std::vector<Row> table = {
      {"blanks, a digit", 'R', ' ', '7', 7, 0},   {"NULs, a digit", 'R', '\0', '7', 7, 0},
      {"0x19s, a digit", 'R', '\x19', '7', 7, 0}, {"0x1Bs, a digit", 'R', '\x1B', '7', 7, 0},
      {"CRs, a digit", 'R', '\r', '7', 7, 0},     {"blanks, 0x1A", 'R', ' ', '\x1A', 0, 0},
      {"blanks, 0x21", 'R', ' ', '!', 0, 106},    {"blanks, 0x80", 'R', ' ', '\x80', 0, 106},
      {"blanks, 0x9A", 'R', ' ', '\x9A', 0, 106}, {"blanks, 0xA0", 'R', ' ', '\xA0', 0, 106},
      {"blanks, 0xFF", 'R', ' ', '\xFF', 0, 106}, {"letters, CR", 'S', 'x', '\r', 5, 0},
      {"LFs, CR", 'S', '\n', '\r', 5, 0},         {"NULs, CR", 'S', '\0', '\r', 5, 0},
      {"0x8Ds, CR", 'S', '\x8D', '\r', 5, 0},     {"0x9As, CR", 'S', '\x9A', '\r', 5, 0},
      {"0xFFs, CR", 'S', '\xFF', '\r', 5, 0},     {"0x0Cs, 0x1A", 'S', '\x0C', '\x1A', 0, 0},
      {"0x1Bs, 0x1A", 'S', '\x1B', '\x1A', 0, 0},
  };
  for (const Row& row : table) {
    for (std::size_t fillers = 0; fillers <= 2 * textio::kTextBufferSize; ++fillers) {
      SCOPED_TRACE(row.name + ", " + std::to_string(fillers) + " fillers");
      ioStatus = 0;
      std::string run = std::string(fillers, row.filler) + row.stop;
      open(row.step == 'R' ? run + " 5" : "1 " + run + "5");
      if (row.step == 'S') {
        EXPECT_EQ(textio::readInteger(file), 1);
        textio::skipLine(file);
      }
      EXPECT_EQ(textio::readInteger(file), row.value);
      EXPECT_EQ(ioStatus, row.status);
      textio::closeFile(file);
    }
  }
}

TEST_F(ReaderTest, BadTokensGive106AndAreConsumed) {
  const std::vector<std::string> table = {"1,2,3",
                                          "\xEF\xBB\xBF"
                                          "5",
                                          "abc", std::string(40, '1'), "1.5"};
  for (const std::string& bad : table) {
    SCOPED_TRACE(bad);
    ioStatus = 0;
    open(bad + " 9");
    EXPECT_EQ(textio::readInteger(file), 0);
    EXPECT_EQ(ioStatus, 106);
    // The status rule: nothing more is read until the status is taken.
    EXPECT_EQ(textio::readInteger(file), 0);
    EXPECT_EQ(textio::takeIoStatus(), 106);
    // A run of 40 ones leaves its last 8 to be read as the next number.
    EXPECT_EQ(textio::readInteger(file), bad.size() == 40 ? 11111111 : 9);
    textio::closeFile(file);
  }
}

TEST_F(ReaderTest, ReadingAFileNotOpenForInputGives104) {
  textio::TextFile closed{};
  textio::assignFile(closed, textio::text("numbers.dat"));
  EXPECT_EQ(textio::readInteger(closed), 0);
  EXPECT_EQ(ioStatus, 104);
  ioStatus = 0;
  textio::skipLine(closed);
  EXPECT_EQ(ioStatus, 104);
}

// Reads are counted and can be made to fail, through the table of host calls.
int reads;
int failAtRead;  // 0: never
host::Failure failWith;
host::Outcome countingRead(host::File file, std::uint8_t* bytes, std::uint16_t count) {
  ++reads;
  if (reads == failAtRead) return {0, failWith};
  return host::kSystemFiles.read(file, bytes, count);
}

TEST_F(ReaderTest, RefillsOnlyWhenTheBufferIsExhaustedAndAByteIsNeeded) {
  host::files.read = countingRead;
  reads = 0;
  failAtRead = 0;
  // 32 digits fill a token: the scan ends without asking for byte 129.
  open(std::string(96, ' ') + std::string(32, '7'));
  textio::readInteger(file);
  EXPECT_EQ(reads, 1);
  EXPECT_EQ(ioStatus, 106);  // 32 sevens are out of range
  textio::closeFile(file);

  ioStatus = 0;
  reads = 0;
  open(std::string(127, ' ') + "\x1A" + std::string(500, '5'));
  for (int i = 0; i < 5; ++i) EXPECT_EQ(textio::readInteger(file), 0);
  textio::skipLine(file);
  EXPECT_EQ(reads, 1) << "nothing after the mark is read";
}

TEST_F(ReaderTest, AFailedRefillEndsTheScanAndKeepsItsCode) {
  struct Row {
    std::string name;
    host::Failure failure;
    std::uint16_t code;
    std::string file;
    std::int32_t value;  // the token collected before the failure, converted
  };
  std::string splitNumber = std::string(126, ' ') + "12" + "34";
  const std::vector<Row> table = {
      {"a read fault in the middle of a token", host::Failure::readFault, 161, splitNumber, 12},
      {"drive not ready", host::Failure::notReady, 152, splitNumber, 12},
      {"invalid handle", host::Failure::invalidHandle, 6, splitNumber, 12},
      {"a token cut to a sign gives 106", host::Failure::readFault, 106,
       std::string(127, ' ') + "-5", 0},
  };
  host::files.read = countingRead;
  startProgram();  // its device-error hook makes 150 + n of a device error
  for (const Row& row : table) {
    SCOPED_TRACE(row.name);
    ioStatus = 0;
    reads = 0;
    failAtRead = 2;
    failWith = row.failure;
    open(row.file);
    EXPECT_EQ(textio::readInteger(file), row.value);
    EXPECT_EQ(ioStatus, row.code);
    EXPECT_EQ(file.bufferPos, file.bufferEnd) << "the buffer is empty after the failure";
    textio::closeFile(file);
  }
}
}  // namespace
