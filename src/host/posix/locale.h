// The character set that the user's locale names, from the environment.
#pragma once

#include <string_view>

namespace host::posix {

// The locale variables as the environment has them, nullptr where unset.
struct LocaleVariables {
  const char* all;    // LC_ALL
  const char* ctype;  // LC_CTYPE
  const char* lang;   // LANG
};

// The codeset the C library gives the installed locale of that name, or
// nullptr when the locale is not installed. The text need last only until the
// next call.
using InstalledCodeset = const char* (*)(const char* locale);

// The codeset of the locale in force: that of the first variable that is set
// and not empty (xx_YY.CODESET@modifier), as POSIX orders them. "C" or
// "POSIX": the C locale's, ASCII. A name without a codeset: what the C
// library says of it. Empty when nothing says: none set, or a name without a
// codeset that is not installed.
std::string_view codesetForLocale(const LocaleVariables& variables,
                                  InstalledCodeset installedCodeset);

// The same for this process's environment and C library.
std::string_view localeCodeset();
// Whether that set is UTF-8, as the display reads its name: case, "-" and
// "_" aside; UTF-8 when nothing names one.
bool localeIsUtf8();

}  // namespace host::posix
