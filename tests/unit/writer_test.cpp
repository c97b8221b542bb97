/*
 * Checks how integers, texts and line ends are laid out in a text file's buffer, and when that
 * buffer is handed on. The fixture installs one function as both of the file's output operations,
 * so whatever leaves the buffer lands in a shared list. Tests look at that list and at the buffer
 * position directly, or finish the statement and compare the joined pieces. The shared ioStatus
 * carries the outcome of the writes.
 */
#include "textio/writer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "program_fixture.h"
#include "textio/services.h"

namespace {

using textio::ioStatus;
using textio::TextFile;

// An output device that keeps what it is handed, one string per call.
std::vector<std::string> handed;
std::uint16_t keep(TextFile& file) {
  handed.emplace_back(reinterpret_cast<char*>(file.buffer), file.bufferPos);
  // The position is also the count of waiting bytes; left as it was, the same bytes would be
  // handed over again.
  file.bufferPos = 0;
  return 0;
}

class WriterTest : public zdtest::ProgramTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    // The list is global and outlives a test, so each one must start with it empty.
    handed.clear();
    textio::assignFile(file, textio::text(""));
    file.mode = textio::modeOutput;
    file.inOutOp = keep;
    file.flushOp = keep;
  }
  // Pieces are joined because a field wider than the buffer arrives in several, and the list is
  // cleared so that the next table row starts afresh.
  std::string statement() {
    textio::finishStatement(file);
    std::string all;
    for (const std::string& piece : handed) all += piece;
    handed.clear();
    return all;
  }
  TextFile file{};
};

TEST(FormatInteger, DigitsWithASignAndNothingElse) {
  const std::vector<std::pair<std::int32_t, std::string>> table = {
      {0, "0"},
      {7, "7"},
      {-5, "-5"},
      {1234, "1234"},
      {-32768, "-32768"},
      {2147483647, "2147483647"},
      {INT32_MIN, "-2147483648"},
  };
  for (auto [value, text] : table) {
    textio::NumberText number = textio::formatInteger(value);
    EXPECT_EQ(std::string(number.bytes, number.length), text) << value;
  }
}

TEST_F(WriterTest, FieldsAreRightAlignedAndNeverCut) {
  struct Row {
    std::int32_t value;
    std::int16_t width;
    std::string shown;
  };
  // The width is a minimum: -32768 takes six characters in width 4 and stays whole, while zero or
  // a negative width adds no blanks.
  const std::vector<Row> integers = {{7, 4, "   7"},        {-5, 4, "  -5"},
                                     {0, 4, "   0"},        {1234, 4, "1234"},
                                     {-32768, 4, "-32768"}, {INT32_MIN, 0, "-2147483648"},
                                     {12, -3, "12"},        {5, 300, std::string(299, ' ') + "5"}};
  for (const Row& row : integers) {
    textio::writeInteger(file, row.value, row.width);
    EXPECT_EQ(statement(), row.shown) << row.value << " in width " << row.width;
  }
  struct TextRow {
    std::string text;
    std::int16_t width;
    std::string shown;
  };
  const std::vector<TextRow> texts = {{"abc", 5, "  abc"}, {"abc", -7, "abc"}, {"abc", 0, "abc"},
                                      {"abc", 3, "abc"},   {"", 3, "   "},     {"", 0, ""}};
  for (const TextRow& row : texts) {
    // A text is a length byte followed by its characters, so it holds at most 255.
    std::uint8_t text[256] = {static_cast<std::uint8_t>(row.text.size())};
    row.text.copy(reinterpret_cast<char*>(text + 1), row.text.size());
    textio::writeText(file, text, row.width);
    EXPECT_EQ(statement(), row.shown) << "\"" << row.text << "\" in width " << row.width;
  }
  EXPECT_EQ(ioStatus, 0);
}

TEST_F(WriterTest, AFullBufferGoesOutInTheMiddleOfTheStatement) {
  // The field is 199 blanks and the digit: 128 bytes go out, leaving 71 blanks and "1", 72 in all.
  textio::writeInteger(file, 1, 200);
  ASSERT_EQ(handed.size(), 1u);
  EXPECT_EQ(handed[0].size(), 128u);
  EXPECT_EQ(file.bufferPos, 72);
  textio::writeLineEnd(file);
  ASSERT_EQ(handed.size(), 2u);
  EXPECT_EQ(handed[1], std::string(71, ' ') + "1\r\n");
}

TEST_F(WriterTest, AFileNotOpenForOutputGets105ExceptForNothingAtAll) {
  file.mode = textio::modeClosed;
  textio::writeText(file, textio::text(""), 0);
  EXPECT_EQ(ioStatus, 0) << "an empty text in no width does not even look at the file";
  const std::vector<std::pair<std::string, void (*)(TextFile&)>> writes = {
      {"text", [](TextFile& f) { textio::writeText(f, textio::text("x"), 0); }},
      {"blanks", [](TextFile& f) { textio::writeText(f, textio::text(""), 2); }},
      {"integer", [](TextFile& f) { textio::writeInteger(f, 1, 0); }},
      {"line end", [](TextFile& f) { textio::writeLineEnd(f); }}};
  for (auto& [name, write] : writes) {
    // A status left from the previous row would stop the write and let the check pass on the old
    // 105.
    ioStatus = 0;
    write(file);
    EXPECT_EQ(ioStatus, 105) << name;
  }
  EXPECT_TRUE(handed.empty());
}

TEST_F(WriterTest, NothingIsWrittenOrFlushedWhileTheStatusIsSet) {
  ioStatus = 2;
  textio::writeText(file, textio::text("abc"), 5);
  textio::writeInteger(file, 5, 4);
  textio::writeLineEnd(file);
  EXPECT_EQ(file.bufferPos, 0);
  EXPECT_TRUE(handed.empty());
  EXPECT_EQ(ioStatus, 2);
}

}  // namespace
