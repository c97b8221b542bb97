// The DOS file services: the handle table, the codes of what an open finds,
// failures as the host reports them, and the interrupt key.
#include "pc/dos.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "host/files.h"
#include "host_kind.h"
#include "keys.h"
#include "pc/process.h"
#include "program_fixture.h"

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

// Device errors reach the code through the installed device-error hook, DOS
// errors as they are; without the hook a device error is DOS's extended error.
TEST_F(DosTest, HostFailuresBecomeTheirCodes) {
  struct Row {
    const char* name;
    host::Failure failure;
    bool hook;
    std::uint16_t code;
  };
  const Row table[] = {
      {"access denied", host::Failure::accessDenied, true, 5},
      {"drive not ready", host::Failure::notReady, true, 152},
      {"read fault", host::Failure::readFault, true, 161},
      {"general failure", host::Failure::generalFailure, true, 162},
      {"read fault without the hook", host::Failure::readFault, false, 19 + 11},
  };
  static host::Failure failure;
  host::files.read = [](host::File, std::uint8_t*, std::uint16_t) {
    return host::Outcome{0, failure};
  };
  writeFile("file", "x");
  pc::DosResult opened = dosOpen("file", Access::readOnly);
  for (const Row& row : table) {
    if (row.hook) startProgram();
    failure = row.failure;
    std::uint8_t byte;
    EXPECT_EQ(pc::dosRead(static_cast<std::uint16_t>(opened.value), &byte, 1).error, row.code)
        << row.name;
    pc::restoreHooks();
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
