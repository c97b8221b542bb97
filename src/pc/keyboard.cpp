#include "pc/keyboard.h"

#include "host/keyboard.h"
#include "pc/control_codes.h"
#include "pc/video.h"

namespace pc::keyboard {

void emptyBuffer() {
  host::emptyKeyboard();
}

std::size_t readLine(std::uint8_t* bytes, std::uint16_t capacity) {
  return readTypedLine(bytes, capacity, host::readKeyboardLine).value;
}

void echo(const std::uint8_t* bytes, std::size_t count) {
  if (count == 0) return;
  for (std::size_t i = 0; i < count; ++i) video::teletype(bytes[i]);
  video::show();
}

std::size_t endAsTextLine(std::uint8_t* bytes, std::size_t length, std::size_t capacity) {
  // A console that ends its lines with CR LF itself gives them as they are.
  if (length == 0 || bytes[length - 1] != kLineFeed) return length;
  if (length > 1 && bytes[length - 2] == kCarriageReturn) return length;
  bytes[length - 1] = kCarriageReturn;
  if (length < capacity) bytes[length++] = kLineFeed;
  return length;
}

}  // namespace pc::keyboard
