// The Windows host's console, a real one (under Wine, one that the test
// runner gives each test program): the modes and the code page taken for the
// run and given back, a typed line's echo, the keyboard buffer emptied,
// Ctrl-C. What the screen shows is for the end-to-end tests: Wine's
// console passes escape sequences on to its terminal and keeps them in its
// buffer as they are.
#include "host/windows/console.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <atomic>
#include <string>
#include <vector>

#include "host/display_sink.h"
#include "host/files.h"
#include "host/hooks.h"
#include "host/keyboard.h"
#include "host/process.h"
#include "keys.h"
#include "pc/dos.h"
#include "pc/process.h"
#include "program_fixture.h"
#include "textio/services.h"

namespace {

constexpr UINT kOemUnitedStates = 437;
constexpr DWORD kRunOutputModes =
    ENABLE_PROCESSED_OUTPUT | ENABLE_VIRTUAL_TERMINAL_PROCESSING | DISABLE_NEWLINE_AUTO_RETURN;
constexpr DWORD kUsualOutput = ENABLE_PROCESSED_OUTPUT | ENABLE_WRAP_AT_EOL_OUTPUT;
constexpr DWORD kUsualInput = ENABLE_PROCESSED_INPUT | ENABLE_LINE_INPUT | ENABLE_ECHO_INPUT;

class WindowsConsole : public zdtest::ProgramTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    output_ = open(L"CONOUT$");
    input_ = open(L"CONIN$");
    ASSERT_NE(output_, INVALID_HANDLE_VALUE)
        << "no console: Wine could not start the console's process";
    ASSERT_NE(input_, INVALID_HANDLE_VALUE) << "no console";
    GetConsoleMode(output_, &outputAsFound_);
    GetConsoleMode(input_, &inputAsFound_);
    codePageAsFound_ = GetConsoleOutputCP();
    setModes(kUsualOutput, kUsualInput, kOemUnitedStates);
    host::displaySink = host::kSystemDisplaySink;  // the console itself
    host::start();
  }
  void TearDown() override {
    host::displaySink = zdtest::kNoDisplay;
    setModes(outputAsFound_, inputAsFound_, codePageAsFound_);
    CloseHandle(output_);
    CloseHandle(input_);
    ProgramTest::TearDown();
  }

  static HANDLE open(const wchar_t* name) {
    return CreateFileW(name, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                       nullptr, OPEN_EXISTING, 0, nullptr);
  }
  void setModes(DWORD output, DWORD input, UINT codePage) {
    SetConsoleMode(output_, output);
    SetConsoleMode(input_, input);
    SetConsoleOutputCP(codePage);
  }
  struct Modes {
    DWORD output;
    DWORD input;
    UINT codePage;
    bool operator==(const Modes&) const = default;
  };
  Modes modes() const {
    Modes now = {0, 0, GetConsoleOutputCP()};
    GetConsoleMode(output_, &now.output);
    GetConsoleMode(input_, &now.input);
    return now;
  }
  // The row of the console's window, trailing blanks removed.
  std::wstring windowRow(int row) const {
    CONSOLE_SCREEN_BUFFER_INFO info;
    GetConsoleScreenBufferInfo(output_, &info);
    int columns = info.srWindow.Right - info.srWindow.Left + 1;
    std::wstring text(static_cast<std::size_t>(columns), L' ');
    DWORD read = 0;
    COORD at = {info.srWindow.Left, static_cast<SHORT>(info.srWindow.Top + row)};
    ReadConsoleOutputCharacterW(output_, text.data(), static_cast<DWORD>(columns), at, &read);
    return text.substr(0, text.find_last_not_of(L' ') + 1);
  }
  COORD cursorInWindow() const {
    CONSOLE_SCREEN_BUFFER_INFO info;
    GetConsoleScreenBufferInfo(output_, &info);
    return {static_cast<SHORT>(info.dwCursorPosition.X - info.srWindow.Left),
            static_cast<SHORT>(info.dwCursorPosition.Y - info.srWindow.Top)};
  }
  void type(const std::wstring& keys) {
    std::vector<INPUT_RECORD> records;
    for (wchar_t key : keys) {
      INPUT_RECORD record = {};
      record.EventType = KEY_EVENT;
      record.Event.KeyEvent.wRepeatCount = 1;
      record.Event.KeyEvent.uChar.UnicodeChar = key;
      record.Event.KeyEvent.wVirtualKeyCode = key == L'\r' ? VK_RETURN : 0;
      record.Event.KeyEvent.bKeyDown = TRUE;
      records.push_back(record);
      record.Event.KeyEvent.bKeyDown = FALSE;
      records.push_back(record);
    }
    DWORD written = 0;
    WriteConsoleInputW(input_, records.data(), static_cast<DWORD>(records.size()), &written);
  }

  HANDLE output_ = INVALID_HANDLE_VALUE;
  HANDLE input_ = INVALID_HANDLE_VALUE;
  DWORD outputAsFound_ = 0;
  DWORD inputAsFound_ = 0;
  UINT codePageAsFound_ = 0;
};

// Escape sequences and UTF-8 for the run, typed keys not echoed, the
// interrupt key left as it was; all of it as found again afterwards.
TEST_F(WindowsConsole, TheRunTakesTheModesAndTheCodePageAndGivesThemBack) {
  struct Row {
    const char* name;
    Modes found;
    Modes running;
  };
  const Row table[] = {
      {"a console as a shell leaves it",
       {kUsualOutput, kUsualInput, kOemUnitedStates},
       {kUsualOutput | kRunOutputModes, kUsualInput & ~ENABLE_ECHO_INPUT, CP_UTF8}},
      {"no wrap, no Ctrl-C, no echo",
       {0, ENABLE_LINE_INPUT, 1251},
       {kRunOutputModes, ENABLE_LINE_INPUT, CP_UTF8}},
  };
  for (const Row& row : table) {
    setModes(row.found.output, row.found.input, row.found.codePage);
    ASSERT_EQ(modes(), row.found) << row.name << ": the console refused the modes";
    startProgram();
    EXPECT_EQ(modes(), row.running) << row.name;
    EXPECT_EQ(exitStatusOf([] { textio::stopProgram(0); }), 0);
    EXPECT_EQ(modes(), row.found) << row.name;
  }
}

// Windows 10 1809 and later; 1511 to 1803 take the console's modes too, so
// that only the build tells them apart. Windows 11 is 10.0 as well. Wine says
// it is the Windows its prefix names, 7 for a new one, and is never refused
// for it: its console's modes decide.
TEST(WindowsConsoleRefusal, TheSystemsBuildDecidesButNotUnderWine) {
  struct Row {
    const char* name;
    std::uint32_t major;
    std::uint32_t build;
    bool wine;
    bool taken;
  };
  const Row table[] = {
      {"Windows 7", 6, 7601, false, false},
      {"Windows 8.1", 6, 9600, false, false},
      {"Windows 10 1511", 10, 10586, false, false},
      {"Windows 10 1803", 10, 17134, false, false},
      {"Windows 10 1809", 10, 17763, false, true},
      {"Windows 10 22H2", 10, 19045, false, true},
      {"Windows 11 23H2", 10, 22631, false, true},
      {"a later major version", 11, 100, false, true},
      {"Wine in a new prefix, saying Windows 7", 6, 7601, true, true},
      {"Wine saying Windows 10 1803", 10, 17134, true, true},
      {"Wine saying Windows 10 1809", 10, 17763, true, true},
  };
  for (const Row& row : table) {
    EXPECT_EQ(host::windows::systemTakesTheDisplay(row.major, row.build, row.wine), row.taken)
        << row.name;
  }
}

// A line read from the console is echoed as it is typed, as DOS echoed it,
// and ends with CR LF; while the hooks are in, the echo is off again after it.
TEST_F(WindowsConsole, ALineIsEchoedWhileTypedAndEndsWithCrLf) {
  std::uint8_t bytes[16];
  for (bool hooksIn : {false, true}) {
    SCOPED_TRACE(hooksIn ? "while the hooks are in" : "the console as found");
    if (hooksIn) host::installHandlers(nullptr);
    COORD before = cursorInWindow();
    type(L"12\r");
    host::File keyboard;
    ASSERT_TRUE(host::keyboardFile(keyboard));
    host::Outcome line = host::files.readTypedLine(keyboard, bytes, sizeof bytes);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(bytes), line.value), "12\r\n");
    EXPECT_EQ(windowRow(before.Y).substr(static_cast<std::size_t>(before.X)), L"12");
    EXPECT_EQ(modes().input, hooksIn ? kUsualInput & ~ENABLE_ECHO_INPUT : kUsualInput);
    if (hooksIn) host::restoreHandlers();
  }
}

// The console opened as a file is a terminal, read as typed lines, and what
// is read stays on the screen; a file on disk is none.
TEST_F(WindowsConsole, TheConsoleAsAFileIsReadAsTypedLines) {
  startProgram();
  writeFile("plain", "7 8");
  pc::DosResult plain = pc::dosOpen("plain", pc::Access::readOnly);
  ASSERT_EQ(plain.error, 0);
  pc::DosResult opened = pc::dosOpen("CONIN$", pc::Access::readOnly);
  ASSERT_EQ(opened.error, 0);
  type(L"7 8\r");
  std::uint8_t bytes[16];
  pc::DosResult read = pc::dosRead(static_cast<std::uint16_t>(opened.value), bytes, sizeof bytes);
  EXPECT_EQ(read.error, 0);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(bytes), read.value), "7 8\r\n");
  EXPECT_EQ(screenRow(0), "7 8");
  read = pc::dosRead(static_cast<std::uint16_t>(plain.value), bytes, sizeof bytes);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(bytes), read.value), "7 8");
  EXPECT_EQ(screenRow(0), "7 8") << "a file's bytes are no echo";
  pc::restoreHooks();
}

TEST_F(WindowsConsole, EmptyingTheKeyboardBufferDropsWhatWasTyped) {
  type(L"typed");
  DWORD waiting = 0;
  ASSERT_TRUE(GetNumberOfConsoleInputEvents(input_, &waiting) && waiting > 0);
  host::emptyKeyboard();
  EXPECT_TRUE(GetNumberOfConsoleInputEvents(input_, &waiting));
  EXPECT_EQ(waiting, 0u);
}

std::atomic<int> breaks;
void onBreak() {
  ++breaks;
}

bool waitForBreaks(int count) {
  for (int waited = 0; breaks < count && waited < 2000; waited += 10) Sleep(10);
  return breaks == count;
}

// Ctrl-C as the console sends it: to every process attached, so only in a
// console of the test's own. (Ctrl-Break takes the same way in the handler;
// Wine's console cannot send it.)
TEST_F(WindowsConsole, CtrlCIsTheInterruptKeyWhileTheHooksAreIn) {
  DWORD attached[2];
  if (GetConsoleProcessList(attached, 2) != 1) {
    GTEST_SKIP() << "the console is shared: its Ctrl-C would reach the others too";
  }
  breaks = 0;
  host::installHandlers(onBreak);
  ASSERT_TRUE(GenerateConsoleCtrlEvent(CTRL_C_EVENT, 0));
  ASSERT_TRUE(waitForBreaks(1)) << "the break callback never ran";
  EXPECT_TRUE(host::takeInterruptKey());
  EXPECT_FALSE(host::takeInterruptKey()) << "taken once";
  host::restoreHandlers();
  // Once the hooks are back the key is taken and dropped: the process goes on.
  ASSERT_TRUE(GenerateConsoleCtrlEvent(CTRL_C_EVENT, 0));
  Sleep(200);
  EXPECT_EQ(breaks, 1);
  EXPECT_FALSE(host::takeInterruptKey());
}

}  // namespace
