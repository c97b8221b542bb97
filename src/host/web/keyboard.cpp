// The widget's keys: typed ahead, or a line typed for the program.
#include "host/keyboard.h"

#include "host/web/page.h"
#include "host/web/typed_line.h"

namespace host {

void emptyKeyboard() {
  web::discardTypedKeys();
}

Outcome readKeyboardLine(std::uint8_t* bytes, std::uint16_t count) {
  return web::readTypedLine(bytes, count);
}

}  // namespace host
