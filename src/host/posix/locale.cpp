#include "host/posix/locale.h"

#include <langinfo.h>

#include <clocale>
#include <cstdlib>
#include <initializer_list>

namespace host::posix {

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

const char* firstSet(const LocaleVariables& variables) {
  for (const char* value : {variables.all, variables.ctype, variables.lang}) {
    if (value != nullptr && *value != '\0') return value;
  }
  return nullptr;
}

}  // namespace

std::string_view codesetForLocale(const LocaleVariables& variables,
                                  InstalledCodeset installedCodeset) {
  const char* name = firstSet(variables);
  if (name == nullptr) return {};
  std::string_view locale = name;
  if (locale == "C" || locale == "POSIX") return "ASCII";
  std::size_t dot = locale.find('.');
  if (dot == std::string_view::npos) {
    const char* codeset = installedCodeset(name);
    if (codeset == nullptr) return {};
    // An empty codeset names no set: the locale's name stands for it.
    return *codeset == '\0' ? locale : std::string_view(codeset);
  }
  // remove_prefix and remove_suffix: substr would bring in an exception
  // that can never be thrown here, and with it the exception runtime.
  std::string_view codeset = locale;
  codeset.remove_prefix(dot + 1);
  std::size_t modifier = codeset.find('@');
  if (modifier != std::string_view::npos) codeset.remove_suffix(codeset.size() - modifier);
  return codeset.empty() ? locale : codeset;
}

std::string_view localeCodeset() {
  return codesetForLocale({std::getenv("LC_ALL"), std::getenv("LC_CTYPE"), std::getenv("LANG")},
                          installedCodeset);
}

bool localeIsUtf8() {
  std::string_view codeset = localeCodeset();
  if (codeset.empty()) return true;  // as the display takes it: terminals today take UTF-8
  constexpr std::string_view kUtf8 = "utf8";
  std::size_t matched = 0;
  for (char c : codeset) {
    if (c == '-' || c == '_') continue;
    char lower = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    if (matched == kUtf8.size() || lower != kUtf8[matched]) return false;
    ++matched;
  }
  return matched == kUtf8.size();
}

}  // namespace host::posix
