#include "host/windows/files.h"

#include <windows.h>

#include "host/charset.h"
#include "host/failures.h"
#include "host/windows/console.h"
#include "host/windows/events.h"
#include "host/windows/system_errors.h"
#include "host/windows/write_all.h"

namespace host {

namespace windows {

namespace {

// The longest name Windows takes without the "\\?\" form; DOS's are shorter still.
constexpr std::size_t kLongestName = MAX_PATH;
constexpr unsigned char kFirstNonAscii = 0x80;

// A file that is the console carries this mark beside its handle, whose
// value Windows keeps within 32 bits.
constexpr File kConsoleMark = File{1} << 62;

HANDLE handleOf(File file) {
  return reinterpret_cast<HANDLE>(file & ~kConsoleMark);
}

File fileOf(HANDLE handle) {
  DWORD mode;
  auto file = reinterpret_cast<File>(handle);
  return GetConsoleMode(handle, &mode) ? file | kConsoleMark : file;
}

Failure lastFailure() {
  return failureFor(GetLastError());
}

Failure openFile(const char* name, OpenMode mode, File& opened) {
  if (interruptKeyPending()) return kInterrupted;
  wchar_t wide[kLongestName];
  if (!wideName(name, wide, kLongestName)) return dos(kPathNotFound);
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
  opened = fileOf(handle);
  return kSuccess;
}

Outcome readFile(File file, std::uint8_t* bytes, std::uint16_t count) {
  if (isTerminal(file)) return readTypedLine(handleOf(file), bytes, count);
  if (interruptKeyPending()) return {0, kInterrupted};
  DWORD got = 0;
  if (ReadFile(handleOf(file), bytes, count, &got, nullptr)) return {got, kSuccess};
  DWORD error = GetLastError();
  // A pipe whose writer is gone, or a file read past its end: the end of the input.
  if (error == ERROR_BROKEN_PIPE || error == ERROR_HANDLE_EOF) return {0, kSuccess};
  return {0, failureFor(error)};
}

Outcome writeFile(File file, const std::uint8_t* bytes, std::uint16_t count) {
  Written written = writeAll(handleOf(file), bytes, count, InterruptKey::endsTheWrite);
  return {static_cast<std::uint32_t>(written.count), written.failure};
}

Failure closeFile(File file) {
  return CloseHandle(handleOf(file)) ? kSuccess : lastFailure();
}

Outcome seekFile(File file, std::int32_t offset, SeekFrom from) {
  DWORD method = from == SeekFrom::start     ? FILE_BEGIN
                 : from == SeekFrom::current ? FILE_CURRENT
                                             : FILE_END;
  LARGE_INTEGER distance;
  distance.QuadPart = offset;
  LARGE_INTEGER position;
  if (!SetFilePointerEx(handleOf(file), distance, &position, method)) return {0, lastFailure()};
  return {static_cast<std::uint32_t>(position.QuadPart), kSuccess};
}

// FILE_TYPE_UNKNOWN is also the answer for a handle that is no file at all.
bool typeOf(File file, DWORD& type, Failure& failure) {
  SetLastError(NO_ERROR);
  type = GetFileType(handleOf(file));
  DWORD error = GetLastError();
  failure = type == FILE_TYPE_UNKNOWN && error != NO_ERROR ? failureFor(error) : kSuccess;
  return failure == kSuccess;
}

Outcome isCharacterDevice(File file) {
  DWORD type;
  Failure failure;
  if (!typeOf(file, type, failure)) return {0, failure};
  return {type == FILE_TYPE_CHAR ? 1u : 0u, kSuccess};
}

Failure truncateFile(File file) {
  DWORD type;
  Failure failure;
  if (!typeOf(file, type, failure) || type != FILE_TYPE_DISK) return kSuccess;
  return SetEndOfFile(handleOf(file)) ? kSuccess : lastFailure();
}

}  // namespace

bool wideName(const char* name, wchar_t* wide, std::size_t capacity) {
  std::size_t length = 0;
  for (; name[length] != '\0'; ++length) {
    if (length + 1 >= capacity) return false;
    auto byte = static_cast<unsigned char>(name[length]);
    // Code page 866 above ASCII, as the screen shows the same bytes; every
    // one of its characters is a single UTF-16 unit.
    wide[length] = static_cast<wchar_t>(byte < kFirstNonAscii ? byte : kCodePoints[byte]);
  }
  wide[length] = L'\0';
  return true;
}

}  // namespace windows

const FileCalls kSystemFiles = {windows::openFile,    windows::readFile, windows::writeFile,
                                windows::closeFile,   windows::seekFile, windows::isCharacterDevice,
                                windows::truncateFile};

File standardFile(int number) {
  static constexpr DWORD kStandard[] = {STD_INPUT_HANDLE, STD_OUTPUT_HANDLE, STD_ERROR_HANDLE};
  return windows::fileOf(GetStdHandle(kStandard[number]));
}

bool isTerminal(File file) {
  return (file & windows::kConsoleMark) != 0;
}

}  // namespace host
