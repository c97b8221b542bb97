#include "textio/disk_device.h"

#include "pc/dos.h"
#include "textio/io_status.h"
#include "textio/text.h"

namespace textio {

namespace {

constexpr std::uint16_t kLastStandardHandle = pc::kStandardHandleCount - 1;

// An appended file continues its text: an end-of-text mark near its end is
// cut off first, so that what is appended is not hidden behind it.
std::uint16_t cutAtEndOfTextMark(TextFile& file) {
  pc::DosResult end = pc::dosSeek(file.handle, 0, pc::SeekFrom::end);
  if (end.error != 0) return end.error;
  std::uint32_t start = end.value > kTextBufferSize ? end.value - kTextBufferSize : 0;
  pc::DosResult at =
      pc::dosSeek(file.handle, static_cast<std::int32_t>(start), pc::SeekFrom::start);
  if (at.error != 0) return at.error;
  pc::DosResult tail = pc::dosRead(file.handle, file.buffer, kTextBufferSize);
  if (tail.error != 0) return tail.error;
  for (std::uint32_t i = 0; i < tail.value; ++i) {
    if (file.buffer[i] != kEndOfTextMark) continue;
    at = pc::dosSeek(file.handle, static_cast<std::int32_t>(start + i), pc::SeekFrom::start);
    if (at.error != 0) return at.error;
    return pc::dosWrite(file.handle, file.buffer, 0).error;  // a count of 0 cuts the file
  }
  return 0;
}

std::uint16_t writeOut(TextFile& file, bool shortWriteFails) {
  std::uint16_t count = file.bufferPos;
  file.bufferPos = 0;
  pc::DosResult written = pc::dosWrite(file.handle, file.buffer, count);
  if (written.error != 0) return written.error;
  if (shortWriteFails && written.value < count) return kShortDiskWrite;
  return 0;
}

// A device writes out at each statement's end, a disk file only when its
// buffer is full and at the close.
std::uint16_t settleKind(TextFile& file) {
  pc::DosResult device = pc::dosIsCharacterDevice(file.handle);
  if (device.error != 0) return device.error;
  file.inOutOp = device.value != 0 ? deviceWrite : diskWrite;
  file.flushOp = device.value != 0 ? deviceWrite : nullptr;
  return 0;
}

// The standard output's kind is asked at its first write-out, not at its
// open: in a run the console takes it over before anything is written, and
// the answer would be thrown away (the budget of system calls a run).
std::uint16_t settleThenWrite(TextFile& file) {
  std::uint16_t status = settleKind(file);
  return status != 0 ? status : file.inOutOp(file);
}
std::uint16_t settleThenFlush(TextFile& file) {
  std::uint16_t status = settleKind(file);
  return status != 0 || file.flushOp == nullptr ? status : file.flushOp(file);
}

}  // namespace

std::uint16_t diskOpen(TextFile& file) {
  file.handle = 0;
  bool input = file.mode == modeInput;
  if (!input) file.handle = 1;
  if (file.name[0] != '\0') {
    pc::DosResult opened = input                    ? pc::dosOpen(file.name, pc::Access::readOnly)
                           : file.mode == modeInOut ? pc::dosOpen(file.name, pc::Access::readWrite)
                                                    : pc::dosCreate(file.name);
    if (opened.error != 0) return opened.error;
    file.handle = static_cast<std::uint16_t>(opened.value);
  }
  if (input) {
    file.inOutOp = diskRead;
    file.flushOp = nullptr;
    file.closeOp = diskClose;
    return 0;
  }
  if (file.name[0] == '\0' && file.mode == modeOutput) {
    file.inOutOp = settleThenWrite;
    file.flushOp = settleThenFlush;
    file.closeOp = diskClose;
    return 0;
  }
  std::uint16_t status = settleKind(file);
  if (status == 0 && file.inOutOp == diskWrite && file.mode == modeInOut) {
    status = cutAtEndOfTextMark(file);
  }
  if (status != 0) {
    diskClose(file);  // the open fails, so it must not keep the handle
    return status;
  }
  file.mode = modeOutput;
  file.closeOp = diskClose;
  return 0;
}

std::uint16_t diskRead(TextFile& file) {
  pc::DosResult read = pc::dosRead(file.handle, file.buffer, file.bufferSize);
  file.bufferPos = 0;
  file.bufferEnd = read.error == 0 ? static_cast<std::uint16_t>(read.value) : 0;
  return read.error;
}

std::uint16_t diskWrite(TextFile& file) {
  return writeOut(file, true);
}
std::uint16_t deviceWrite(TextFile& file) {
  return writeOut(file, false);
}

std::uint16_t diskClose(TextFile& file) {
  if (file.handle <= kLastStandardHandle) return 0;  // the standard handles stay open
  return pc::dosClose(file.handle);
}

}  // namespace textio
