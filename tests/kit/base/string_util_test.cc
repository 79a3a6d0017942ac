/*
 * Checks the string helpers with fixed inputs and expected outputs: conversion between UTF-8 and
 * UTF-16, ASCII case, hex, number parsing, splitting, replacing and trimming. Many helpers are
 * called with both narrow and UTF-16 text, as both forms have to give the same result. The cases
 * lean towards the edges, such as broken encodings, the limits of the integer types and input with
 * nothing in it to find.
 */
#include "kit/base/string_util.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace nbase {
namespace {

TEST(StringUtilTest, Utf8AndUtf16RoundTrip) {
  // U+07FF is the last code point that takes two bytes in UTF-8 and U+0800 the first that takes
  // three; the emoji take four.
  const char* cases[] = {"", "abc", "便签", "混合 text 😀", "\x01\x7f", "é\u07ff\u0800", "😀😀"};
  for (const char* c : cases) EXPECT_EQ(WideToUtf8(Utf8ToWide(c)), c) << c;
  EXPECT_EQ(Utf8ToWide("😀").size(), 2u);  // a surrogate pair: positions count UTF-16 units
  EXPECT_EQ(Utf8ToWide("便签"), u"便签");
}

TEST(StringUtilTest, InvalidTextIsReplacedNotThrown) {
  // The literal is split because a hex escape takes every hex digit that follows: unsplit, the b
  // would become part of it.
  EXPECT_EQ(Utf8ToWide("a\xff"
                       "b"),
            u"a\uFFFDb");
  EXPECT_FALSE(IsValidUtf8("a\xff"));
  std::u16string lone_surrogate = {u'a', char16_t(0xD800), u'b'};
  EXPECT_EQ(WideToUtf8(lone_surrogate),
            "a\xEF\xBF\xBD"
            "b");
  // A high surrogate at the end, a low one alone, a high one before another high one.
  EXPECT_EQ(WideToUtf8(std::u16string{u'a', char16_t(0xD83D)}), "a\xEF\xBF\xBD");
  EXPECT_EQ(WideToUtf8(std::u16string{char16_t(0xDE00), u'b'}),
            "\xEF\xBF\xBD"
            "b");
  // The first unit is replaced alone and must not swallow the second, which pairs with the third:
  // 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
  EXPECT_EQ(WideToUtf8(std::u16string{char16_t(0xD83D), char16_t(0xD83D), char16_t(0xDE00)}),
            "\xEF\xBF\xBD\xF0\x9F\x98\x80");
}

TEST(StringUtilTest, AsciiCaseAndHex) {
  EXPECT_EQ(LowerAscii("AbC-便签"), "abc-便签");
  // Only A to Z change, so the Ä keeps its case.
  EXPECT_EQ(LowerAscii(u"ÄBC"), u"Äbc");
  EXPECT_EQ(UpperAscii("abc1"), "ABC1");
  const unsigned char bytes[] = {0x00, 0x0f, 0xab, 0xff};
  EXPECT_EQ(BinaryToHexString(bytes, sizeof(bytes)), "000fabff");
}

TEST(StringUtilTest, StrictDecimalParser) {
  struct Case {
    const char* text;
    bool ok;
    int64_t value;
  } cases[] = {
      {"0", true, 0},
      {"123", true, 123},
      {"-45", true, -45},
      {"+7", true, 7},
      {"9223372036854775807", true, std::numeric_limits<int64_t>::max()},
      {"-9223372036854775808", true, std::numeric_limits<int64_t>::min()},
      {"9223372036854775808", false, 0},
      {"", false, 0},
      {"-", false, 0},
      {"12abc", false, 0},
      {" 12", false, 0},
      {"12 ", false, 0},
      {"0x1A", false, 0},
      {"1.5", false, 0},
  };
  for (const auto& c : cases) {
    // The -1 is a marker: a failed parse has to leave the output untouched. So
    // 9223372036854775808, one past the maximum, gives false and -1 rather than a wrapped or
    // clamped value.
    int64_t out = -1;
    EXPECT_EQ(StringToInt64(std::string_view(c.text), &out), c.ok) << c.text;
    EXPECT_EQ(out, c.ok ? c.value : -1) << c.text;
    int64_t wide_out = -1;
    EXPECT_EQ(StringToInt64(Utf8ToWide(c.text), &wide_out), c.ok) << c.text;
  }
  int small = 0;
  // The value fits 64 bits but not an int of 32 bits, whose maximum is 2147483647.
  EXPECT_FALSE(StringToInt("3000000000", &small));
  EXPECT_TRUE(StringToInt(u"-12", &small));
  EXPECT_EQ(small, -12);
}

TEST(StringUtilTest, LenientLeadingParser) {
  // Unlike the strict parser, this one skips leading blanks and stops at the first character that
  // is no digit. It has no way to report failure: text without a number gives 0, and a number too
  // large is clamped.
  EXPECT_EQ(ParseLeadingInt64(u"  42px"), 42);
  EXPECT_EQ(ParseLeadingInt64(u"-3"), -3);
  EXPECT_EQ(ParseLeadingInt64(u"abc"), 0);
  EXPECT_EQ(ParseLeadingInt64(u""), 0);
  EXPECT_EQ(ParseLeadingInt64(u"99999999999999999999"), std::numeric_limits<int64_t>::max());
}

TEST(StringUtilTest, SplitDropsEmptyPieces) {
  EXPECT_EQ(SplitNonEmpty(",a,,b,", ","), (std::vector<std::string>{"a", "b"}));
  // The second argument is a set of separator characters, not one string to look for. That is why
  // "\r\n" below also splits at the lone \r between b and c.
  EXPECT_EQ(SplitNonEmpty("a b;c", " ;"), (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_TRUE(SplitNonEmpty(",,,", ",").empty());
  EXPECT_EQ(SplitNonEmpty(u"便签|笔记", u"|"), (std::vector<std::u16string>{u"便签", u"笔记"}));
  EXPECT_EQ(SplitNonEmpty(u"\r\na\r\n\r\nb\rc\n", u"\r\n"),
            (std::vector<std::u16string>{u"a", u"b", u"c"}));
  EXPECT_EQ(SplitNonEmpty("a,b;c d", ",; "), (std::vector<std::string>{"a", "b", "c", "d"}));
  EXPECT_EQ(SplitNonEmpty("a,b", ""), (std::vector<std::string>{"a,b"}));
}

TEST(StringUtilTest, ReplaceAndTrim) {
  EXPECT_EQ(ReplaceAll("aaa", "a", "bb"), "bbbbbb");
  EXPECT_EQ(ReplaceAll(u"x-y-z", u"-", u""), u"xyz");
  EXPECT_EQ(ReplaceAll("abc", "", "x"), "abc");
  EXPECT_EQ(TrimWhitespace(u" \t便签\r\n"), u"便签");
  EXPECT_EQ(TrimWhitespace("   "), "");
}

}  // namespace
}  // namespace nbase
