// The DOS file services: the handle table, the codes of what an open finds,
// failures as the host reports them, and the interrupt key.
#include "pc/dos.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "host/files.h"
#include "host_kind.h"
#include "keys.h"
#include "pc/process.h"
#include "program_fixture.h"
#include "textio/services.h"

namespace {

using pc::Access;
using pc::dosOpen;

class DosTest : public zdtest::ProgramTest {};

TEST_F(DosTest, OpeningGivesTheCodesOfWhatStandsThere) {
  writeFile("file", "x");
  std::filesystem::create_directory("folder");
  // A page lacks a path through a file and a name too long as it lacks any other.
  const std::uint16_t badPath = zdtest::kOnThePage ? 2 : 3;
  const std::vector<std::pair<std::string, std::uint16_t>> table = {
      {"missing", 2}, {"file/below", badPath}, {"folder", 5}, {std::string(5000, 'n'), badPath}};
  for (auto& [name, code] : table) {
    EXPECT_EQ(dosOpen(name.c_str(), Access::readOnly).error, code) << name.substr(0, 20);
  }
}

TEST_F(DosTest, FilesGetHandlesFromFiveUpUntilTheTableIsFull) {
  writeFile("file", "x");
  std::vector<std::uint32_t> handles;
  for (int i = pc::kStandardHandleCount; i < pc::kHandleCount; ++i) {
    pc::DosResult opened = dosOpen("file", Access::readOnly);
    ASSERT_EQ(opened.error, 0);
    handles.push_back(opened.value);
  }
  EXPECT_EQ(handles.front(), 5u);
  EXPECT_EQ(handles.back(), pc::kHandleCount - 1u);
  EXPECT_EQ(dosOpen("file", Access::readOnly).error, 4) << "too many open files";
  EXPECT_EQ(pc::dosClose(7), 0);
  EXPECT_EQ(dosOpen("file", Access::readOnly).value, 7u) << "a closed handle is used again";
  EXPECT_EQ(pc::dosClose(3), 0) << "the standard handles are never closed";
  std::uint8_t byte;
  EXPECT_EQ(pc::dosRead(3, &byte, 1).value, 0u) << "handle 3 has nothing behind it";
  EXPECT_EQ(pc::dosWrite(4, &byte, 1).value, 1u) << "handle 4 takes all";
  EXPECT_EQ(pc::dosRead(25, &byte, 1).error, 6);
  EXPECT_EQ(pc::dosClose(25), 6);
}

// What a read that fails so gives: DOS's errors as they are; a device error
// through the installed device-error hook (textio's: 150 + n) and without it
// as DOS's extended error (19 + n); nothing for a short write, and the call
// made again for the interrupt key and for another signal. A value added to
// host::Failure does not compile here until it has its row (-Werror=switch).
struct Expected {
  const char* name;
  std::uint16_t withHook;
  std::uint16_t withoutHook;
  bool madeAgain;
};
std::optional<Expected> expectedFor(host::Failure failure) {
  using host::Failure;
  switch (failure) {
    case Failure::none:
      return Expected{"none", 0, 0, false};
    case Failure::fileNotFound:
      return Expected{"file not found", 2, 2, false};
    case Failure::pathNotFound:
      return Expected{"path not found", 3, 3, false};
    case Failure::tooManyOpenFiles:
      return Expected{"too many open files", 4, 4, false};
    case Failure::accessDenied:
      return Expected{"access denied", 5, 5, false};
    case Failure::invalidHandle:
      return Expected{"invalid handle", 6, 6, false};
    case Failure::writeProtected:
      return Expected{"write protected", 150, 19, false};
    case Failure::unknownUnit:
      return Expected{"unknown unit", 151, 20, false};
    case Failure::notReady:
      return Expected{"drive not ready", 152, 21, false};
    case Failure::unknownCommand:
      return Expected{"unknown command", 153, 22, false};
    case Failure::dataError:
      return Expected{"data error", 154, 23, false};
    case Failure::badRequestLength:
      return Expected{"bad request length", 155, 24, false};
    case Failure::seekError:
      return Expected{"seek error", 156, 25, false};
    case Failure::unknownMedium:
      return Expected{"unknown medium", 157, 26, false};
    case Failure::sectorNotFound:
      return Expected{"sector not found", 158, 27, false};
    case Failure::outOfPaper:
      return Expected{"out of paper", 159, 28, false};
    case Failure::writeFault:
      return Expected{"write fault", 160, 29, false};
    case Failure::readFault:
      return Expected{"read fault", 161, 30, false};
    case Failure::generalFailure:
      return Expected{"general failure", 162, 31, false};
    case Failure::diskFull:
      return Expected{"disk full", 0, 0, false};
    case Failure::interrupted:
      return Expected{"interrupted", 0, 0, true};
    case Failure::again:
      return Expected{"again", 0, 0, true};
  }
  return std::nullopt;  // past the last value
}

TEST_F(DosTest, EveryHostFailureBecomesItsCode) {
  static host::Failure failure;
  static int reads;
  host::files.read = [](host::File, std::uint8_t*, std::uint16_t) {
    return ++reads == 1 ? host::Outcome{0, failure} : host::Outcome{1, host::Failure::none};
  };
  writeFile("file", "x");
  auto handle = static_cast<std::uint16_t>(dosOpen("file", Access::readOnly).value);
  int values = 0;
  for (; values <= 0xFF; ++values) {
    failure = static_cast<host::Failure>(values);
    std::optional<Expected> expected = expectedFor(failure);
    if (!expected) break;
    for (bool hook : {true, false}) {
      std::string row = std::string(expected->name) + (hook ? "" : ", without the hook");
      pc::recordHooks();
      pc::installHooks(nullptr, hook ? textio::deviceErrorHook : nullptr);
      reads = 0;
      std::uint8_t byte;
      pc::DosResult read = pc::dosRead(handle, &byte, 1);
      pc::restoreHooks();
      EXPECT_EQ(read.error, hook ? expected->withHook : expected->withoutHook) << row;
      EXPECT_EQ(reads, expected->madeAgain ? 2 : 1) << row;
      if (expected->madeAgain) {
        EXPECT_EQ(read.value, 1u) << row << ": the call made again";
      }
    }
  }
  EXPECT_GT(values, 0);
  // The values run on without a gap: none is left untested below the last.
  for (int past = values; past <= 0xFF; ++past) {
    EXPECT_FALSE(expectedFor(static_cast<host::Failure>(past))) << past;
  }
}

TEST_F(DosTest, TheInterruptKeyDuringAServiceEndsTheRunWith255) {
  startProgram();
  writeFile("file", "x");
  pc::DosResult opened = dosOpen("file", Access::readOnly);
  static int reads;
  reads = 0;
  host::files.read = [](host::File, std::uint8_t*, std::uint16_t) {
    ++reads;
    zdtest::pressInterruptKey();  // the interrupt key came during the read
    return host::Outcome{0, host::Failure::interrupted};
  };
  std::uint8_t byte;
  EXPECT_EQ(exitStatusOf([&] { pc::dosRead(static_cast<std::uint16_t>(opened.value), &byte, 1); }),
            255);
  EXPECT_EQ(reads, 1);
  EXPECT_EQ(standardOutputBytes(), "");

  // The interrupt key that came before a service starts is acted on before it runs.
  startProgram();
  host::files = host::kSystemFiles;
  zdtest::pressInterruptKey();
  EXPECT_EQ(exitStatusOf([] { dosOpen("file", Access::readOnly); }), 255);
}

}  // namespace
