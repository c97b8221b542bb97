#include "host/windows/files.h"

#include <windows.h>

#include "host/windows/console.h"
#include "host/windows/keyboard.h"
#include "host/windows/system_errors.h"
#include "host/windows/write_all.h"

namespace host {

namespace windows {

namespace {

// The longest name Windows takes without the "\\?\" form; DOS's are shorter still.
constexpr std::size_t kLongestName = MAX_PATH;
// The PC's code page, in which the program keeps its names.
constexpr UINT kNameCodePage = 866;

HANDLE handleOf(File file) {
  return reinterpret_cast<HANDLE>(file);
}

bool isConsole(HANDLE handle) {
  DWORD mode;
  return GetConsoleMode(handle, &mode) != 0;
}

Failure lastFailure() {
  return failureFor(GetLastError());
}

Failure openFile(const char* name, OpenMode mode, Opened& opened) {
  wchar_t wide[kLongestName];
  if (!wideName(name, wide, kLongestName)) return Failure::pathNotFound;
  DWORD access = mode == OpenMode::readOnly    ? GENERIC_READ
                 : mode == OpenMode::readWrite ? GENERIC_READ | GENERIC_WRITE
                                               : GENERIC_WRITE;
  DWORD disposition = mode == OpenMode::create ? CREATE_ALWAYS : OPEN_EXISTING;
  // A file only read costs another program nothing, not even its deletion or
  // renaming: as on POSIX, the open succeeds while another holds delete access.
  DWORD sharing = FILE_SHARE_READ | FILE_SHARE_WRITE;
  if (mode == OpenMode::readOnly) sharing |= FILE_SHARE_DELETE;
  // Not inherited by any process that the program might start; a directory,
  // without FILE_FLAG_BACKUP_SEMANTICS, fails with ERROR_ACCESS_DENIED.
  HANDLE handle =
      CreateFileW(wide, access, sharing, nullptr, disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return lastFailure();
  opened = {reinterpret_cast<File>(handle), isConsole(handle)};
  return Failure::none;
}

Outcome readFile(File file, std::uint8_t* bytes, std::uint16_t count) {
  DWORD got = 0;
  if (ReadFile(handleOf(file), bytes, count, &got, nullptr)) return {got, Failure::none};
  DWORD error = GetLastError();
  // A pipe whose writer is gone, or a file read past its end: the end of the input.
  if (error == ERROR_BROKEN_PIPE || error == ERROR_HANDLE_EOF) return {0, Failure::none};
  return {0, failureFor(error)};
}

Outcome writeFile(File file, const std::uint8_t* bytes, std::uint16_t count) {
  Written written = writeAll(handleOf(file), bytes, count);
  return {static_cast<std::uint32_t>(written.count), written.failure};
}

Failure closeFile(File file) {
  return CloseHandle(handleOf(file)) ? Failure::none : lastFailure();
}

Outcome seekFile(File file, std::int32_t offset, SeekFrom from) {
  DWORD method = from == SeekFrom::start     ? FILE_BEGIN
                 : from == SeekFrom::current ? FILE_CURRENT
                                             : FILE_END;
  LARGE_INTEGER distance;
  distance.QuadPart = offset;
  LARGE_INTEGER position;
  if (!SetFilePointerEx(handleOf(file), distance, &position, method)) return {0, lastFailure()};
  return {static_cast<std::uint32_t>(position.QuadPart), Failure::none};
}

// FILE_TYPE_UNKNOWN is also the answer for a handle that is no file at all.
bool typeOf(File file, DWORD& type, Failure& failure) {
  SetLastError(NO_ERROR);
  type = GetFileType(handleOf(file));
  DWORD error = GetLastError();
  failure = type == FILE_TYPE_UNKNOWN && error != NO_ERROR ? failureFor(error) : Failure::none;
  return failure == Failure::none;
}

Outcome isCharacterDevice(File file) {
  DWORD type;
  Failure failure;
  if (!typeOf(file, type, failure)) return {0, failure};
  return {type == FILE_TYPE_CHAR ? 1u : 0u, Failure::none};
}

Failure truncateFile(File file) {
  DWORD type;
  Failure failure;
  if (!typeOf(file, type, failure) || type != FILE_TYPE_DISK) return Failure::none;
  return SetEndOfFile(handleOf(file)) ? Failure::none : lastFailure();
}

}  // namespace

bool wideName(const char* name, wchar_t* wide, std::size_t capacity) {
  // Every character of code page 866 is a single UTF-16 unit.
  int length = MultiByteToWideChar(kNameCodePage, 0, name, -1, wide, static_cast<int>(capacity));
  return length > 0;
}

}  // namespace windows

constexpr FileCalls kSystemFiles = {
    windows::openFile,  windows::readFile, windows::readTypedLine,     windows::writeFile,
    windows::closeFile, windows::seekFile, windows::isCharacterDevice, windows::truncateFile};
FileCalls files = kSystemFiles;

File standardFile(int number) {
  static constexpr DWORD kStandard[] = {STD_INPUT_HANDLE, STD_OUTPUT_HANDLE, STD_ERROR_HANDLE};
  return reinterpret_cast<File>(GetStdHandle(kStandard[number]));
}

}  // namespace host
