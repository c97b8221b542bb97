#include "host/windows/console.h"

#include <windows.h>

#include <atomic>

#include "host/display_sink.h"
#include "host/windows/write_all.h"

namespace host::windows {

namespace {

// The display's sequences, and LF as a line feed alone, as a terminal takes it.
constexpr DWORD kRunOutputModes =
    ENABLE_PROCESSED_OUTPUT | ENABLE_VIRTUAL_TERMINAL_PROCESSING | DISABLE_NEWLINE_AUTO_RETURN;

constexpr char kOldConsole[] =
    "zerodiag: this console is older than the display needs: Windows 10 version "
    "1809 or later, or Windows Terminal.\r\n";
constexpr UINT kRefusedStatus = 1;

constexpr char kPressAnyKey[] = "Press any key to close this window.";
// How long Wine may list a process of its own in a console it made, and how
// often the list is asked meanwhile.
constexpr DWORD kWineListMilliseconds = 500;
constexpr DWORD kListPollMilliseconds = 10;
// How often the wait for that key looks whether the interrupt key came.
constexpr DWORD kKeyPollMilliseconds = 50;

// Windows 10 version 1809.
constexpr DWORD kFirstMajorVersion = 10;
constexpr DWORD kFirstBuild = 17763;
using VersionCall = LONG(WINAPI*)(OSVERSIONINFOW*);
using VisibleCall = BOOL(WINAPI*)(HWND);

struct Console {
  HANDLE output = INVALID_HANDLE_VALUE;  // CONOUT$
  HANDLE input = INVALID_HANDLE_VALUE;   // CONIN$
  // The window's size as last asked.
  bool sizeKnown;
  std::uint16_t columns;
  std::uint16_t rows;
  DWORD outputModeAsFound;
  DWORD inputModeAsFound;
  bool inputTaken;
  UINT codePageAsFound;
  std::atomic<bool> taken;
  std::atomic<std::uint8_t> requests;
  // The interrupt key came while the window waits: a key like any other.
  std::atomic<bool> interruptKeyCame;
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

// Wine's ntdll alone has this call.
bool underWine() {
  return GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "wine_get_version") != nullptr;
}

// The system's own numbers: ntdll's call answers them as they are, where
// kernel32's answer what the program's manifest claims to know.
bool systemIsRecentEnough() {
  FARPROC found = GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "RtlGetVersion");
  if (found == nullptr) return false;
  OSVERSIONINFOW version = {};
  version.dwOSVersionInfoSize = sizeof version;
  reinterpret_cast<VersionCall>(reinterpret_cast<void*>(found))(&version);
  return systemTakesTheDisplay(version.dwMajorVersion, version.dwBuildNumber, underWine());
}

// Whether the program is alone in its console. Wine lists, for a moment
// after it made a console, a process of its own among the console's: under
// Wine the list is asked again until that moment is over.
bool aloneInTheConsole() {
  for (DWORD waited = 0;; waited += kListPollMilliseconds) {
    DWORD processes[2];
    if (GetConsoleProcessList(processes, 2) == 1) return true;
    if (!underWine() || waited >= kWineListMilliseconds) return false;
    Sleep(kListPollMilliseconds);
  }
}

// Whether the console shows a window of its own. Wine's console on a
// terminal and a pseudo-console (a terminal program's, ssh's) have none, or
// a hidden one. Asked of user32 only at the end of a run in a console, so
// that no other run loads it.
bool showsAWindow() {
  HWND window = GetConsoleWindow();
  if (window == nullptr) return false;
  HMODULE user = LoadLibraryW(L"user32.dll");
  FARPROC found = user == nullptr ? nullptr : GetProcAddress(user, "IsWindowVisible");
  return found != nullptr && reinterpret_cast<VisibleCall>(reinterpret_cast<void*>(found))(window);
}

[[noreturn]] void refuse() {
  DWORD put;
  WriteFile(GetStdHandle(STD_ERROR_HANDLE), kOldConsole, sizeof kOldConsole - 1, &put, nullptr);
  holdTheWindow();
  ExitProcess(kRefusedStatus);
}

// The window onto the console's buffer is what the user sees; whether its
// size is another now.
bool askSize() {
  CONSOLE_SCREEN_BUFFER_INFO info = {};
  bool known = GetConsoleScreenBufferInfo(console.output, &info) != 0;
  auto columns = static_cast<std::uint16_t>(info.srWindow.Right - info.srWindow.Left + 1);
  auto rows = static_cast<std::uint16_t>(info.srWindow.Bottom - info.srWindow.Top + 1);
  bool changed = known != console.sizeKnown || columns != console.columns || rows != console.rows;
  console.sizeKnown = known;
  console.columns = columns;
  console.rows = rows;
  return changed;
}

}  // namespace

bool systemTakesTheDisplay(std::uint32_t majorVersion, std::uint32_t build, bool wine) {
  return wine || majorVersion > kFirstMajorVersion ||
         (majorVersion == kFirstMajorVersion && build >= kFirstBuild);
}

void openConsole() {
  console.sizeKnown = false;
  console.requests = 0;
  DWORD mode;
  console.output = openConsoleDevice(L"CONOUT$", mode);
  if (!consoleAttached()) return;
  DWORD outputMode = mode;
  console.input = openConsoleDevice(L"CONIN$", mode);
  // The system's build decides, not the modes alone: consoles from Windows 10
  // 1511 on take both bits, but the display is made and documented for the
  // console of 1809 and later. The modes are tried as well, as the console's
  // documentation says to: one set to its legacy mode refuses them on any
  // build, and under Wine, whatever version it says it is, they alone decide.
  if (!systemIsRecentEnough() || !SetConsoleMode(console.output, outputMode | kRunOutputModes)) {
    refuse();
  }
  SetConsoleMode(console.output, outputMode);
  askSize();
}

void takeConsole() {
  if (!consoleAttached() || console.taken) return;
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

void holdTheWindow() {
  if (!consoleAttached() || console.input == INVALID_HANDLE_VALUE || !showsAWindow() ||
      !aloneInTheConsole()) {
    return;
  }
  DWORD put;
  WriteFile(console.output, kPressAnyKey, sizeof kPressAnyKey - 1, &put, nullptr);
  // A key typed before the line was there does not close the window unread.
  FlushConsoleInputBuffer(console.input);
  console.interruptKeyCame = false;
  // Ctrl-C and Ctrl-Break come as events to the handler, whatever the mode.
  while (!console.interruptKeyCame) {
    if (WaitForSingleObject(console.input, kKeyPollMilliseconds) != WAIT_OBJECT_0) continue;
    INPUT_RECORD event = {};
    DWORD got = 0;
    if (!ReadConsoleInputW(console.input, &event, 1, &got)) return;
    if (got == 1 && event.EventType == KEY_EVENT && event.Event.KeyEvent.bKeyDown) return;
  }
}

void keyForTheWindow() {
  console.interruptKeyCame = true;
}

bool consoleAttached() {
  return console.output != INVALID_HANDLE_VALUE;
}

bool consoleSize(std::uint16_t& columns, std::uint16_t& rows) {
  if (!consoleAttached() || !console.sizeKnown) return false;
  columns = console.columns;
  rows = console.rows;
  return true;
}

bool writeConsole(const std::uint8_t* bytes, std::size_t count, bool) {
  if (!consoleAttached()) return false;
  return writeAll(console.output, bytes, count).failure == Failure::none;
}

std::uint8_t takeConsoleRequests() {
  std::uint8_t taken = console.requests.exchange(0);
  if (consoleAttached() && askSize()) taken |= kResize;
  return taken;
}

void* consoleInput() {
  return console.input == INVALID_HANDLE_VALUE ? nullptr : console.input;
}

void echoWhileTyping(bool typing) {
  // The echo is the console's own, as it was found.
  if (!console.taken || !console.inputTaken) return;
  SetConsoleMode(console.input,
                 typing ? console.inputModeAsFound : console.inputModeAsFound & ~ENABLE_ECHO_INPUT);
}

void askDisplayFor(std::uint8_t request) {
  console.requests.fetch_or(request);
}

}  // namespace host::windows
