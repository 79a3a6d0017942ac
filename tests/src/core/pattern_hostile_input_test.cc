// Pattern checks see user keywords and pasted or synced texts of any length;
// none may recurse per character, so a megabyte of text is answered.
#include <gtest/gtest.h>

#include <string>

#include "src/core/app_constants.h"
#include "src/core/regex_util.h"
#include "src/core/validation.h"

namespace zettrapad {
namespace {

// Counted in UTF-16 code units, so a text of this length takes two megabytes of memory.
constexpr size_t kMegabyte = 1 << 20;

// Adds whole pieces only and never passes |total_units|: " 2024-12-31" has 11 units, so a megabyte
// holds 95325 of them, 1048575 units. A cut-off date would spoil the matching cases. |piece| must
// not be empty, or the loop would not end.
std::u16string Repeat(std::u16string_view piece, size_t total_units) {
  std::u16string out;
  out.reserve(total_units + piece.size());
  while (out.size() + piece.size() <= total_units) out += piece;
  return out;
}

TEST(PatternHostileInputTest, MegabyteTextsAreAnswered) {
  const AppConstants& c = *gAppConstants;
  const std::u16string letters = Repeat(u"a", kMegabyte);
  // The first date has no blank before it and each repeated piece brings its own, so the list has
  // single blanks between dates and none at the ends.
  const std::u16string dates = u"2024-01-01" + Repeat(u" 2024-12-31", kMegabyte);
  const std::u16string days = u"01-01" + Repeat(u" 12-31", kMegabyte);
  struct Case {
    const RegexPattern* pattern;
    const char* name;
    std::u16string text;
    bool matches;
  } cases[] = {
      {&c.regex_ascii_alnum, "alnum letters", letters, true},
      {&c.regex_ascii_alnum, "alnum letters then a blank", letters + u" ", false},
      {&c.regex_ascii_alnum, "alnum letters then a newline", letters + u"\n", false},
      {&c.regex_account_password, "password of a megabyte", letters, false},
      {&c.regex_proxy_port, "port of a megabyte", Repeat(u"9", kMegabyte), false},
      {&c.regex_constant_dates, "dates", dates, true},
      {&c.regex_constant_dates, "dates with a bad last one", dates + u" 2024-13-01", false},
      {&c.regex_constant_days_of_year, "days of year", days, true},
      {&c.regex_constant_days_of_year, "days of year, two blanks", days + u"  01-01", false},
      {&c.regex_date, "date followed by a megabyte", u"2024-01-01" + letters, false},
  };
  for (const Case& test : cases) {
    EXPECT_EQ(RegexFullMatch(*test.pattern, test.text), test.matches) << test.name;
  }
}

TEST(PatternHostileInputTest, OddCodeUnitsNeverMatchAsciiClasses) {
  const AppConstants& c = *gAppConstants;
  // The NUL text gives its length because a plain literal would stop at the NUL and leave "ab",
  // which does match.
  const std::u16string texts[] = {
      std::u16string(1, u'\xd800'),           // lone high surrogate
      u"abc" + std::u16string(1, u'\xdc00'),  // lone low surrogate at the end
      std::u16string(u"ab\0cd", 5),           // NUL inside
      u"\xff41\xff42\xff43",                  // full-width letters
      u"abc\n",
  };
  for (const std::u16string& text : texts) {
    EXPECT_FALSE(RegexFullMatch(c.regex_ascii_alnum, text));
    EXPECT_FALSE(RegexFullMatch(c.regex_share_password, text));
    EXPECT_FALSE(IsDigitsOnly(text));
  }
  // In PCRE a plain $ also matches before a final newline, so "80\n" would pass as a port if the
  // check relied on that alone.
  EXPECT_FALSE(RegexFullMatch(c.regex_proxy_port, u"80\n"));
}

TEST(PatternHostileInputTest, DigitChecksTakeLongTexts) {
  const std::u16string digits = Repeat(u"1", kMegabyte);
  EXPECT_TRUE(IsDigitsOnly(digits));
  EXPECT_FALSE(IsDigitsOnly(digits + u"x"));
  // A mobile number has exactly eleven digits, so length rejects this text although it starts with
  // 1.
  EXPECT_FALSE(IsMobileNumber(digits));
}

TEST(PatternHostileInputTest, APatternThatDoesNotCompileMatchesNothing) {
  // The unclosed bracket makes compiling fail, which shows through IsValid and not as an
  // exception.
  RegexPattern broken(u"^[0-9");
  EXPECT_FALSE(broken.IsValid());
  EXPECT_FALSE(RegexFullMatch(broken, u"1"));
  // Moving keeps the pattern unusable: even an empty text does not match it.
  RegexPattern moved(std::move(broken));
  EXPECT_FALSE(RegexFullMatch(moved, u""));
}

}  // namespace
}  // namespace zettrapad
