#include "pc/dos.h"

#include "host/files.h"
#include "pc/keyboard.h"
#include "pc/process.h"
#include "pc/services.h"

namespace pc {

namespace {

// A terminal is read as DOS reads the console: what is typed shows on the
// screen. Once it has given an end of file (Ctrl-D), it stays at its end, as a
// file does.
enum class Slot : std::uint8_t { free, noFile, open, terminal, terminalAtEnd };

// Handles 3 and 4 exist with nothing behind them; a file the program opens
// gets handle 5 or up.
struct HandleTable {
  Slot slots[kHandleCount];
  host::File files[kHandleCount];
};

HandleTable table;

// DOS's device error numbers run in the host's order of device failures.
constexpr std::uint8_t kGeneralFailure = 12;
static_assert(static_cast<int>(host::kLastDeviceFailure) -
                  static_cast<int>(host::kFirstDeviceFailure) ==
              kGeneralFailure);

// A host failure as a DOS service reports it: device errors through the
// installed device-error hook, as on the PC.
std::uint16_t codeFor(host::Failure failure) {
  using host::Failure;
  switch (failure) {
    case Failure::none:
    case Failure::diskFull:  // a short write, which is no error of the service
    case Failure::interrupted:
    case Failure::again:
      return 0;
    case Failure::fileNotFound:
      return kFileNotFound;
    case Failure::pathNotFound:
      return kPathNotFound;
    case Failure::tooManyOpenFiles:
      return kTooManyOpenFiles;
    case Failure::accessDenied:
      return kAccessDenied;
    case Failure::invalidHandle:
      return kInvalidHandle;
    case Failure::writeProtected:
    case Failure::unknownUnit:
    case Failure::notReady:
    case Failure::unknownCommand:
    case Failure::dataError:
    case Failure::badRequestLength:
    case Failure::seekError:
    case Failure::unknownMedium:
    case Failure::sectorNotFound:
    case Failure::outOfPaper:
    case Failure::writeFault:
    case Failure::readFault:
    case Failure::generalFailure:
      return deviceError(static_cast<std::uint8_t>(static_cast<int>(failure) -
                                                   static_cast<int>(host::kFirstDeviceFailure)));
  }
  // No failure is left out above (-Werror=switch): one added later is mapped before it compiles.
  __builtin_unreachable();
}

DosResult result(host::Outcome outcome) {
  // Every read of every buffer comes here: the budget of instructions per MiB read.
  if (outcome.failure == host::Failure::none) return {0, outcome.value};
  std::uint16_t code = codeFor(outcome.failure);
  return {code, code == 0 ? outcome.value : 0};
}

DosResult openAs(const char* name, host::OpenMode mode) {
  host::Opened opened = {};
  host::Failure failure = asService([&] {
                            return host::Outcome{0, host::files.open(name, mode, opened)};
                          }).failure;
  if (failure != host::Failure::none) return {codeFor(failure), 0};
  for (std::uint16_t handle = kStandardHandleCount; handle < kHandleCount; ++handle) {
    if (table.slots[handle] == Slot::free) {
      table.slots[handle] = opened.terminal ? Slot::terminal : Slot::open;
      table.files[handle] = opened.file;
      return {0, handle};
    }
  }
  host::files.close(opened.file);
  return {kTooManyOpenFiles, 0};
}

// The slot behind the handle. Without a file, answer is what the service
// gives: 6 for a handle not in the table, ifNoFile for handles 3 and 4.
Slot lookUp(std::uint16_t handle, DosResult ifNoFile, DosResult& answer) {
  Slot slot = handle < kHandleCount ? table.slots[handle] : Slot::free;
  if (slot == Slot::free) answer = {kInvalidHandle, 0};
  if (slot == Slot::noFile) answer = ifNoFile;
  return slot;
}

bool hasFile(Slot slot) {
  return slot == Slot::open || slot == Slot::terminal || slot == Slot::terminalAtEnd;
}

// A terminal's typed line, or no file at all. Out of line, so that dosRead
// stays small enough to go inline where every buffer is refilled: the budget
// of instructions per MiB read.
[[gnu::noinline]] DosResult readOtherwise(std::uint16_t handle, std::uint8_t* bytes,
                                          std::uint16_t count) {
  DosResult answer = {0, 0};
  Slot slot = lookUp(handle, {0, 0}, answer);
  if (!hasFile(slot) || slot == Slot::terminalAtEnd) return answer;
  host::File file = table.files[handle];
  host::Outcome line = keyboard::readLineFrom(file, bytes, count);
  if (line.failure == host::Failure::none && line.value == 0 && count != 0) {
    table.slots[handle] = Slot::terminalAtEnd;
  }
  return result(line);
}

host::SeekFrom hostSeek(SeekFrom from) {
  return from == SeekFrom::start     ? host::SeekFrom::start
         : from == SeekFrom::current ? host::SeekFrom::current
                                     : host::SeekFrom::end;
}

}  // namespace

void startDos() {
  for (std::uint16_t handle = 0; handle < kHandleCount; ++handle) {
    table.slots[handle] = handle <= 2                     ? Slot::open
                          : handle < kStandardHandleCount ? Slot::noFile
                                                          : Slot::free;
    table.files[handle] = handle <= 2 ? host::standardFile(handle) : 0;
  }
}

DosResult dosOpen(const char* name, Access access) {
  return openAs(name,
                access == Access::readOnly ? host::OpenMode::readOnly : host::OpenMode::readWrite);
}

DosResult dosCreate(const char* name) {
  return openAs(name, host::OpenMode::create);
}

DosResult dosRead(std::uint16_t handle, std::uint8_t* bytes, std::uint16_t count) {
  if (handle >= kHandleCount || table.slots[handle] != Slot::open) {
    return readOtherwise(handle, bytes, count);  // a terminal, or no file
  }
  host::File file = table.files[handle];
  return result(asService([&] { return host::files.read(file, bytes, count); }));
}

DosResult dosWrite(std::uint16_t handle, const std::uint8_t* bytes, std::uint16_t count) {
  DosResult answer = {0, count};
  if (!hasFile(lookUp(handle, {0, count}, answer))) return answer;
  host::File file = table.files[handle];
  if (count == 0) {
    return {codeFor(asService([&] {
                      return host::Outcome{0, host::files.truncate(file)};
                    }).failure),
            0};
  }
  std::uint32_t done = 0;
  host::Outcome written = asService([&] {
    host::Outcome piece = host::files.write(file, bytes + done, count - done);
    done += piece.value;
    return piece;
  });
  return {codeFor(written.failure), done};
}

std::uint16_t dosClose(std::uint16_t handle) {
  if (handle < kStandardHandleCount) return 0;
  DosResult answer = {0, 0};
  if (!hasFile(lookUp(handle, {0, 0}, answer))) return kInvalidHandle;
  table.slots[handle] = Slot::free;
  return codeFor(host::files.close(table.files[handle]));
}

DosResult dosIsCharacterDevice(std::uint16_t handle) {
  DosResult answer = {0, 0};
  if (!hasFile(lookUp(handle, {0, 1}, answer))) return answer;
  return result(host::files.isCharacterDevice(table.files[handle]));
}

DosResult dosSeek(std::uint16_t handle, std::int32_t offset, SeekFrom from) {
  DosResult answer = {0, 0};
  if (!hasFile(lookUp(handle, {0, 0}, answer))) return answer;
  return result(host::files.seek(table.files[handle], offset, hostSeek(from)));
}

}  // namespace pc
