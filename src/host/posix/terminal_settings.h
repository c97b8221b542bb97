// The terminal's settings while the program's hooks are in force: echo off
// and the output taken as it is sent, recorded first and given back on
// every way out. Only a run in the foreground touches them.
#pragma once

#include <termios.h>

namespace host::posix {

// Whether the run wants the settings: from the hooks' start to their end.
void wantSettings(bool wanted);
// Takes them if wanted, not yet taken and in the foreground; whether they
// were taken now. Async-signal-safe, as all here but echoWhileTyping.
bool takeSettings();
void giveSettingsBack();
bool settingsTaken();
// As the terminal was found: its line editing keys, among others.
const struct termios& settingsAsFound();
// What was typed and never read is thrown away, as the terminal does at a
// signal key without NOFLSH. Async-signal-safe.
void dropTypeAhead();
// From the first line typed for the program to edit to the end of the run:
// each key as it comes, unechoed, and none edited by the terminal, so that
// what is typed ahead between two lines (an end of file among it) reaches
// the program as it was typed; at a continue too.
void keysOneByOne();
bool keysComeOneByOne();
// Whether the terminal stops a job in the background that writes to it
// (stty tostop).
bool stopsOutputFromTheBackground();
// Wanted and not taken: a run resumed in the background (bg).
bool settingsAwaited();
// From a signal handler, which may have cut an update off.
void giveSettingsBackFromSignal();
// While a line is typed for the program to read, the terminal echoes it.
void echoWhileTyping(bool typing);

}  // namespace host::posix
