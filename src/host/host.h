// The real system under the PC, as pc/ asks for it and no more: files, the
// process's standard output and its end, the keys and signals (or console
// events), and the display that shows screen memory, with its keyboard. One
// host implements it, host/posix/ or host/windows/; what both need lives once
// in host/ itself: screen memory, the presenter, the character sets.
#pragma once

#include <cstddef>
#include <cstdint>

#include "host/screen.h"

namespace host {

// How a call failed, in the PC's terms; each host maps its own failures onto
// these in one table.
struct Failure {
  enum class Kind : std::uint8_t {
    none,
    dosError,     // number: DOS's error number (2 file not found, 5 access denied ...)
    deviceError,  // number: the PC's device error number (2 not ready, 11 read fault ...)
    diskFull,     // a write took fewer bytes than it was given
    interrupted,  // the interrupt key came before or during the call
  };
  Kind kind;
  std::uint8_t number;
  bool operator==(const Failure&) const = default;
};
constexpr Failure kSuccess = {Failure::Kind::none, 0};

// A count or a position, or the call's failure.
struct Outcome {
  std::uint32_t value;
  Failure failure;
};

// ---- Files
using File = std::intptr_t;  // a descriptor or a handle: opaque above host/
enum class OpenMode : std::uint8_t { readOnly, readWrite, create };
enum class SeekFrom : std::uint8_t { start, current, end };

// The calls behind the DOS file services, in one table that a test replaces
// an entry of to inject a fault. A call that the system makes wait ends with
// `interrupted` once the interrupt key comes; any other signal only lets it
// start again.
struct FileCalls {
  Failure (*open)(const char* name, OpenMode mode, File& opened);
  Outcome (*read)(File file, std::uint8_t* bytes, std::uint16_t count);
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
// A file that is a terminal is read as typed lines are: echoed as they are
// typed, and ended by CR LF as a text line is.
bool isTerminal(File file);

// ---- The process
// As the program finds it: closed standard streams are reopened on the null
// device, so that no file of the program takes a standard number; the display
// is opened, and its character set chosen.
void start();
// To the standard output, whatever it is; a failure there is ignored.
void writeStandardOutput(const std::uint8_t* bytes, std::size_t count);
[[noreturn]] void exitProcess(std::uint8_t status);

// ---- Keys and signals
// The interrupt key is the PC's break key too: onBreak runs at its press, at
// an unforeseen moment, and may only set a flag. The display's settings are
// taken while the handlers are in: typed keys are not echoed.
void installHandlers(void (*onBreak)());
// Puts back all that installHandlers recorded; the interrupt key is held from
// here to the end of the process.
void restoreHandlers();
// Whether the interrupt key came since this was last asked.
bool takeInterruptKey();

// ---- The display and its keyboard
// The size of the user's terminal or console window, when there is one that says.
bool displaySize(std::uint16_t& columns, std::uint16_t& rows);
// The display shows this screen memory from now on; what it shows until the
// next update is unknown.
void attachScreen(Screen& screen);
// Brings the display up to date with screen memory, the cursor at cursor.
void present(Position cursor);
// Told before screen memory's window scrolls up by lines (0: is blanked), in
// attribute: a scroll of the whole screen is done by the display itself, so
// that the line leaving the top reaches its scrollback.
void beforeScrollUp(Rect window, std::uint8_t lines, std::uint8_t attribute);
void bell();
// Takes and discards every keystroke that waits.
void emptyKeyboard();
// One typed line as the display's line editing gives it, echoed while it is
// typed and ended by CR LF; 0 at the end of the input or without a display.
Outcome readKeyboardLine(std::uint8_t* bytes, std::uint16_t capacity);

}  // namespace host
