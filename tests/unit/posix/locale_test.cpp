// The terminal's character set on a POSIX host: the real environment and C
// library, on this machine's locales.
#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <optional>
#include <string>

#include "host/charset.h"

namespace {

using host::Charset;

// The real environment and C library, on this machine's locales.
class TerminalCharsetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (int i = 0; i < 3; ++i) {
      const char* value = std::getenv(kNames[i]);
      saved_[i] = value == nullptr ? std::nullopt : std::optional<std::string>(value);
      unsetenv(kNames[i]);
    }
  }
  void TearDown() override {
    for (int i = 0; i < 3; ++i) {
      if (saved_[i]) {
        setenv(kNames[i], saved_[i]->c_str(), 1);
      } else {
        unsetenv(kNames[i]);
      }
    }
  }
  static constexpr const char* kNames[3] = {"LC_ALL", "LC_CTYPE", "LANG"};
  std::optional<std::string> saved_[3];
};

TEST_F(TerminalCharsetTest, ReadsTheEnvironmentWithoutNeedingTheLocaleInstalled) {
  EXPECT_EQ(host::terminalCharset(), Charset::kUtf8) << "nothing set";
  setenv("LANG", "zz_ZZ.KOI8-R", 1);
  EXPECT_EQ(host::terminalCharset(), Charset::kKoi8R) << "LANG alone";
  setenv("LC_CTYPE", "zz_ZZ.CP1251", 1);
  EXPECT_EQ(host::terminalCharset(), Charset::kCp1251) << "LC_CTYPE over LANG";
  setenv("LC_ALL", "C", 1);
  EXPECT_EQ(host::terminalCharset(), Charset::kAscii) << "LC_ALL=C over both";
  setenv("LC_ALL", "zz_ZZ", 1);
  EXPECT_EQ(host::terminalCharset(), Charset::kUtf8) << "no codeset, not installed";
  EXPECT_STREQ(std::setlocale(LC_CTYPE, nullptr), "C");
}

TEST_F(TerminalCharsetTest, AsksTheCLibraryAboutALocaleWithoutCodesetAndPutsCBack) {
  // glibc's ru_RU is ISO-8859-5.
  bool installed = std::setlocale(LC_CTYPE, "ru_RU") != nullptr;
  std::setlocale(LC_CTYPE, "C");
  if (!installed) GTEST_SKIP() << "the locale ru_RU is not installed (locale-gen ru_RU)";
  setenv("LANG", "ru_RU", 1);
  EXPECT_EQ(host::terminalCharset(), Charset::kIso8859_5);
  EXPECT_STREQ(std::setlocale(LC_CTYPE, nullptr), "C");
}

}  // namespace
