// The system's files, as the DOS file services ask for them: one table of
// calls, which a test replaces an entry of to inject a fault. Each host
// sorts its system's own failures into this one list, in one table.
#pragma once

#include <cstddef>
#include <cstdint>

namespace host {

// How a call failed.
enum class Failure : std::uint8_t {
  none,
  // Of the name or the handle.
  fileNotFound,
  pathNotFound,
  tooManyOpenFiles,
  accessDenied,
  invalidHandle,
  // Of the device, in the order in which the PC and Windows number them.
  writeProtected,
  unknownUnit,
  notReady,
  unknownCommand,
  dataError,
  badRequestLength,
  seekError,
  unknownMedium,
  sectorNotFound,
  outOfPaper,
  writeFault,
  readFault,
  generalFailure,
  // Of the call.
  diskFull,     // a write took fewer bytes than it was given
  interrupted,  // the interrupt key came during the call
  again,        // another signal ended a wait: the caller makes the call again
};
constexpr Failure kFirstDeviceFailure = Failure::writeProtected;
constexpr Failure kLastDeviceFailure = Failure::generalFailure;

// A count or a position, or the call's failure.
struct Outcome {
  std::uint32_t value;
  Failure failure;
};

using File = std::intptr_t;  // a descriptor or a handle: opaque above host/
enum class OpenMode : std::uint8_t { readOnly, readWrite, create };
enum class SeekFrom : std::uint8_t { start, current, end };

struct Opened {
  File file;
  // A terminal is read as typed lines are (readTypedLine).
  bool terminal;
};

// A call that waits (an open or a read of a FIFO or a terminal) ends with
// `interrupted` once the interrupt key comes, and with `again` when another
// signal ended the wait.
struct FileCalls {
  Failure (*open)(const char* name, OpenMode mode, Opened& opened);
  Outcome (*read)(File file, std::uint8_t* bytes, std::uint16_t count);
  // One line as the terminal's line editing gives it, echoed while it is
  // typed; 0 bytes at the end of the input.
  Outcome (*readTypedLine)(File file, std::uint8_t* bytes, std::uint16_t count);
  // All of the bytes, unless the call fails; a full disk is `diskFull` with
  // the count that went.
  Outcome (*write)(File file, const std::uint8_t* bytes, std::uint16_t count);
  Failure (*close)(File file);
  Outcome (*seek)(File file, std::int32_t offset, SeekFrom from);
  Outcome (*isCharacterDevice)(File file);  // value 1 for a device
  // Cuts a regular file at its position; a device or a pipe has no end to cut.
  Failure (*truncate)(File file);
};
extern FileCalls files;
extern const FileCalls kSystemFiles;

// 0, 1 and 2: the process's standard input, output and error.
File standardFile(int number);

}  // namespace host
