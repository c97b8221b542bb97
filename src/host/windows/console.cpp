#include "host/windows/console.h"

#include <windows.h>

#include <atomic>

#include "host/display.h"
#include "host/failures.h"
#include "host/host.h"
#include "host/seams.h"
#include "host/windows/events.h"
#include "host/windows/write_all.h"

namespace host {

namespace windows {

namespace {

// The presenter's sequences, and LF as a line feed alone, as a terminal takes it.
constexpr DWORD kRunOutputModes =
    ENABLE_PROCESSED_OUTPUT | ENABLE_VIRTUAL_TERMINAL_PROCESSING | DISABLE_NEWLINE_AUTO_RETURN;

constexpr char kOldConsole[] =
    "zerodiag: this console does not take escape sequences; it needs Windows 10 "
    "version 1809 or later, or Windows Terminal.\r\n";
constexpr UINT kRefusedStatus = 1;

struct Console {
  HANDLE output = INVALID_HANDLE_VALUE;  // CONOUT$
  HANDLE input = INVALID_HANDLE_VALUE;   // CONIN$
  // The window's size, asked once and again only after a resize.
  bool sized;
  bool sizeKnown;
  std::uint16_t columns;
  std::uint16_t rows;
  DWORD outputModeAsFound;
  DWORD inputModeAsFound;
  bool inputTaken;
  UINT codePageAsFound;
  std::atomic<bool> taken;
};

Console console;

HANDLE openDevice(const wchar_t* name) {
  return CreateFileW(name, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                     nullptr, OPEN_EXISTING, 0, nullptr);
}

// A handle on a console answers GetConsoleMode; anything else is no console.
HANDLE openConsoleDevice(const wchar_t* name, DWORD& mode) {
  HANDLE handle = openDevice(name);
  if (handle != INVALID_HANDLE_VALUE && !GetConsoleMode(handle, &mode)) {
    CloseHandle(handle);
    handle = INVALID_HANDLE_VALUE;
  }
  return handle;
}

[[noreturn]] void refuse() {
  DWORD put;
  WriteFile(GetStdHandle(STD_ERROR_HANDLE), kOldConsole, sizeof kOldConsole - 1, &put, nullptr);
  ExitProcess(kRefusedStatus);
}

bool attached() {
  return console.output != INVALID_HANDLE_VALUE;
}

}  // namespace

void openConsole() {
  console.sized = false;
  DWORD mode;
  console.output = openConsoleDevice(L"CONOUT$", mode);
  if (!attached()) return;
  // Asked by trying, as the console's own documentation says to: a console
  // before Windows 10 1809 refuses the modes.
  if (!SetConsoleMode(console.output, mode | kRunOutputModes)) refuse();
  SetConsoleMode(console.output, mode);
  console.input = openConsoleDevice(L"CONIN$", mode);
}

void takeConsole() {
  if (!attached() || console.taken) return;
  GetConsoleMode(console.output, &console.outputModeAsFound);
  console.codePageAsFound = GetConsoleOutputCP();
  console.inputTaken = console.input != INVALID_HANDLE_VALUE &&
                       GetConsoleMode(console.input, &console.inputModeAsFound);
  SetConsoleMode(console.output, console.outputModeAsFound | kRunOutputModes);
  SetConsoleOutputCP(CP_UTF8);
  // Typed keys draw nothing but while a line is read; the interrupt key stays
  // as it was.
  if (console.inputTaken) {
    SetConsoleMode(console.input, console.inputModeAsFound & ~ENABLE_ECHO_INPUT);
  }
  console.taken = true;
}

void giveConsoleBack() {
  if (!console.taken.exchange(false)) return;
  SetConsoleMode(console.output, console.outputModeAsFound);
  SetConsoleOutputCP(console.codePageAsFound);
  if (console.inputTaken) SetConsoleMode(console.input, console.inputModeAsFound);
}

Outcome readTypedLine(void* input, std::uint8_t* bytes, std::uint16_t capacity) {
  if (interruptKeyPending()) return {0, kInterrupted};
  // The console echoes the line as it is typed, and ends it with CR LF as a
  // text line ends; the echo is the console's own, as it was found.
  bool echo = console.taken && console.inputTaken;
  if (echo) SetConsoleMode(console.input, console.inputModeAsFound);
  DWORD got = 0;
  if (!ReadFile(input, bytes, capacity, &got, nullptr)) got = 0;
  if (echo) SetConsoleMode(console.input, console.inputModeAsFound & ~ENABLE_ECHO_INPUT);
  // The interrupt key ends the read with nothing read, before its handler
  // has told that it came.
  if (got == 0 && waitForInterruptKey()) return {0, kInterrupted};
  // The echo went where the console's cursor stood.
  if (got > 0) requestRepaint();
  return {got, kSuccess};
}

}  // namespace windows

using windows::console;

bool displayAttached() {
  const testing::FakeDisplay* fake = testDisplay();
  return fake ? fake->write != nullptr : windows::attached();
}

bool displaySize(std::uint16_t& columns, std::uint16_t& rows) {
  if (const testing::FakeDisplay* fake = testDisplay())
    return testDisplaySize(*fake, columns, rows);
  if (!windows::attached()) return false;
  if (!console.sized) {
    console.sized = true;
    CONSOLE_SCREEN_BUFFER_INFO info = {};
    console.sizeKnown = GetConsoleScreenBufferInfo(console.output, &info) != 0;
    // The window onto the console's buffer is what the user sees.
    console.columns = static_cast<std::uint16_t>(info.srWindow.Right - info.srWindow.Left + 1);
    console.rows = static_cast<std::uint16_t>(info.srWindow.Bottom - info.srWindow.Top + 1);
  }
  if (!console.sizeKnown) return false;
  columns = console.columns;
  rows = console.rows;
  return true;
}

bool writeDisplay(const std::uint8_t* bytes, std::size_t count) {
  if (const testing::FakeDisplay* fake = testDisplay())
    return writeTestDisplay(*fake, bytes, count);
  if (!windows::attached()) return false;
  return windows::writeAll(console.output, bytes, count, windows::InterruptKey::waits).failure ==
         kSuccess;
}

// The console's output code page is UTF-8 for the whole run.
Charset terminalCharset() {
  return Charset::kUtf8;
}

const Glyph* displayGlyphs() {
  const testing::FakeDisplay* fake = testDisplay();
  return fake ? testDisplayGlyphs(*fake) : glyphsFor(terminalCharset()).data();
}

// No job control moves a run away from its console and back.
bool takeDisplayBack() {
  return false;
}

void forgetDisplaySize() {
  console.sized = false;
}

void emptyKeyboard() {
  if (console.input != INVALID_HANDLE_VALUE && !testDisplay())
    FlushConsoleInputBuffer(console.input);
}

Outcome readKeyboardLine(std::uint8_t* bytes, std::uint16_t capacity) {
  if (console.input == INVALID_HANDLE_VALUE || testDisplay()) return {0, kSuccess};
  return windows::readTypedLine(console.input, bytes, capacity);
}

}  // namespace host
