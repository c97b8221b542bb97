// The names that the Windows host gives the system for the program's.
#pragma once

#include <cstddef>

namespace host::windows {

// A name as the program stores it, DOS bytes in the PC's code page 866, as
// Windows takes it: UTF-16, ended by a NUL. False when it does not fit.
bool wideName(const char* name, wchar_t* wide, std::size_t capacity);

}  // namespace host::windows
