// The widget's keys: typed ahead, or a line typed for the program.
#include "host/keyboard.h"

#include "host/files.h"
#include "host/web/page.h"

namespace host {

void emptyKeyboard() {
  web::discardTypedKeys();
}

// The widget is the standard files' terminal.
bool keyboardFile(File& keyboard) {
  keyboard = standardFile(0);
  return true;
}

}  // namespace host
