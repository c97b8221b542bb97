#include <cstring>

#include "platform/process.h"
#include "textio/console.h"
#include "textio/status.h"

namespace textio {

std::uint16_t ioStatus;
std::uint16_t exitCode;
Location errorLocation;
TextFile standardInput;
TextFile standardOutput;

namespace {

constexpr auto kNoName = text("");
constexpr char kHexDigits[] = "0123456789ABCDEF";

char* putHex(char* at, std::uint16_t value) {
  for (int shift = 12; shift >= 0; shift -= 4) *at++ = kHexDigits[(value >> shift) & 0xF];
  return at;
}

// "Runtime error NNN at SSSS:OOOO." and CR LF: 33 bytes, numbers only.
void writeMessage() {
  char line[33];
  char* at = line;
  std::memcpy(at, "Runtime error ", 14);
  at += 14;
  std::uint8_t code = exitCode & 0xFF;
  *at++ = static_cast<char>('0' + code / 100);
  *at++ = static_cast<char>('0' + code / 10 % 10);
  *at++ = static_cast<char>('0' + code % 10);
  std::memcpy(at, " at ", 4);
  at += 4;
  at = putHex(at, errorLocation.segment);
  *at++ = ':';
  at = putHex(at, errorLocation.offset);
  std::memcpy(at, ".\r\n", 3);
  platform::directConsoleOutput(reinterpret_cast<const std::uint8_t*>(line), sizeof line);
}

// Every end of the program comes through here; a break noticed while the
// console output is closed enters it again, with 255 and no location.
[[noreturn]] void stop(std::uint16_t code, Location site) {
  exitCode = code;
  errorLocation = site;
  closeFile(standardInput);
  closeFile(standardOutput);
  platform::restoreHooks();
  if (!(errorLocation == kNoLocation)) writeMessage();
  platform::terminate(static_cast<std::uint8_t>(exitCode & 0xFF));
}

}  // namespace

void startIoServices() {
  // The task's variables are zero already: static storage, untouched until
  // the task runs. These are zeroed here so that a start is always a fresh one.
  ioStatus = 0;
  exitCode = 0;
  errorLocation = kNoLocation;
  std::memset(&standardInput, 0, sizeof standardInput);
  std::memset(&standardOutput, 0, sizeof standardOutput);
  resetConsoleState();
  platform::recordHooks();
  platform::installHooks(interruptKeyHook, deviceErrorHook);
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
  stopProgram(255);
}

std::uint16_t deviceErrorHook(std::uint8_t deviceError) {
  // Nothing is asked and nothing retried: the service fails with 150 + n.
  return static_cast<std::uint16_t>(150 + (deviceError & 0x1F));
}

}  // namespace textio
