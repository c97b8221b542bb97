#include "pc/dos.h"

#include "host/failures.h"
#include "pc/keyboard.h"
#include "pc/process.h"

namespace pc {

namespace {

// A terminal is read as DOS reads the console: what is typed shows on the screen.
enum class Slot : std::uint8_t { free, noFile, open, terminal };

// Handles 3 and 4 exist with nothing behind them; a file the program opens
// gets handle 5 or up.
struct HandleTable {
  Slot slots[kHandleCount];
  host::File files[kHandleCount];
};

HandleTable table;

// A host failure as a DOS service reports it: device errors through the
// installed device-error hook, as on the PC.
std::uint16_t codeFor(host::Failure failure) {
  switch (failure.kind) {
    case host::Failure::Kind::none:
    case host::Failure::Kind::diskFull:  // a short write, which is no error of the service
    case host::Failure::Kind::interrupted:
      return 0;
    case host::Failure::Kind::dosError:
      return failure.number;
    case host::Failure::Kind::deviceError:
      return deviceError(failure.number);
  }
  return 0;
}

// The interrupt key, come before a service or during it, enters the
// interrupt-key hook; should the hook come back, the service is made again.
template <typename Call>
auto asService(Call call) {
  for (;;) {
    auto result = call();
    if (result.failure.kind != host::Failure::Kind::interrupted) return result;
    enterInterruptKey();
  }
}

DosResult result(host::Outcome outcome) {
  std::uint16_t code = codeFor(outcome.failure);
  return {code, code == 0 ? outcome.value : 0};
}

DosResult openAs(const char* name, host::OpenMode mode) {
  host::File opened = 0;
  host::Failure failure = asService([&] {
                            return host::Outcome{0, host::files.open(name, mode, opened)};
                          }).failure;
  if (failure.kind != host::Failure::Kind::none) return {codeFor(failure), 0};
  for (std::uint16_t handle = kStandardHandleCount; handle < kHandleCount; ++handle) {
    if (table.slots[handle] == Slot::free) {
      table.slots[handle] = host::isTerminal(opened) ? Slot::terminal : Slot::open;
      table.files[handle] = opened;
      return {0, handle};
    }
  }
  host::files.close(opened);
  return {host::kTooManyOpenFiles, 0};
}

// Whether a file stands behind the handle. If none does, answer is what the
// service gives: 6 for a handle not in the table, ifNoFile for handles 3 and 4.
bool lookUp(std::uint16_t handle, DosResult ifNoFile, host::File& file, DosResult& answer) {
  Slot slot = handle < kHandleCount ? table.slots[handle] : Slot::free;
  if (slot == Slot::open || slot == Slot::terminal) {
    file = table.files[handle];
    return true;
  }
  answer = slot == Slot::noFile ? ifNoFile : DosResult{host::kInvalidHandle, 0};
  return false;
}

// All but a plain read that succeeded: the typed line's echo, a failure, the
// interrupt key (after which the read is made again).
[[gnu::noinline]] DosResult finishRead(std::uint16_t handle, std::uint8_t* bytes,
                                       std::uint16_t count, host::Outcome read) {
  for (;;) {
    switch (read.failure.kind) {
      case host::Failure::Kind::none:
        if (table.slots[handle] == Slot::terminal) keyboard::echo(bytes, read.value);
        return {0, read.value};
      case host::Failure::Kind::interrupted:
        enterInterruptKey();
        break;
      default:
        return {codeFor(read.failure), 0};
    }
    read = host::files.read(table.files[handle], bytes, count);
  }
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

// The refill of every input buffer comes through here, so the common case,
// a plain read that succeeds, goes straight through: some 30 instructions a
// read fewer, 0.24 M a MiB read.
DosResult dosRead(std::uint16_t handle, std::uint8_t* bytes, std::uint16_t count) {
  if (handle < kHandleCount && table.slots[handle] == Slot::open) {
    host::Outcome read = host::files.read(table.files[handle], bytes, count);
    if (read.failure.kind == host::Failure::Kind::none) return {0, read.value};
    return finishRead(handle, bytes, count, read);
  }
  host::File file;
  DosResult answer;
  if (!lookUp(handle, {0, 0}, file, answer)) return answer;
  return finishRead(handle, bytes, count, host::files.read(file, bytes, count));
}

DosResult dosWrite(std::uint16_t handle, const std::uint8_t* bytes, std::uint16_t count) {
  host::File file;
  DosResult answer;
  if (!lookUp(handle, {0, count}, file, answer)) return answer;
  if (count == 0) return {codeFor(host::files.truncate(file)), 0};
  std::uint32_t done = 0;
  for (;;) {
    host::Outcome written = host::files.write(file, bytes + done, count - done);
    done += written.value;
    if (written.failure.kind != host::Failure::Kind::interrupted) {
      return {codeFor(written.failure), done};
    }
    enterInterruptKey();
  }
}

std::uint16_t dosClose(std::uint16_t handle) {
  if (handle < kStandardHandleCount) return 0;
  host::File file;
  DosResult answer;
  if (!lookUp(handle, {0, 0}, file, answer)) return host::kInvalidHandle;
  table.slots[handle] = Slot::free;
  return codeFor(host::files.close(file));
}

DosResult dosIsCharacterDevice(std::uint16_t handle) {
  host::File file;
  DosResult answer;
  if (!lookUp(handle, {0, 1}, file, answer)) return answer;
  return result(host::files.isCharacterDevice(file));
}

DosResult dosSeek(std::uint16_t handle, std::int32_t offset, SeekFrom from) {
  host::File file;
  DosResult answer;
  if (!lookUp(handle, {0, 0}, file, answer)) return answer;
  return result(host::files.seek(file, offset, from));
}

}  // namespace pc
