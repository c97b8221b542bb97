#include "pc/keyboard.h"

#include "host/keyboard.h"
#include "pc/control_codes.h"
#include "pc/services.h"
#include "pc/typed_on_screen.h"
#include "pc/video.h"

namespace pc::keyboard {

void emptyBuffer() {
  host::emptyKeyboard();
}

std::size_t readLine(std::uint8_t* bytes, std::uint16_t capacity) {
  host::File keyboard;
  if (!host::keyboardFile(keyboard)) return 0;
  return readLineFrom(keyboard, bytes, capacity).value;
}

host::Outcome readLineFrom(host::File terminal, std::uint8_t* bytes, std::uint16_t capacity) {
  video::startTypedLine();
  // One byte is kept for the LF that follows the CR of the line's end, so
  // that the line ends where it was typed to.
  host::Outcome line = asService([&] {
    host::Outcome typed = host::files.readTypedLine(
        terminal, bytes, static_cast<std::uint16_t>(capacity > 1 ? capacity - 1 : capacity));
    // The line as typed so far, on the screen while it is typed; what was
    // typed before the interrupt key stays there, ^C after it.
    if (typed.failure == host::Failure::again) {
      video::showTypedLine(bytes, typed.value);
      video::showTyping();
    } else if (typed.failure == host::Failure::interrupted) {
      video::showTypedLine(bytes, typed.value);
    }
    return typed;
  });
  if (line.failure != host::Failure::none) return line;
  line.value = static_cast<std::uint32_t>(endAsTextLine(bytes, line.value, capacity));
  showEndedLine(bytes, line.value);
  return line;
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
