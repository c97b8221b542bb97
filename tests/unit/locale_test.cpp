// The terminal's character set chosen from the locale: the rule, with the C
// library's side played by the test.
#include <gtest/gtest.h>

#include <string>

#include "host/charset.h"

namespace {

using host::Charset;

// The whole name has to match once case, dashes and underscores are set aside: "Utf_8" and "utf8"
// both give kUtf8, but "cp12510" is not taken for CP1251 nor "ISO-8859-15" for ISO-8859-5. A name
// that matches no set, the empty one included, gives kAscii.
TEST(Locale, CodesetNamesGoWithoutRegardToCaseOrDashes) {
  struct Row {
    const char* name;
    Charset expected;
  };
  const Row rows[] = {
      {"UTF-8", Charset::kUtf8},           {"utf8", Charset::kUtf8},
      {"Utf_8", Charset::kUtf8},           {"KOI8-R", Charset::kKoi8R},
      {"koi8r", Charset::kKoi8R},          {"KOI8_U", Charset::kKoi8U},
      {"CP1251", Charset::kCp1251},        {"windows-1251", Charset::kCp1251},
      {"ISO-8859-5", Charset::kIso8859_5}, {"iso88595", Charset::kIso8859_5},
      {"ISO_8859-5", Charset::kIso8859_5}, {"IBM866", Charset::kCp866},
      {"cp866", Charset::kCp866},          {"", Charset::kAscii},
      {"KOI8", Charset::kAscii},           {"UTF-16", Charset::kAscii},
      {"ISO-8859-15", Charset::kAscii},    {"cp12510", Charset::kAscii},
      {"ANSI_X3.4-1968", Charset::kAscii},
  };
  for (const Row& row : rows) {
    // The quotes keep the row with the empty name visible in a failure message.
    EXPECT_EQ(host::charsetNamed(row.name), row.expected) << '"' << row.name << '"';
  }
}

// The C library's side of the rule, as the row in hand has it.
const char* installedAnswer;
// Grows with each call of the fake, so a test has to clear it before the call it checks.
std::string askedAbout;
const char* fakeInstalledCodeset(const char* locale) {
  askedAbout += locale;
  // The mark ends every name, so a second question, or one about an empty name, would show in the
  // log.
  askedAbout += ';';
  return installedAnswer;
}

TEST(Locale, TheLocaleNamesTheSet) {
  struct Row {
    const char* what;
    host::LocaleVariables variables;  // LC_ALL, LC_CTYPE, LANG
    const char* installed;            // the C library's codeset; nullptr: not installed
    Charset expected;
    const char* asked;  // the locales the C library is asked about
  };
  // Two fallbacks differ: a codeset that is named but has no table gives kAscii, while a locale
  // without a codeset that is not installed gives kUtf8. Where a row expects no question yet sets
  // an answer, as "C named" does with "UTF-8", that answer would give another set if it were used.
  const Row rows[] = {
      {"nothing set", {nullptr, nullptr, nullptr}, "KOI8-R", Charset::kUtf8, ""},
      {"all empty", {"", "", ""}, "KOI8-R", Charset::kUtf8, ""},
      {"LANG's codeset", {nullptr, nullptr, "ru_RU.KOI8-R"}, nullptr, Charset::kKoi8R, ""},
      {"LC_ALL first",
       {"ru_RU.CP1251", "ru_RU.KOI8-R", "ru_RU.UTF-8"},
       nullptr,
       Charset::kCp1251,
       ""},
      {"LC_CTYPE before LANG",
       {nullptr, "uk_UA.koi8u", "ru_RU.UTF-8"},
       nullptr,
       Charset::kKoi8U,
       ""},
      {"an empty LC_ALL passed over",
       {"", "ru_RU.ISO-8859-5", "C"},
       nullptr,
       Charset::kIso8859_5,
       ""},
      {"C named", {"C", nullptr, "ru_RU.UTF-8"}, "UTF-8", Charset::kAscii, ""},
      {"POSIX named", {nullptr, nullptr, "POSIX"}, "UTF-8", Charset::kAscii, ""},
      {"C with a codeset", {nullptr, nullptr, "C.UTF-8"}, nullptr, Charset::kUtf8, ""},
      {"a modifier after the codeset",
       {nullptr, "be_BY.CP1251@latin", nullptr},
       nullptr,
       Charset::kCp1251,
       ""},
      {"a set without a table",
       {nullptr, nullptr, "de_DE.ISO-8859-1"},
       nullptr,
       Charset::kAscii,
       ""},
      {"no codeset, installed", {nullptr, nullptr, "ru_RU"}, "KOI8-R", Charset::kKoi8R, "ru_RU;"},
      {"no codeset but a modifier",
       {"sr_RS@latin", nullptr, nullptr},
       "UTF-8",
       Charset::kUtf8,
       "sr_RS@latin;"},
      {"no codeset, installed as ASCII",
       {nullptr, "en_US", nullptr},
       "ANSI_X3.4-1968",
       Charset::kAscii,
       "en_US;"},
      {"no codeset, not installed", {nullptr, nullptr, "ru_RU"}, nullptr, Charset::kUtf8, "ru_RU;"},
  };
  for (const Row& row : rows) {
    // The fake reads this during the call below, so it has to be set first.
    installedAnswer = row.installed;
    // Without this, the "sr_RS@latin" row would find "ru_RU;sr_RS@latin;", the row before it
    // included.
    askedAbout.clear();
    EXPECT_EQ(host::charsetForLocale(row.variables, fakeInstalledCodeset), row.expected)
        << row.what;
    EXPECT_EQ(askedAbout, row.asked) << row.what;
  }
}

}  // namespace
