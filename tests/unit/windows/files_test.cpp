// The Windows host's files: its failures in the PC's terms, a file that
// another holds without sharing, names in the PC's code page, the standard
// handles as the program finds them.
#include "host/windows/files.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>
#include <string>
#include <vector>

#include "host/files.h"
#include "host/process.h"
#include "host/windows/system_errors.h"
#include "pc/dos.h"
#include "program_fixture.h"

namespace {

TEST(WindowsFailures, EachSystemErrorHasItsCode) {
  struct Row {
    const char* name;
    DWORD error;
    host::Failure failure;
  };
  constexpr host::Failure kDiskFull = host::Failure::diskFull;
  const std::vector<Row> table = {
      {"file not found", ERROR_FILE_NOT_FOUND, host::Failure::fileNotFound},
      {"path not found", ERROR_PATH_NOT_FOUND, host::Failure::pathNotFound},
      {"too many open files", ERROR_TOO_MANY_OPEN_FILES, host::Failure::tooManyOpenFiles},
      {"access denied", ERROR_ACCESS_DENIED, host::Failure::accessDenied},
      {"invalid handle", ERROR_INVALID_HANDLE, host::Failure::invalidHandle},
      {"name too long", ERROR_FILENAME_EXCED_RANGE, host::Failure::pathNotFound},
      {"invalid name", ERROR_INVALID_NAME, host::Failure::pathNotFound},
      {"link loop", ERROR_CANT_RESOLVE_FILENAME, host::Failure::pathNotFound},
      {"bad network path", ERROR_BAD_NETPATH, host::Failure::pathNotFound},
      {"write protected", ERROR_WRITE_PROTECT, host::Failure::writeProtected},
      {"not ready", ERROR_NOT_READY, host::Failure::notReady},
      {"write fault", ERROR_WRITE_FAULT, host::Failure::writeFault},
      {"read fault", ERROR_READ_FAULT, host::Failure::readFault},
      {"general failure", ERROR_GEN_FAILURE, host::Failure::generalFailure},
      {"sharing violation", ERROR_SHARING_VIOLATION, host::Failure::accessDenied},
      {"lock violation", ERROR_LOCK_VIOLATION, host::Failure::accessDenied},
      {"handle disk full", ERROR_HANDLE_DISK_FULL, kDiskFull},
      {"disk full", ERROR_DISK_FULL, kDiskFull},
      {"operation aborted", ERROR_OPERATION_ABORTED, host::Failure::interrupted},
      {"no more files, just below the device errors", ERROR_NO_MORE_FILES,
       host::Failure::generalFailure},
      {"invalid parameter", ERROR_INVALID_PARAMETER, host::Failure::generalFailure},
      {"pipe closed by its reader", ERROR_NO_DATA, host::Failure::generalFailure},
  };
  for (const Row& row : table) {
    EXPECT_EQ(host::windows::failureFor(row.error), row.failure) << row.name;
  }
}

class WindowsFiles : public zdtest::ProgramTest {};

// Another process's handle counts as this one does: Windows checks the
// sharing of every open, whoever holds the file.
TEST_F(WindowsFiles, AFileHeldWithoutSharingIsRefusedWithAccessDenied) {
  writeFile("held", "1 2 3");
  HANDLE holder =
      CreateFileW(L"held", GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(holder, INVALID_HANDLE_VALUE);
  EXPECT_EQ(pc::dosOpen("held", pc::Access::readOnly).error, 5);
  EXPECT_EQ(pc::dosCreate("held").error, 5);
  CloseHandle(holder);
  EXPECT_EQ(pc::dosOpen("held", pc::Access::readOnly).error, 0);
}

// One that may delete or rename the file, as an editor or a synchronising
// tool holds it, leaves it to be read: only a read-only open shares deletion.
TEST_F(WindowsFiles, AFileHeldWithDeleteAccessIsReadAsOnPosix) {
  writeFile("held", "1 2 3");
  HANDLE holder =
      CreateFileW(L"held", DELETE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                  OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(holder, INVALID_HANDLE_VALUE);
  pc::DosResult opened = pc::dosOpen("held", pc::Access::readOnly);
  ASSERT_EQ(opened.error, 0);
  std::uint8_t bytes[8];
  pc::DosResult read = pc::dosRead(static_cast<std::uint16_t>(opened.value), bytes, sizeof bytes);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(bytes), read.value), "1 2 3");
  EXPECT_EQ(pc::dosCreate("held").error, 5) << "a file written is not shared so";
  CloseHandle(holder);
}

// DOS bytes are code page 866, as on the screen: "Мат.dat".
TEST_F(WindowsFiles, ANameIsTakenInThePCsCodePage) {
  pc::DosResult created = pc::dosCreate("\x8C\xA0\xE2.dat");
  ASSERT_EQ(created.error, 0);
  EXPECT_EQ(pc::dosClose(static_cast<std::uint16_t>(created.value)), 0);
  EXPECT_TRUE(std::filesystem::exists(L"\u041C\u0430\u0442.dat"));
  wchar_t wide[4];
  EXPECT_FALSE(host::windows::wideName("abcd", wide, 4)) << "a name that does not fit";
  EXPECT_TRUE(host::windows::wideName("abc", wide, 4));
  EXPECT_EQ(std::wstring(wide), L"abc");
}

TEST_F(WindowsFiles, APipeWhoseWriterIsGoneHasEnded) {
  HANDLE reader;
  HANDLE writer;
  ASSERT_TRUE(CreatePipe(&reader, &writer, nullptr, 0));
  DWORD put;
  ASSERT_TRUE(WriteFile(writer, "7", 1, &put, nullptr));
  CloseHandle(writer);
  std::uint8_t bytes[4];
  auto file = reinterpret_cast<host::File>(reader);
  host::Outcome read = host::kSystemFiles.read(file, bytes, sizeof bytes);
  EXPECT_EQ(read.value, 1u);
  EXPECT_EQ(read.failure, host::Failure::none);
  read = host::kSystemFiles.read(file, bytes, sizeof bytes);
  EXPECT_EQ(read.value, 0u);
  EXPECT_EQ(read.failure, host::Failure::none) << "the end of the input, not a failure";
  CloseHandle(reader);
}

// No dialog asks about a drive that is not ready: the call fails with its
// code. What the parent chose stays chosen.
TEST(WindowsStart, CriticalErrorsFailWithoutADialogAddedToTheInheritedMode) {
  UINT inherited = SetErrorMode(SEM_NOGPFAULTERRORBOX);
  host::start();
  EXPECT_EQ(GetErrorMode(), static_cast<UINT>(SEM_NOGPFAULTERRORBOX | SEM_FAILCRITICALERRORS |
                                              SEM_NOOPENFILEERRORBOX));
  SetErrorMode(inherited);
}

TEST(WindowsStart, AMissingStandardHandleGoesToTheNullDevice) {
  HANDLE error = GetStdHandle(STD_ERROR_HANDLE);
  SetStdHandle(STD_ERROR_HANDLE, nullptr);
  host::start();
  HANDLE given = GetStdHandle(STD_ERROR_HANDLE);
  EXPECT_NE(given, nullptr);
  EXPECT_EQ(GetFileType(given), static_cast<DWORD>(FILE_TYPE_CHAR));
  DWORD put = 0;
  EXPECT_TRUE(WriteFile(given, "x", 1, &put, nullptr) && put == 1) << "it takes what it is given";
  CloseHandle(given);
  SetStdHandle(STD_ERROR_HANDLE, error);
}

}  // namespace
