// console_of PROGRAM [KEY]: the console that the running process PROGRAM
// (zerodiag.exe) is in, as a user at its window sees it: its window's rows in
// UTF-8 on the standard output, trailing blanks trimmed; with KEY, that key
// pressed there instead: one character, Enter, or C-c.
// Exit 1 when no such process runs or its console cannot be reached.
#include <windows.h>
// After windows.h, which it needs.
#include <tlhelp32.h>

#include <string>

namespace {

DWORD processNamed(const wchar_t* name) {
  HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
  if (snapshot == INVALID_HANDLE_VALUE) return 0;
  PROCESSENTRY32W entry = {};
  entry.dwSize = sizeof entry;
  DWORD found = 0;
  for (BOOL more = Process32FirstW(snapshot, &entry); more && found == 0;
       more = Process32NextW(snapshot, &entry)) {
    if (lstrcmpiW(entry.szExeFile, name) == 0) found = entry.th32ProcessID;
  }
  CloseHandle(snapshot);
  return found;
}

HANDLE openDevice(const wchar_t* name) {
  return CreateFileW(name, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                     nullptr, OPEN_EXISTING, 0, nullptr);
}

void writeAll(HANDLE to, const std::string& bytes) {
  DWORD put = 0;
  WriteFile(to, bytes.data(), static_cast<DWORD>(bytes.size()), &put, nullptr);
}

bool showWindow(HANDLE output, HANDLE to) {
  CONSOLE_SCREEN_BUFFER_INFO info;
  if (!GetConsoleScreenBufferInfo(output, &info)) return false;
  int columns = info.srWindow.Right - info.srWindow.Left + 1;
  std::string shown;
  for (SHORT row = info.srWindow.Top; row <= info.srWindow.Bottom; ++row) {
    std::wstring text(static_cast<std::size_t>(columns), L' ');
    DWORD read = 0;
    ReadConsoleOutputCharacterW(output, text.data(), static_cast<DWORD>(columns),
                                {info.srWindow.Left, row}, &read);
    text.erase(text.find_last_not_of(L' ') + 1);
    std::string line(text.size() * 3, '\0');
    int length = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()),
                                     line.data(), static_cast<int>(line.size()), nullptr, nullptr);
    line.resize(static_cast<std::size_t>(length));
    shown += line + "\n";
  }
  // The rows below the last that holds anything show nothing.
  while (shown.size() >= 2 && shown.compare(shown.size() - 2, 2, "\n\n") == 0) shown.pop_back();
  writeAll(to, shown == "\n" ? "" : shown);
  return true;
}

// As the keyboard gives it: Ctrl-C as its key with Ctrl held, which the
// console takes for its Ctrl-C event while its input is processed.
bool press(HANDLE input, const std::wstring& key) {
  bool enter = key == L"Enter";
  bool interrupt = key == L"C-c";
  if (!enter && !interrupt && key.size() != 1) return false;
  constexpr wchar_t kCtrlC = L'C' - L'@';
  INPUT_RECORD records[2] = {};
  for (int i = 0; i < 2; ++i) {
    records[i].EventType = KEY_EVENT;
    KEY_EVENT_RECORD& event = records[i].Event.KeyEvent;
    event.bKeyDown = i == 0;
    event.wRepeatCount = 1;
    event.wVirtualKeyCode = enter ? VK_RETURN : interrupt ? 'C' : 0;
    event.dwControlKeyState = interrupt ? LEFT_CTRL_PRESSED : 0;
    event.uChar.UnicodeChar = enter ? L'\r' : interrupt ? kCtrlC : key[0];
  }
  DWORD written = 0;
  return WriteConsoleInputW(input, records, 2, &written) && written == 2;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc < 2 || argc > 3) return 2;
  HANDLE standardOutput = GetStdHandle(STD_OUTPUT_HANDLE);
  DWORD process = processNamed(argv[1]);
  if (process == 0) return 1;
  // The Ctrl-C it presses reaches it too, in the console it joins.
  SetConsoleCtrlHandler(nullptr, TRUE);
  FreeConsole();
  if (!AttachConsole(process)) return 1;
  HANDLE output = openDevice(L"CONOUT$");
  HANDLE input = openDevice(L"CONIN$");
  if (output == INVALID_HANDLE_VALUE || input == INVALID_HANDLE_VALUE) return 1;
  bool done = argc == 3 ? press(input, argv[2]) : showWindow(output, standardOutput);
  return done ? 0 : 1;
}
