#include "textio/services.h"

#include <cstring>

#include "pc/process.h"
#include "pc/video.h"
#include "textio/text_file.h"
#include "textio/writer.h"

namespace textio {

std::uint16_t exitCode;
Location errorLocation;
TextFile standardInput;
TextFile standardOutput;

namespace {

constexpr auto kNoName = text("");
constexpr char kHexDigits[] = "0123456789ABCDEF";
constexpr std::uint8_t kDeviceErrorMask = 0x1F;

constexpr char kMessageStart[] = "Runtime error ";
constexpr char kMessageAt[] = " at ";
constexpr std::size_t kCodeDigits = 3;
constexpr std::size_t kMessageLength = 33;

char* put(char* at, const char* text, std::size_t length) {
  std::memcpy(at, text, length);
  return at + length;
}

char* putHex(char* at, std::uint16_t value) {
  for (int shift = 12; shift >= 0; shift -= 4) *at++ = kHexDigits[(value >> shift) & 0xF];
  return at;
}

// "Runtime error NNN at SSSS:OOOO." and CR LF: numbers only, leading zeros kept.
void writeMessage() {
  char line[kMessageLength];
  char* at = put(line, kMessageStart, sizeof kMessageStart - 1);
  NumberText code = formatInteger(exitCode & 0xFF);
  for (std::size_t zeros = kCodeDigits - code.length; zeros > 0; --zeros) *at++ = '0';
  at = put(at, code.bytes, code.length);
  at = put(at, kMessageAt, sizeof kMessageAt - 1);
  at = putHex(at, errorLocation.segment);
  *at++ = ':';
  at = putHex(at, errorLocation.offset);
  *at++ = '.';
  put(at, reinterpret_cast<const char*>(kLineEnd), sizeof kLineEnd);
  pc::directConsoleOutput(reinterpret_cast<const std::uint8_t*>(line), sizeof line);
}

// Every end of the program comes through here; a break noticed while the
// console output is closed enters it again, with 255 and no location.
[[noreturn]] void stop(std::uint16_t code, Location site) {
  exitCode = code;
  errorLocation = site;
  closeFile(standardInput);
  closeFile(standardOutput);
  // What the display still had to show, while the terminal is the run's.
  pc::video::finish();
  pc::restoreHooks();
  if (!(errorLocation == kNoLocation)) writeMessage();
  pc::terminate(static_cast<std::uint8_t>(exitCode & 0xFF));
}

}  // namespace

void startIoServices() {
  // The task's and the console's variables are zero already, by static
  // storage, and untouched until the task runs; startConsole sets all of the
  // console's. These are zeroed here so that a start is always a fresh one.
  ioStatus = 0;
  exitCode = 0;
  errorLocation = kNoLocation;
  std::memset(&standardInput, 0, sizeof standardInput);
  std::memset(&standardOutput, 0, sizeof standardOutput);
  pc::recordHooks();
  pc::installHooks(interruptKeyHook, deviceErrorHook);
  assignFile(standardInput, kNoName);
  openForReading(standardInput);
  assignFile(standardOutput, kNoName);
  openForWriting(standardOutput);
}

void checkIo(Location site) {
  if (ioStatus != 0) runError(ioStatus, site);
}

void runError(std::uint16_t code, Location site) {
  stop(code, site);
}

void stopProgram(std::uint16_t code) {
  stop(code, kNoLocation);
}

std::uint16_t takeIoStatus() {
  std::uint16_t status = ioStatus;
  ioStatus = 0;
  return status;
}

void interruptKeyHook() {
  stopProgram(kBreakExitCode);
}

std::uint16_t deviceErrorHook(std::uint8_t deviceError) {
  // Nothing is asked and nothing retried: the service fails with 150 + n.
  return static_cast<std::uint16_t>(kFirstDeviceErrorCode + (deviceError & kDeviceErrorMask));
}

}  // namespace textio
