// The page's keys while the program's hooks are in force: the page takes
// Ctrl-C, Ctrl-Break and its break button as one key, the PC's break key
// too; nothing else is there to record or give back.
#include "host/hooks.h"

#include "host/web/hooks.h"

namespace host {

namespace web {

namespace {

struct Hooks {
  void (*onBreak)();
  bool inForce;
  bool interruptKey;
};

Hooks hooks;

}  // namespace

void pressInterruptKey() {
  // Before the hooks and after them the key has no say.
  if (!hooks.inForce) return;
  hooks.interruptKey = true;
  if (hooks.onBreak) hooks.onBreak();
}

}  // namespace web

using web::hooks;

void installHandlers(void (*onBreak)()) {
  hooks.onBreak = onBreak;
  hooks.interruptKey = false;
  hooks.inForce = true;
}

void restoreHandlers() {
  hooks.inForce = false;
}

bool interruptKeyPending() {
  return hooks.interruptKey;
}

bool takeInterruptKey() {
  bool pending = hooks.interruptKey;
  hooks.interruptKey = false;
  return pending;
}

}  // namespace host
