// The keys and signals, or the console's events, while the program's hooks
// are in force.
#pragma once

namespace host {

// The interrupt key is the PC's break key too: onBreak runs at its press, at
// an unforeseen moment, and may only set a flag. The display's settings are
// taken while the handlers are in: typed keys are not echoed.
void installHandlers(void (*onBreak)());
// Puts back the settings that installHandlers took; the interrupt key is
// held from here to the end of the process.
void restoreHandlers();
// Whether the interrupt key came and nobody took it yet.
bool interruptKeyPending();
// The same, and it is taken.
bool takeInterruptKey();

}  // namespace host
