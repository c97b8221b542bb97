#include "textio/text_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "host/files.h"
#include "host_kind.h"
#include "pc/dos.h"
#include "program_fixture.h"
#include "textio/disk_device.h"
#include "textio/io_status.h"
#include "textio/reader.h"
#include "textio/writer.h"

namespace {

using textio::ioStatus;
using textio::TextFile;

class TextFileTest : public zdtest::ProgramTest {
 protected:
  TextFile file{};
  void put(const std::string& bytes) {
    textio::putBytes(file, reinterpret_cast<const std::uint8_t*>(bytes.data()),
                     static_cast<std::int32_t>(bytes.size()));
  }
};

TEST_F(TextFileTest, AssignSetsTheFieldsAndCutsTheName) {
  std::memset(&file, 0x5A, sizeof file);
  textio::assignFile(file, textio::text("a.dat"));
  EXPECT_EQ(file.handle, 0);
  EXPECT_EQ(file.mode, textio::modeClosed);
  EXPECT_EQ(file.bufferSize, 128);
  EXPECT_EQ(file.reserved, 0);
  EXPECT_EQ(file.bufferPos, 0);
  EXPECT_EQ(file.bufferEnd, 0);
  EXPECT_EQ(file.buffer, file.ownBuffer);
  EXPECT_EQ(file.openOp, textio::diskOpen);
  EXPECT_EQ(file.inOutOp, nullptr);
  EXPECT_EQ(file.flushOp, nullptr);
  EXPECT_EQ(file.closeOp, nullptr);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(file.userData), 16), std::string(16, '\0'));
  EXPECT_STREQ(file.name, "a.dat");

  std::uint8_t long_name[101] = {100};
  std::memset(long_name + 1, 'n', 100);
  textio::assignFile(file, long_name);
  EXPECT_EQ(std::string(file.name), std::string(79, 'n'));
  textio::assignFile(file, textio::text("ab\0cd"));
  EXPECT_STREQ(file.name, "ab");
  EXPECT_EQ(ioStatus, 0);
}

TEST_F(TextFileTest, OpensAndClosesFollowTheStateTable) {
  writeFile("in.dat", "1 2");
  // Unbound: the open refuses and leaves the record as it was.
  TextFile unbound{};
  textio::openForReading(unbound);
  EXPECT_EQ(ioStatus, 102);
  EXPECT_EQ(unbound.mode, 0);
  ioStatus = 0;
  textio::closeFile(unbound);
  EXPECT_EQ(ioStatus, 103);

  ioStatus = 0;
  textio::assignFile(file, textio::text("in.dat"));
  textio::closeFile(file);
  EXPECT_EQ(ioStatus, 103) << "closing a closed file";
  ioStatus = 0;
  file.mode = textio::modeInOut;
  textio::openForReading(file);
  EXPECT_EQ(ioStatus, 102) << "modeInOut never stays in a record";

  ioStatus = 0;
  textio::assignFile(file, textio::text("missing.dat"));
  textio::openForReading(file);
  EXPECT_EQ(ioStatus, 2);
  EXPECT_EQ(file.mode, textio::modeClosed);

  // Opening an open file closes it first: reading starts again at the beginning.
  ioStatus = 0;
  textio::assignFile(file, textio::text("in.dat"));
  textio::openForReading(file);
  EXPECT_EQ(textio::readInteger(file), 1);
  std::uint16_t firstHandle = file.handle;
  textio::openForReading(file);
  EXPECT_EQ(textio::readInteger(file), 1);
  EXPECT_EQ(file.handle, firstHandle) << "the handle was given back by the close";
  EXPECT_EQ(ioStatus, 0);
  textio::closeFile(file);
  EXPECT_EQ(file.mode, textio::modeClosed);
  EXPECT_EQ(pc::dosClose(firstHandle), 6) << "the handle is closed";
}

TEST_F(TextFileTest, AFailingCloseStillClosesTheRecord) {
  startProgram();  // with the device-error hook, as in a run
  writeFile("in.dat", "1");
  textio::assignFile(file, textio::text("in.dat"));
  textio::openForReading(file);
  host::files.close = [](host::File opened) {
    host::kSystemFiles.close(opened);
    return host::Failure::writeFault;  // what the close could not write out
  };
  textio::closeFile(file);
  EXPECT_EQ(ioStatus, 160);
  EXPECT_EQ(file.mode, textio::modeClosed);
}

TEST_F(TextFileTest, OutputGoesOutInPiecesOf128AndAtTheClose) {
  textio::assignFile(file, textio::text("out.dat"));
  textio::openForWriting(file);
  ASSERT_EQ(ioStatus, 0);
  EXPECT_EQ(file.inOutOp, textio::diskWrite);
  EXPECT_EQ(file.flushOp, nullptr) << "a disk file has no flush";
  put(std::string(300, 'x'));
  textio::finishStatement(file);
  EXPECT_EQ(readFile("out.dat").size(), 256u);
  textio::closeFile(file);
  EXPECT_EQ(readFile("out.dat"), std::string(300, 'x'));
  struct stat status;
  ASSERT_EQ(stat("out.dat", &status), 0);
  mode_t mask = umask(0);
  umask(mask);
  EXPECT_EQ(status.st_mode & 0777, zdtest::kOnThePage ? 0666 : 0666 & ~mask)
      << "the page's file system has no umask";

  // Writing again empties it first.
  textio::openForWriting(file);
  put("new");
  textio::closeFile(file);
  EXPECT_EQ(readFile("out.dat"), "new");
}

TEST_F(TextFileTest, AppendingCutsAnEndOfTextMarkNearTheEnd) {
  struct Row {
    std::string name;
    std::string before;
    std::string after;
  };
  std::string farMark = "a\x1A" + std::string(200, 'b');
  const std::vector<Row> table = {
      {"no mark", "abc", "abc+"},
      {"mark at the end", "abc\x1A", "abc+"},
      {"the first mark of the last 128 bytes",
       "abc\x1A"
       "d\x1A"
       "e",
       "abc+"},
      {"a mark further back stays", farMark, farMark + "+"},
      {"empty file", "", "+"},
  };
  for (const Row& row : table) {
    SCOPED_TRACE(row.name);
    writeFile("log.dat", row.before);
    textio::assignFile(file, textio::text("log.dat"));
    textio::openForAppending(file);
    EXPECT_EQ(ioStatus, 0);
    EXPECT_EQ(file.mode, textio::modeOutput);
    put("+");
    textio::closeFile(file);
    EXPECT_EQ(readFile("log.dat"), row.after);
  }
  textio::assignFile(file, textio::text("missing.dat"));
  textio::openForAppending(file);
  EXPECT_EQ(ioStatus, 2) << "append opens an existing file only";
}

// Every file and device takes 10 bytes, then it is full.
std::uint16_t room;
host::Outcome fullDisk(host::File file, const std::uint8_t* bytes, std::uint16_t count) {
  std::uint16_t taken = std::min(count, room);
  room = static_cast<std::uint16_t>(room - taken);
  host::Outcome written = host::kSystemFiles.write(file, bytes, taken);
  if (taken < count) written.failure = host::Failure::diskFull;
  return written;
}

TEST_F(TextFileTest, AShortWriteFailsOnADiskFileOnly) {
  host::files.write = fullDisk;
  room = 10;
  textio::assignFile(file, textio::text("out.dat"));
  textio::openForWriting(file);
  put(std::string(40, 'x'));
  textio::closeFile(file);
  EXPECT_EQ(ioStatus, 101);
  EXPECT_EQ(readFile("out.dat"), std::string(10, 'x'));

  // A character device takes what it takes.
  ioStatus = 0;
  room = 10;
  textio::assignFile(file, textio::text(zdtest::kNullDevice));
  textio::openForWriting(file);
  EXPECT_EQ(file.inOutOp, textio::deviceWrite);
  EXPECT_EQ(file.flushOp, textio::deviceWrite);
  put(std::string(40, 'x'));
  textio::finishStatement(file);
  EXPECT_EQ(file.bufferPos, 0) << "the statement's end wrote it out";
  textio::closeFile(file);
  EXPECT_EQ(ioStatus, 0);
}

std::string standardOutput;
host::Outcome onStandardOutput(host::File file, const std::uint8_t* bytes, std::uint16_t count) {
  EXPECT_EQ(file, host::standardFile(1));
  standardOutput.append(reinterpret_cast<const char*>(bytes), count);
  return {count, host::Failure::none};
}

int kindAsked;
host::Outcome asDevice(host::File) {
  ++kindAsked;
  return {1, host::Failure::none};
}
host::Outcome asDiskFile(host::File) {
  ++kindAsked;
  return {0, host::Failure::none};
}

// The standard output's kind is asked once, at its first write-out: a
// device takes each statement at its end, a disk file its bytes at the
// close; a run, whose console takes the standard output over before it
// writes, asks nothing.
TEST_F(TextFileTest, TheStandardOutputIsAskedItsKindAtItsFirstWriteOut) {
  struct Case {
    const char* name;
    host::Outcome (*kind)(host::File);
    std::size_t afterStatement;
  };
  const Case cases[] = {{"a device", asDevice, 5}, {"a disk file", asDiskFile, 0}};
  for (const Case& row : cases) {
    host::files.write = onStandardOutput;
    host::files.isCharacterDevice = row.kind;
    standardOutput.clear();
    kindAsked = 0;
    textio::assignFile(file, textio::text(""));
    textio::openForWriting(file);
    EXPECT_EQ(kindAsked, 0) << row.name;
    put("first");
    textio::finishStatement(file);
    EXPECT_EQ(standardOutput.size(), row.afterStatement) << row.name;
    put(" second");
    textio::writeLineEnd(file);
    textio::closeFile(file);
    EXPECT_EQ(ioStatus, 0) << row.name;
    EXPECT_EQ(standardOutput, "first second\r\n") << row.name;
    EXPECT_EQ(kindAsked, 1) << row.name;
  }
  kindAsked = 0;
  startProgram();
  EXPECT_EQ(kindAsked, 0) << "the console's start";
}

TEST_F(TextFileTest, TheEmptyNameUsesTheStandardHandlesAndNeverClosesThem) {
  host::files.write = onStandardOutput;
  standardOutput.clear();
  textio::assignFile(file, textio::text(""));
  textio::openForReading(file);
  EXPECT_EQ(file.handle, 0);
  textio::closeFile(file);
  textio::openForWriting(file);
  EXPECT_EQ(file.handle, 1);
  put("to fd 1");
  textio::closeFile(file);
  EXPECT_EQ(ioStatus, 0);
  EXPECT_EQ(standardOutput, "to fd 1");
  for (std::uint16_t handle : {0, 1, 2, 3, 4}) {
    file.handle = handle;
    EXPECT_EQ(textio::diskClose(file), 0) << "handle " << handle;
  }
  EXPECT_EQ(pc::dosIsCharacterDevice(1).error, 0) << "fd 1 is still open";
}

TEST_F(TextFileTest, FinishStatementFlushesOnlyWhileTheStatusIsClear) {
  textio::assignFile(file, textio::text(zdtest::kNullDevice));
  textio::openForWriting(file);
  put("abc");
  ioStatus = 5;  // an earlier failure
  textio::finishStatement(file);
  EXPECT_EQ(file.bufferPos, 3);
  ioStatus = 0;
  textio::finishStatement(file);
  EXPECT_EQ(file.bufferPos, 0);
}

}  // namespace
