// The locale from the environment; the C library is asked only about a locale
// named without its codeset.
#include <langinfo.h>

#include <clocale>
#include <cstdlib>

#include "host/charset.h"

namespace host {

namespace {

constexpr std::size_t kLongestCodeset = 64;
char codesetName[kLongestCodeset];

const char* installedCodeset(const char* locale) {
  if (std::setlocale(LC_CTYPE, locale) == nullptr) return nullptr;
  const char* codeset = nl_langinfo(CODESET);
  std::size_t length = 0;
  // A name cut short names no set here, and so counts as one the tables lack.
  while (codeset[length] != '\0' && length + 1 < kLongestCodeset) {
    codesetName[length] = codeset[length];
    ++length;
  }
  codesetName[length] = '\0';
  // The program runs in the C locale throughout.
  std::setlocale(LC_CTYPE, "C");
  return codesetName;
}

}  // namespace

Charset terminalCharset() {
  return charsetForLocale({std::getenv("LC_ALL"), std::getenv("LC_CTYPE"), std::getenv("LANG")},
                          installedCodeset);
}

}  // namespace host
