// Text that arrives from outside (sync, team members, imports, the clipboard)
// reaches the one JSON parser; none of it may crash the program or hang it.
#include <gtest/gtest.h>

#include <string>

#include "kit/base/string_util.h"
#include "src/utils/json_accessors.h"

namespace zettrapad {
namespace {

std::u16string Repeat(std::u16string_view piece, size_t times) {
  std::u16string out;
  out.reserve(piece.size() * times);
  for (size_t i = 0; i < times; ++i) out += piece;
  return out;
}

// An object whose member "v" holds |levels| nested arrays (the object is one more level).
std::u16string NestedArrays(int levels) {
  return u"{\"v\":" + Repeat(u"[", levels) + Repeat(u"]", levels) + u"}";
}

struct HostileCase {
  const char* name;
  std::u16string text;
  bool parses;
};

TEST(JsonHostileInputTest, NestingIsLimitedAndStringsDoNotCount) {
  const std::u16string deep_in_string = u"{\"v\":\"" + Repeat(u"[{", 100000) + u"\"}";
  const std::u16string escaped_quote = u"{\"v\":\"\\\"" + Repeat(u"[", 1000) + u"\"}";
  const HostileCase cases[] = {
      {"150 KB of [", Repeat(u"[", 150 * 1024), false},
      {"150 KB of {\"a\":", Repeat(u"{\"a\":", 30 * 1024), false},
      {"closers first", Repeat(u"]", 1000) + NestedArrays(10), false},
      {"at the limit", NestedArrays(kJsonMaxDepth - 1), true},
      {"one past the limit", NestedArrays(kJsonMaxDepth), false},
      {"one past the limit, then a syntax error", NestedArrays(kJsonMaxDepth) + u"x", false},
      {"brackets inside a string", deep_in_string, true},
      {"escaped quote keeps the string open", escaped_quote, true},
  };
  for (const HostileCase& c : cases) {
    JsonDocument document;
    EXPECT_EQ(ParseJson(c.text, document), c.parses) << c.name;
    EXPECT_EQ(ParseJsonWhole(c.text, document), c.parses) << c.name;
  }
}

// Escapes and ends of strings at every place around a scan block's edge, and a
// NUL anywhere.
TEST(JsonHostileInputTest, LongStringsAreScannedAcrossBlockEdges) {
  for (size_t lead = 20; lead < 70; ++lead) {
    SCOPED_TRACE(lead);
    const std::u16string escaped =
        u"{\"v\":\"" + Repeat(u"a", lead) + u"\\\"" + Repeat(u"[", 1000) + u"\"}";
    JsonDocument document;
    EXPECT_TRUE(ParseJson(escaped, document));
    const std::u16string deep_after = u"{\"s\":\"" + Repeat(u"a", lead) + u"\",\"v\":" +
                                      Repeat(u"[", kJsonMaxDepth) + Repeat(u"]", kJsonMaxDepth) +
                                      u"}";
    EXPECT_FALSE(ParseJson(deep_after, document));
    // An escaped backslash ends nothing: the quote after it closes the string.
    const std::u16string backslash_then_deep = u"{\"s\":\"" + Repeat(u"a", lead) +
                                               u"\\\\\",\"v\":" + Repeat(u"[", kJsonMaxDepth) +
                                               Repeat(u"]", kJsonMaxDepth) + u"}";
    EXPECT_FALSE(ParseJson(backslash_then_deep, document));
    std::u16string with_nul = Repeat(u"b", lead + 40);
    EXPECT_EQ(FindNul(with_nul), std::u16string_view::npos);
    with_nul[lead] = u'\0';
    with_nul[lead + 5] = u'\0';
    EXPECT_EQ(FindNul(with_nul), lead);
  }
  EXPECT_EQ(FindNul(u""), std::u16string_view::npos);
}

TEST(JsonHostileInputTest, RefusedTextLeavesTheDocumentAlone) {
  JsonDocument document;
  ASSERT_TRUE(ParseJson(u"{\"keep\":1}", document));
  EXPECT_FALSE(ParseJsonUtf8(std::string(200000, '['), document));
  EXPECT_FALSE(document.HasParseError());
  EXPECT_EQ(GetJsonInt64Or(document, u"keep", 0), 1);
}

TEST(JsonHostileInputTest, ANulEndsTheTextOnlyWhereThatIsAsked) {
  const std::u16string trailing(u"{\"a\":1}\0{\"b\":2}", 15);
  const std::u16string inside(u"{\"a\":\"x\0y\"}", 12);
  JsonDocument document;
  EXPECT_TRUE(ParseJson(trailing, document));
  EXPECT_EQ(GetJsonInt64Or(document, u"a", 0), 1);
  EXPECT_FALSE(ParseJsonWhole(trailing, document));
  EXPECT_FALSE(ParseJson(inside, document));
  EXPECT_FALSE(ParseJsonWhole(inside, document));
  // The error of a failed parse does not outlive the next good one.
  EXPECT_TRUE(document.HasParseError());
  EXPECT_TRUE(ParseJsonWhole(u"{\"c\":3}", document));
  EXPECT_FALSE(document.HasParseError());
  EXPECT_EQ(GetJsonInt64Or(document, u"c", 0), 3);
}

TEST(JsonHostileInputTest, ParsedDeepTextSerializesBack) {
  const std::u16string text = NestedArrays(kJsonMaxDepth - 1);
  JsonDocument document;
  ASSERT_TRUE(ParseJson(text, document));
  EXPECT_EQ(SerializeJson(document), text);
  JsonDocument copy;
  copy.CopyFrom(document, copy.GetAllocator());
  EXPECT_EQ(SerializeJson(copy), text);
}

TEST(JsonHostileInputTest, MegabyteStringsAreAnswered) {
  const std::string big(1 << 20, 'x');
  JsonDocument document;
  ASSERT_TRUE(ParseJsonUtf8("{\"v\":\"" + big + "\"}", document));
  EXPECT_EQ(GetJsonStringOrDefault(document, u"v", u"").size(), big.size());

  // A megabyte of bytes that are no UTF-8 at all: each becomes U+FFFD.
  const std::string invalid(1 << 20, '\xff');
  ASSERT_TRUE(ParseJsonUtf8("{\"v\":\"" + invalid + "\"}", document));
  EXPECT_EQ(GetJsonStringOrDefault(document, u"v", u""), std::u16string(invalid.size(), u'\ufffd'));

  // Cut off in the middle of a character and of the text.
  EXPECT_FALSE(ParseJsonUtf8("{\"v\":\"\xe4\xb8", document));
  EXPECT_FALSE(ParseJsonUtf8(std::string("{\"v\":\"a\0b\"}", 10), document));
}

}  // namespace
}  // namespace zettrapad
