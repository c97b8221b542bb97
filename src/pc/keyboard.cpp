#include "pc/keyboard.h"

#include "host/host.h"
#include "pc/process.h"

namespace pc::keyboard {

void emptyBuffer() {
  host::emptyKeyboard();
}

std::size_t readLine(std::uint8_t* bytes, std::uint16_t capacity) {
  for (;;) {
    host::Outcome line = host::readKeyboardLine(bytes, capacity);
    if (line.failure.kind != host::Failure::Kind::interrupted) return line.value;
    enterInterruptKey();
  }
}

}  // namespace pc::keyboard
