#include "pc/keyboard.h"

#include "host/host.h"
#include "pc/process.h"
#include "pc/video.h"

namespace pc::keyboard {

void emptyBuffer() {
  host::emptyKeyboard();
}

std::size_t readLine(std::uint8_t* bytes, std::uint16_t capacity) {
  for (;;) {
    host::Outcome line = host::readKeyboardLine(bytes, capacity);
    if (line.failure.kind != host::Failure::Kind::interrupted) {
      echo(bytes, line.value);
      return line.value;
    }
    enterInterruptKey();
  }
}

void echo(const std::uint8_t* bytes, std::size_t count) {
  if (count == 0) return;
  for (std::size_t i = 0; i < count; ++i) video::teletype(bytes[i]);
  video::show();
}

}  // namespace pc::keyboard
