/*
 * Checks the text tests for digits and mobile numbers, the strict decimal parsers, the conversion
 * of integers to text and the lookup of image extensions. The tables concentrate on the edges:
 * empty text, stray blanks, signs without digits and values one past a type's range.
 */
#include "src/core/validation.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace zettrapad {
namespace {

// For failure messages only: it keeps the low byte of each unit, so a full-width digit prints as
// some other character.
std::string Narrow(const std::u16string& text) { return std::string(text.begin(), text.end()); }

// A mobile number is exactly eleven ASCII digits starting with 1, so a country prefix fails it.
// Empty text is not digits only.
TEST(ValidationTest, DigitsAndMobileNumbers) {
  struct Case {
    std::u16string text;
    bool digits, mobile;
  } cases[] = {
      {u"007", true, false},
      {u"", false, false},
      {u"12 3", false, false},
      {u"\xff11\xff12", false, false},  // full-width digits
      {u"13800138000", true, true},
      {u"1380013800", true, false},    // ten digits
      {u"138001380001", true, false},  // twelve digits
      {u"23800138000", true, false},   // first digit not 1
      {u"+8613800138000", false, false},
      {u"1380013800a", false, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(IsDigitsOnly(c.text), c.digits) << Narrow(c.text);
    EXPECT_EQ(IsMobileNumber(c.text), c.mobile) << Narrow(c.text);
  }
}

// 0 is both the value of "0" and the answer to bad input, so a caller cannot tell them apart.
// Overflow is not clamped: 2147483648 gives 0, not 2147483647. Leading zeros stay decimal.
TEST(ValidationTest, ParseIntTakesOnlyWholeDecimalTextsInRange) {
  struct Case {
    std::u16string text;
    int32_t value;
  } cases[] = {
      {u"+42", 42},
      {u"-42", -42},
      {u"0", 0},
      {u" 42", 0},
      {u"42 ", 0},
      {u"4a", 0},
      {u"", 0},
      {u"+", 0},
      {u"-", 0},
      {u"2147483647", 2147483647},
      {u"2147483648", 0},
      {u"-2147483648", INT32_MIN},
      {u"-2147483649", 0},
      {u"0x10", 0},
      {u"007", 7},
  };
  for (const Case& c : cases) EXPECT_EQ(ParseInt(c.text), c.value) << Narrow(c.text);
}

// The negative limit lies one further from zero than the positive one, so a parser that reads the
// digits first and negates afterwards would lose INT64_MIN.
TEST(ValidationTest, ParseInt64TakesOnlyWholeDecimalTextsInRange) {
  struct Case {
    std::u16string text;
    int64_t value;
  } cases[] = {
      {u"9223372036854775807", INT64_MAX},
      {u"9223372036854775808", 0},
      {u"-9223372036854775808", INT64_MIN},
      {u"-9223372036854775809", 0},
      {u"+1", 1},
      {u"1 ", 0},
      {u"", 0},
  };
  for (const Case& c : cases) EXPECT_EQ(ParseInt64(c.text), c.value) << Narrow(c.text);
}

// INT32_MIN has no positive counterpart in 32 bits, so a conversion that simply negates its input
// would fail on it.
TEST(ValidationTest, IntToWideString) {
  struct Case {
    int32_t value;
    std::u16string text;
  } cases[] = {
      {0, u"0"},
      {7, u"7"},
      {-7, u"-7"},
      {1234567890, u"1234567890"},
      {INT32_MAX, u"2147483647"},
      {INT32_MIN, u"-2147483648"},
  };
  for (const Case& c : cases) EXPECT_EQ(IntToWideString(c.value), c.text) << c.value;
}

TEST(ValidationTest, ImageExtensionForFormat) {
  struct Case {
    int32_t format;
    bool found;
    std::u16string extension;
  } cases[] = {
      {0, true, u".bmp"},   {1, true, u".ico"},   {2, true, u".jpg"},   {13, true, u".png"},
      {25, true, u".gif"},  {35, true, u".webp"}, {18, false, u"keep"},  // TIFF
      {-1, false, u"keep"}, {3, false, u"keep"},
  };
  for (const Case& c : cases) {
    // Set again for each case: an unknown format must answer false and leave the caller's text
    // untouched.
    std::u16string extension = u"keep";
    EXPECT_EQ(GetImageExtensionForFormat(c.format, &extension), c.found) << c.format;
    EXPECT_EQ(extension, c.extension) << c.format;
  }
}

}  // namespace
}  // namespace zettrapad
