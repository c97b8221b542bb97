// in_a_console PROGRAM [ARGUMENT...]: runs PROGRAM in this process's console,
// as a shell runs a command, and exits with its status. The console was there
// before the program, as a Command Prompt's is; Wine makes one for each
// program that it starts from a terminal, which would be the program's alone.
//
// Wine's console keeps the size it started with whatever its terminal does,
// so a test resizes it as a user resizes a window: with IN_A_CONSOLE_RESIZE
// naming a file, each time the file appears holding "COLUMNS ROWS" the
// console's window and buffer take that size, and the file is deleted.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <string>

namespace {

constexpr DWORD kPollMilliseconds = 20;
constexpr DWORD kVariableCapacity = 1024;

// The buffer is never smaller than the window: first wide and tall enough
// for both, then the window, then the buffer as the window.
void resize(HANDLE console, SHORT columns, SHORT rows) {
  CONSOLE_SCREEN_BUFFER_INFO info;
  if (!GetConsoleScreenBufferInfo(console, &info)) return;
  COORD both = {std::max(columns, info.dwSize.X), std::max(rows, info.dwSize.Y)};
  SetConsoleScreenBufferSize(console, both);
  SMALL_RECT window = {0, 0, static_cast<SHORT>(columns - 1), static_cast<SHORT>(rows - 1)};
  SetConsoleWindowInfo(console, TRUE, &window);
  SetConsoleScreenBufferSize(console, {columns, rows});
}

void resizeWhenAsked(const wchar_t* request, HANDLE child) {
  HANDLE console =
      CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                  nullptr, OPEN_EXISTING, 0, nullptr);
  while (WaitForSingleObject(child, kPollMilliseconds) == WAIT_TIMEOUT) {
    FILE* asked = _wfopen(request, L"r");
    if (asked == nullptr) continue;
    int columns = 0;
    int rows = 0;
    bool read = std::fscanf(asked, "%d %d", &columns, &rows) == 2;
    std::fclose(asked);
    if (!read) continue;  // not yet written whole
    resize(console, static_cast<SHORT>(columns), static_cast<SHORT>(rows));
    DeleteFileW(request);
  }
}

// As a shell, the interrupt key is the program's: this process outlives it.
BOOL WINAPI keepRunning(DWORD event) {
  return event == CTRL_C_EVENT || event == CTRL_BREAK_EVENT;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc < 2) return 2;
  // Each argument quoted whole; the tests' arguments hold no quotes.
  std::wstring line;
  for (int i = 1; i < argc; ++i) {
    if (i > 1) line += L' ';
    line += L'"';
    line += argv[i];
    line += L'"';
  }
  SetConsoleCtrlHandler(keepRunning, TRUE);
  STARTUPINFOW startup = {};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
  startup.hStdOutput = GetStdHandle(STD_OUTPUT_HANDLE);
  startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);
  PROCESS_INFORMATION child;
  if (!CreateProcessW(nullptr, line.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup,
                      &child)) {
    return 3;
  }
  wchar_t request[kVariableCapacity];
  DWORD length = GetEnvironmentVariableW(L"IN_A_CONSOLE_RESIZE", request, kVariableCapacity);
  if (length > 0 && length < kVariableCapacity) resizeWhenAsked(request, child.hProcess);
  WaitForSingleObject(child.hProcess, INFINITE);
  DWORD status = 1;
  GetExitCodeProcess(child.hProcess, &status);
  return static_cast<int>(status);
}
