#include "kit/base/string_util.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace nbase {
namespace {

TEST(StringUtilTest, Utf8AndUtf16RoundTrip) {
  const char* cases[] = {"", "abc", "便签", "混合 text 😀", "\x01\x7f", "é\u07ff\u0800", "😀😀"};
  for (const char* c : cases) EXPECT_EQ(WideToUtf8(Utf8ToWide(c)), c) << c;
  EXPECT_EQ(Utf8ToWide("😀").size(), 2u);  // a surrogate pair: positions count UTF-16 units
  EXPECT_EQ(Utf8ToWide("便签"), u"便签");
}

TEST(StringUtilTest, InvalidTextIsReplacedNotThrown) {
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
  EXPECT_EQ(WideToUtf8(std::u16string{char16_t(0xD83D), char16_t(0xD83D), char16_t(0xDE00)}),
            "\xEF\xBF\xBD\xF0\x9F\x98\x80");
}

// UTF-8 of |units| one code point at a time; an unpaired surrogate is U+FFFD.
std::string EncodedOneByOne(const std::u16string& units) {
  std::string out;
  for (size_t i = 0; i < units.size(); ++i) {
    uint32_t cp = units[i];
    if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < units.size() && units[i + 1] >= 0xDC00 &&
        units[i + 1] <= 0xDFFF) {
      cp = 0x10000 + ((cp - 0xD800) << 10) + (units[++i] - 0xDC00);
    } else if (cp >= 0xD800 && cp <= 0xDFFF) {
      cp = 0xFFFD;
    }
    if (cp < 0x80) {
      out += static_cast<char>(cp);
    } else if (cp < 0x800) {
      out += static_cast<char>(0xC0 | (cp >> 6));
      out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
      out += static_cast<char>(0xE0 | (cp >> 12));
      out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | (cp >> 18));
      out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (cp & 0x3F));
    }
  }
  return out;
}

// Runs of one width, cut at every length around the blocks the writer takes,
// followed by what breaks a run: a pair, lone surrogates, the width limits.
TEST(StringUtilTest, Utf8OfRunsAtBlockEdges) {
  const std::u16string runs[] = {u"a",       u"\u00e9",  u"\u07ff",      u"\u0800",
                                 u"\u4e2d",  u"\ud7ff",  u"\ue000",      u"\uffff",
                                 u"a\u00e9", u"a\u4e2d", u"\u00e9\u4e2d"};
  const std::u16string tails[] = {
      u"",
      u"\U0001F600",
      std::u16string{char16_t(0xD83D)},
      std::u16string{char16_t(0xDE00)},
      std::u16string{char16_t(0xDE00), char16_t(0xD83D)},
      std::u16string{char16_t(0xD83D), u'a', char16_t(0xDE00)},
      std::u16string{char16_t(0xDBFF), char16_t(0xDFFF)},
      u"\u007f\u0080\u07ff\u0800",
  };
  for (const std::u16string& run : runs) {
    for (size_t length : {1, 6, 7, 8, 9, 15, 16, 17, 24}) {
      std::u16string head;
      while (head.size() < length) head += run;
      head.resize(length);
      for (const std::u16string& tail : tails) {
        for (const std::u16string& text : {head + tail, tail + head, head + tail + head}) {
          std::string out = "kept";
          AppendUtf8(text, &out);
          EXPECT_EQ(out, "kept" + EncodedOneByOne(text))
              << "run " << WideToUtf8(run) << " length " << length;
          EXPECT_EQ(WideToUtf8(text), EncodedOneByOne(text));
        }
      }
    }
  }
}

TEST(StringUtilTest, AsciiCaseAndHex) {
  EXPECT_EQ(LowerAscii("AbC-便签"), "abc-便签");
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
    int64_t out = -1;
    EXPECT_EQ(StringToInt64(std::string_view(c.text), &out), c.ok) << c.text;
    EXPECT_EQ(out, c.ok ? c.value : -1) << c.text;
    int64_t wide_out = -1;
    EXPECT_EQ(StringToInt64(Utf8ToWide(c.text), &wide_out), c.ok) << c.text;
  }
  int small = 0;
  EXPECT_FALSE(StringToInt("3000000000", &small));
  EXPECT_TRUE(StringToInt(u"-12", &small));
  EXPECT_EQ(small, -12);
}

TEST(StringUtilTest, LenientLeadingParser) {
  EXPECT_EQ(ParseLeadingInt64(u"  42px"), 42);
  EXPECT_EQ(ParseLeadingInt64(u"-3"), -3);
  EXPECT_EQ(ParseLeadingInt64(u"abc"), 0);
  EXPECT_EQ(ParseLeadingInt64(u""), 0);
  EXPECT_EQ(ParseLeadingInt64(u"99999999999999999999"), std::numeric_limits<int64_t>::max());
}

TEST(StringUtilTest, SplitDropsEmptyPieces) {
  EXPECT_EQ(SplitNonEmpty(",a,,b,", ","), (std::vector<std::string>{"a", "b"}));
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
