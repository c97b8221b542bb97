// hold_without_sharing FILE: opens FILE sharing it with nobody, says "held"
// on its standard output, and keeps it so for a minute or until it is ended.
#include <windows.h>

#include <cstring>

namespace {

constexpr DWORD kHoldMilliseconds = 60000;

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  HANDLE file = CreateFileA(argv[1], GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) return 1;
  const char kHeld[] = "held\n";
  DWORD put;
  WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), kHeld, std::strlen(kHeld), &put, nullptr);
  Sleep(kHoldMilliseconds);
  CloseHandle(file);
  return 0;
}
