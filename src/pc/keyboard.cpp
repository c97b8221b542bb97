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

void showEndedLine(const std::uint8_t* bytes, std::size_t length) {
  std::size_t text = length;
  while (text > 0 && (bytes[text - 1] == kLineFeed || bytes[text - 1] == kCarriageReturn)) --text;
  video::showTypedLine(bytes, text);
  for (std::size_t end = text; end < length; ++end) video::teletype(bytes[end]);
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
