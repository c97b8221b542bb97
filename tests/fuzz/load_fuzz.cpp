// The whole load on arbitrary file contents, served in pieces of arbitrary
// size, against a plain reading of the same bytes held in memory at once:
// the store and the outcome must agree, and nothing outside 5 x 5 changes.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "host/display_sink.h"
#include "host/files.h"
#include "host/process.h"
#include "keys.h"
#include "no_display.h"
#include "pc/dos.h"
#include "pc/process.h"
#include "task/driver.h"
#include "task/exchange.h"
#include "task/load.h"
#include "task/matrix.h"
#include "textio/console.h"
#include "textio/services.h"

namespace {

constexpr host::File kTheFile = 1000;  // a file no descriptor is
const std::uint8_t* content;
std::size_t contentSize;
// Offset of the next byte to give out; each successful open puts it back to 0.
std::size_t served;
std::size_t pieceLimit;  // the most one read gives, as a pipe may give less than asked

struct Ended {
  int status;
};

host::Failure fakeOpen(const char* name, host::OpenMode, host::Opened& opened) {
  if (std::strcmp(name, "null1.dat") != 0) return host::Failure::fileNotFound;
  served = 0;
  opened = {kTheFile, false};
  return host::Failure::none;
}

host::Outcome fakeRead(host::File, std::uint8_t* bytes, std::uint16_t count) {
  // At the end contentSize - served is 0, so the read gives no bytes and no failure, which is how
  // the end of the file shows.
  std::size_t piece = std::min({static_cast<std::size_t>(count), pieceLimit, contentSize - served});
  std::memcpy(bytes, content + served, piece);
  served += piece;
  return {static_cast<std::uint32_t>(piece), host::Failure::none};
}

host::Failure fakeClose(host::File) {
  return host::Failure::none;
}

bool quietOutput(const std::uint8_t*, std::size_t) {
  return true;
}

void throwingExit(std::uint8_t status) {
  // The process goes on to the next input, so the key is let go before the throw leaves for the
  // catch in the fuzz target.
  zdtest::releaseInterruptKey();
  throw Ended{status};
}

// The reading rules, done the plain way over the bytes held at once.
struct Reference {
  const std::uint8_t* bytes;
  std::size_t size;
  std::size_t at = 0;

  // A 0x1A byte ends the text even when more bytes follow it.
  bool textEnded() const { return at >= size || bytes[at] == 0x1A; }

  static bool convert(const std::uint8_t* token, std::size_t length, std::int32_t& value) {
    std::size_t i = 0;
    bool negative = false;
    // Reading token[0] needs a token of at least one byte; readInteger calls only after stopping
    // at a byte above 0x20.
    if (token[0] == '+' || token[0] == '-') negative = token[i++] == '-';
    bool hex = i < length && token[i] == '$';
    if (hex) ++i;
    // A sign, a $ or both with no digit after them are no number.
    if (i == length) return false;
    std::uint64_t magnitude = 0;
    for (; i < length; ++i) {
      int digit = -1;
      std::uint8_t c = token[i];
      if (c >= '0' && c <= '9') digit = c - '0';
      if (hex && c >= 'a' && c <= 'f') digit = c - 'a' + 10;
      if (hex && c >= 'A' && c <= 'F') digit = c - 'A' + 10;
      if (digit < 0) return false;
      magnitude = magnitude * (hex ? 16 : 10) + static_cast<unsigned>(digit);
      // The cap keeps the next multiplication by 16 within 64 bits, however many digits follow,
      // and is itself beyond both range checks below.
      if (magnitude > 0xFFFFFFFFFFull) magnitude = 0xFFFFFFFFFFull;  // far out of range either way
    }
    if (hex) {
      if (magnitude > 0xFFFFFFFFu) return false;
      std::uint32_t bits = static_cast<std::uint32_t>(magnitude);
      // Hexadecimal fills all 32 bits and wraps: $FFFFFFFF gives -1, and -$FFFFFFFF gives 1.
      value = static_cast<std::int32_t>(negative ? 0u - bits : bits);
      return true;
    }
    std::int64_t signedValue =
        negative ? -static_cast<std::int64_t>(magnitude) : static_cast<std::int64_t>(magnitude);
    // Decimal must fit the signed range: -2147483648 passes, 2147483648 does not.
    if (signedValue < INT32_MIN || signedValue > INT32_MAX) return false;
    value = static_cast<std::int32_t>(signedValue);
    return true;
  }

  bool readInteger(std::int32_t& value) {
    value = 0;
    while (!textEnded() && bytes[at] <= 0x20) ++at;
    // Text that ends before a token is a 0 and no error, so empty content gives a zero matrix and
    // status 0.
    if (textEnded()) return true;
    // A token stops after 32 bytes, and what is left of a longer one is read as the next number.
    std::size_t start = at;
    while (at < size && bytes[at] > 0x20 && at - start < 32) ++at;
    if (convert(bytes + start, at - start, value)) return true;
    value = 0;
    return false;
  }

  void skipLine() {
    while (!textEnded() && bytes[at] != 13) ++at;
    if (textEnded()) return;
    ++at;
    // Only a 13 ends the line, with a 10 right after it taken too; a 10 alone is passed over.
    if (at < size && bytes[at] == 10) ++at;
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  // The first byte sets the piece size, 1 to 128: 200 gives 1 + 72 = 73. The rest is the file.
  pieceLimit = 1 + data[0] % 128;
  content = data + 1;
  contentSize = size - 1;

  host::files = host::kSystemFiles;
  host::files.open = fakeOpen;
  host::files.read = fakeRead;
  host::files.close = fakeClose;
  host::process = {quietOutput, throwingExit};
  host::displaySink = zdtest::kNoDisplay;
  pc::startDos();
  pc::video::start({3, 80, 25, true, 0x07});
  // The matrix outlives a call, so the last input's elements must go before this load.
  std::fill(std::begin(task::matrix), std::end(task::matrix), 0);

  int status = 0;
  try {
    textio::startIoServices();
    textio::startConsole();
    task::loadMatrix();
  } catch (const Ended& ended) {
    status = ended.status;
  }
  // Reached after a normal return and after a caught exit alike.
  pc::restoreHooks();

  std::int16_t expected[5][5] = {};
  int expectedStatus = 0;
  Reference reference{content, contentSize};
  for (int r = 0; r < 5 && expectedStatus == 0; ++r) {
    for (int c = 0; c < 5 && expectedStatus == 0; ++c) {
      std::int32_t value;
      // A bad number ends both loops; it leaves 0 in its own element, and the ones read before it
      // still count.
      if (!reference.readInteger(value)) expectedStatus = 106;
      // Only the low 16 bits are kept: 70000 is expected as 4464.
      expected[r][c] = static_cast<std::int16_t>(value);
    }
    if (expectedStatus == 0) reference.skipLine();
  }

  if (status != expectedStatus) std::abort();
  for (int r = 1; r <= task::kStoreSize; ++r) {
    for (int c = 1; c <= task::kStoreSize; ++c) {
      std::int16_t want = r <= 5 && c <= 5 ? expected[r - 1][c - 1] : 0;
      if (task::element(static_cast<std::int16_t>(r), static_cast<std::int16_t>(c)) != want) {
        std::abort();
      }
    }
  }
  return 0;
}
