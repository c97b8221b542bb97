/*
 * Takes a text file record from binding through opening to closing, calling the device through
 * function pointers kept in the record. Binding must come first, since an open refuses a record
 * whose mode is neither closed nor open. Failures are left in ioStatus, not returned.
 */
#include "textio/text_file.h"

#include <algorithm>
#include <cstring>

#include "textio/disk_device.h"
#include "textio/io_status.h"

namespace textio {

namespace {

bool isOpen(const TextFile& file) {
  return file.mode == modeInput || file.mode == modeOutput;
}

void openAs(TextFile& file, std::uint16_t mode) {
  if (isOpen(file)) {
    // The outcome of this close is not checked; the new open goes ahead regardless.
    closeFile(file);
  } else if (file.mode != modeClosed) {
    ioStatus = kFileNotAssigned;
    return;
  }
  // Set before the call, so the open operation sees which mode is wanted.
  file.mode = mode;
  file.bufferPos = 0;
  file.bufferEnd = 0;
  std::uint16_t status = file.openOp(file);
  if (status != 0) {
    ioStatus = status;
    file.mode = modeClosed;
  }
}

}  // namespace

void assignFile(TextFile& file, Text name) {
  file.handle = 0;
  file.mode = modeClosed;
  file.bufferSize = kTextBufferSize;
  file.reserved = 0;
  file.bufferPos = 0;
  file.bufferEnd = 0;
  file.buffer = file.ownBuffer;
  // The other operations stay null; the closed mode keeps closeFile from calling them.
  file.openOp = diskOpen;
  file.inOutOp = nullptr;
  file.flushOp = nullptr;
  file.closeOp = nullptr;
  std::memset(file.userData, 0, sizeof file.userData);
  std::size_t length = std::min<std::size_t>(lengthOf(name), kMaxNameLength);
  const std::uint8_t* bytes = bytesOf(name);
  // A zero byte ends the name early: bytes A, 0, B give A.
  const void* zero = std::memchr(bytes, 0, length);
  if (zero) length = static_cast<std::size_t>(static_cast<const std::uint8_t*>(zero) - bytes);
  std::memcpy(file.name, bytes, length);
  file.name[length] = '\0';
}

void openForReading(TextFile& file) {
  openAs(file, modeInput);
}
void openForWriting(TextFile& file) {
  openAs(file, modeOutput);
}
void openForAppending(TextFile& file) {
  openAs(file, modeInOut);
}

void closeFile(TextFile& file) {
  if (file.mode == modeOutput) {
    // Buffered output must go out before the close operation runs.
    callInOut(file);
  } else if (file.mode != modeInput) {
    ioStatus = kFileNotOpen;
    return;
  }
  storeFailure(file.closeOp(file));
  file.mode = modeClosed;
}

void finishStatement(TextFile& file) {
  if (file.flushOp && ioStatus == 0) callFlush(file);
}

void callInOut(TextFile& file) {
  storeFailure(file.inOutOp(file));
}
void callFlush(TextFile& file) {
  storeFailure(file.flushOp(file));
}

}  // namespace textio
