// in_a_console PROGRAM [ARGUMENT...]: runs PROGRAM in this process's console,
// as a shell runs a command, and exits with its status. The console was there
// before the program, as a Command Prompt's is; Wine makes one for each
// program that it starts from a terminal, which would be the program's alone.
#include <windows.h>

#include <string>

namespace {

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
  WaitForSingleObject(child.hProcess, INFINITE);
  DWORD status = 1;
  GetExitCodeProcess(child.hProcess, &status);
  return static_cast<int>(status);
}
