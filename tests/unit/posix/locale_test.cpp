// The terminal's character set on a POSIX host, chosen from the locale: the
// rule, with the C library's side played by the test; then the real
// environment and C library, on this machine's locales.
#include "host/posix/locale.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <optional>
#include <string>

#include "display/charset.h"

namespace {

// The C library's side of the rule, as the row in hand has it.
const char* installedAnswer;
std::string askedAbout;
const char* fakeInstalledCodeset(const char* locale) {
  askedAbout += locale;
  askedAbout += ';';
  return installedAnswer;
}

TEST(Locale, TheLocaleNamesTheSet) {
  struct Row {
    const char* what;
    host::posix::LocaleVariables variables;  // LC_ALL, LC_CTYPE, LANG
    const char* installed;                   // the C library's codeset; nullptr: not installed
    std::string_view expected;               // the set the display takes
    const char* asked;                       // the locales the C library is asked about
  };
  const Row rows[] = {
      {"nothing set", {nullptr, nullptr, nullptr}, "KOI8-R", "UTF-8", ""},
      {"all empty", {"", "", ""}, "KOI8-R", "UTF-8", ""},
      {"LANG's codeset", {nullptr, nullptr, "ru_RU.KOI8-R"}, nullptr, "KOI8-R", ""},
      {"LC_ALL first", {"ru_RU.CP1251", "ru_RU.KOI8-R", "ru_RU.UTF-8"}, nullptr, "CP1251", ""},
      {"LC_CTYPE before LANG", {nullptr, "uk_UA.koi8u", "ru_RU.UTF-8"}, nullptr, "KOI8-U", ""},
      {"an empty LC_ALL passed over", {"", "ru_RU.ISO-8859-5", "C"}, nullptr, "ISO-8859-5", ""},
      {"C named", {"C", nullptr, "ru_RU.UTF-8"}, "UTF-8", "ASCII", ""},
      {"POSIX named", {nullptr, nullptr, "POSIX"}, "UTF-8", "ASCII", ""},
      {"C with a codeset", {nullptr, nullptr, "C.UTF-8"}, nullptr, "UTF-8", ""},
      {"a modifier after the codeset",
       {nullptr, "be_BY.CP1251@latin", nullptr},
       nullptr,
       "CP1251",
       ""},
      {"a set without a table", {nullptr, nullptr, "de_DE.ISO-8859-1"}, nullptr, "ASCII", ""},
      {"no codeset, installed", {nullptr, nullptr, "ru_RU"}, "KOI8-R", "KOI8-R", "ru_RU;"},
      {"no codeset but a modifier",
       {"sr_RS@latin", nullptr, nullptr},
       "UTF-8",
       "UTF-8",
       "sr_RS@latin;"},
      {"no codeset, installed as ASCII",
       {nullptr, "en_US", nullptr},
       "ANSI_X3.4-1968",
       "ASCII",
       "en_US;"},
      {"no codeset, not installed", {nullptr, nullptr, "ru_RU"}, nullptr, "UTF-8", "ru_RU;"},
      {"an empty codeset", {nullptr, nullptr, "ru_RU."}, nullptr, "ASCII", ""},
  };
  for (const Row& row : rows) {
    installedAnswer = row.installed;
    askedAbout.clear();
    std::string_view codeset = host::posix::codesetForLocale(row.variables, fakeInstalledCodeset);
    EXPECT_EQ(display::charsetNamed(codeset).name, row.expected) << row.what;
    EXPECT_EQ(askedAbout, row.asked) << row.what;
  }
}

std::string_view terminalSet() {
  return display::charsetNamed(host::posix::localeCodeset()).name;
}

// The real environment and C library, on this machine's locales.
class TerminalCharsetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (int i = 0; i < kCount; ++i) {
      const char* value = std::getenv(kNames[i]);
      saved_[i] = value == nullptr ? std::nullopt : std::optional<std::string>(value);
      unsetenv(kNames[i]);
    }
  }
  void TearDown() override {
    for (int i = 0; i < kCount; ++i) {
      if (saved_[i]) {
        setenv(kNames[i], saved_[i]->c_str(), 1);
      } else {
        unsetenv(kNames[i]);
      }
    }
  }
  static constexpr int kCount = 4;
  static constexpr const char* kNames[kCount] = {"LC_ALL", "LC_CTYPE", "LANG", "LOCPATH"};
  std::optional<std::string> saved_[kCount];
};

TEST_F(TerminalCharsetTest, ReadsTheEnvironmentWithoutNeedingTheLocaleInstalled) {
  EXPECT_EQ(terminalSet(), "UTF-8") << "nothing set";
  setenv("LANG", "zz_ZZ.KOI8-R", 1);
  EXPECT_EQ(terminalSet(), "KOI8-R") << "LANG alone";
  setenv("LC_CTYPE", "zz_ZZ.CP1251", 1);
  EXPECT_EQ(terminalSet(), "CP1251") << "LC_CTYPE over LANG";
  setenv("LC_ALL", "C", 1);
  EXPECT_EQ(terminalSet(), "ASCII") << "LC_ALL=C over both";
  setenv("LC_ALL", "zz_ZZ", 1);
  EXPECT_EQ(terminalSet(), "UTF-8") << "no codeset, not installed";
  EXPECT_STREQ(std::setlocale(LC_CTYPE, nullptr), "C");
}

// The locale xx_RU, installed for the test alone (tests/unit/CMakeLists.txt
// makes it with localedef from glibc's ru_RU, which is ISO-8859-5), where
// LOCPATH names it.
TEST_F(TerminalCharsetTest, AsksTheCLibraryAboutALocaleWithoutCodesetAndPutsCBack) {
#ifndef ZDTEST_LOCALES
  GTEST_SKIP() << "no locale made for the test: the build found no localedef";
#else
  setenv("LANG", "xx_RU", 1);
  EXPECT_EQ(terminalSet(), "UTF-8") << "not installed where the C library looks by itself";
  setenv("LOCPATH", ZDTEST_LOCALES, 1);
  EXPECT_EQ(terminalSet(), "ISO-8859-5");
  EXPECT_STREQ(std::setlocale(LC_CTYPE, nullptr), "C");
#endif
}

}  // namespace
