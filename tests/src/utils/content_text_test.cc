#include "src/utils/content_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "kit/base/string_util.h"

namespace zettrapad {
namespace {

std::u16string Content(const std::u16string& elements) {
  return u"{\"version\":\"101\",\"content\":[" + elements + u"]}";
}
std::u16string Text(const std::u16string& escaped) {
  return u"{\"type\":0,\"text\":\"" + escaped + u"\"}";
}
std::u16string Image(const std::u16string& name) {
  return u"{\"type\":1,\"filepath\":\"" + name + u"\"}";
}

struct TextCase {
  std::u16string content;
  std::u16string text;          // GetContentText
  std::u16string plain;         // ContentJsonToPlainText, line feeds kept
  std::u16string plain_joined;  // ContentJsonToPlainText, line feeds dropped
  std::u16string summary;       // ContentJsonToSummaryText
};

TEST(ContentTextTest, ExtractedTexts) {
  const TextCase cases[] = {
      {Content(Text(u"ab") + u"," + Image(u"p.png") + u"," + Text(u"c")), u"abc", u"ab【图】c",
       u"ab【图】c", u"abc{图}"},
      {Content(Image(u"1.png") + u"," + Image(u"2.png") + u"," + Image(u"")), u"",
       u"【图】【图】【图】", u"【图】【图】【图】", u"{图}"},
      {Content(Text(u"a\\u000Bb")), u"a\vb", u"a\nb", u"ab", u"ab"},
      {Content(Text(u"a\\r\\nb")), u"a\r\nb", u"a\r\nb", u"a\rb", u"a\rb"},
      {Content(Text(u"x") + u",{\"type\":2,\"text\":\"two\"},{\"type\":\"0\",\"text\":\"s\"}," +
               u"{\"type\":0,\"text\":1},{\"type\":0},\"bare\""),
       u"x", u"x", u"x", u"x"},
      {Content(Image(u"../escape.png")), u"", u"【图】", u"【图】", u"{图}"},
      {Content(u""), u"", u"", u"", u""},
  };
  for (const TextCase& c : cases) {
    SCOPED_TRACE(nbase::WideToUtf8(c.content));
    std::u16string text;
    EXPECT_TRUE(GetContentText(c.content, &text));
    EXPECT_EQ(text, c.text);
    std::u16string plain = u"old";
    EXPECT_TRUE(ContentJsonToPlainText(c.content, &plain, true));
    EXPECT_EQ(plain, c.plain);
    EXPECT_TRUE(ContentJsonToPlainText(c.content, &plain, false));
    EXPECT_EQ(plain, c.plain_joined);
    std::u16string summary = u"old";
    EXPECT_TRUE(ContentJsonToSummaryText(c.content, &summary));
    EXPECT_EQ(summary, c.summary);
  }
}

TEST(ContentTextTest, GetContentTextAppends) {
  std::u16string text = u">";
  EXPECT_TRUE(GetContentText(Content(Text(u"a")), &text));
  EXPECT_EQ(text, u">a");
}

TEST(ContentTextTest, UnreadableContentLeavesOutputs) {
  const std::u16string broken[] = {
      u"",        u"[]", u"{\"content\":{}}", u"{\"version\":\"101\"}", u"{\"content\":[]} x",
      u"not json"};
  for (const std::u16string& content : broken) {
    SCOPED_TRACE(nbase::WideToUtf8(content));
    std::u16string text = u"old";
    EXPECT_FALSE(GetContentText(content, &text));
    EXPECT_FALSE(ContentJsonToPlainText(content, &text, true));
    EXPECT_FALSE(ContentJsonToSummaryText(content, &text));
    EXPECT_EQ(text, u"old");
    std::vector<std::u16string> lines = {u"old"};
    EXPECT_FALSE(ContentJsonToLines(content, &lines));
    EXPECT_EQ(lines, std::vector<std::u16string>{u"old"});
  }
}

// Breaks and other control units on either side of the blocks that runs are
// passed in, against the plain rule: soft breaks become line feeds, which stay
// only when kept; lines end at CR and LF.
TEST(ContentTextTest, PlainTextOfBreaksAtBlockEdges) {
  struct Unit {
    char16_t unit;
    const char16_t* escaped;
  };
  const Unit units[] = {{u'\n', u"\\n"}, {u'\v', u"\\u000B"}, {u'\r', u"\\r"}, {u'\t', u"\\t"}};
  for (const Unit& first : units) {
    for (const Unit& second : units) {
      for (size_t at : {0, 1, 14, 15, 16, 17, 31, 32, 39}) {
        std::u16string text(40, u'文'), escaped;
        text.insert(at, 1, first.unit);
        text.insert(text.size() - at % 5, 1, second.unit);
        for (char16_t c : text) {
          const Unit* match = nullptr;
          for (const Unit& u : units) match = c == u.unit ? &u : match;
          escaped += match ? std::u16string(match->escaped) : std::u16string(1, c);
        }
        std::u16string kept = text;
        std::replace(kept.begin(), kept.end(), u'\v', u'\n');
        std::u16string joined = kept;
        std::erase(joined, u'\n');
        const std::u16string content = Content(Text(escaped) + u"," + Image(u"p.png"));
        SCOPED_TRACE(nbase::WideToUtf8(content));
        std::u16string plain;
        EXPECT_TRUE(ContentJsonToPlainText(content, &plain, true));
        EXPECT_EQ(plain, kept + kPlainTextImagePlaceholder);
        EXPECT_TRUE(ContentJsonToPlainText(content, &plain, false));
        EXPECT_EQ(plain, joined + kPlainTextImagePlaceholder);
        EXPECT_TRUE(ContentJsonToSummaryText(content, &plain));
        EXPECT_EQ(plain, joined + kSummaryImagePlaceholder);
        std::vector<std::u16string> lines;
        EXPECT_TRUE(ContentJsonToLines(content, &lines));
        EXPECT_EQ(lines, nbase::SplitNonEmpty(kept + kPlainTextImagePlaceholder, u"\r\n"));
      }
    }
  }
}

// The content read and the text written may be one string.
TEST(ContentTextTest, TextMayReplaceItsOwnContent) {
  const std::u16string content = Content(Text(u"a\\u000Bb") + u"," + Image(u"p.png"));
  std::u16string text = content;
  EXPECT_TRUE(ContentJsonToPlainText(text, &text, true));
  EXPECT_EQ(text, u"a\nb【图】");
  text = content;
  EXPECT_TRUE(ContentJsonToSummaryText(text, &text));
  EXPECT_EQ(text, u"ab{图}");
  text = Content(Text(u"x"));
  EXPECT_TRUE(GetContentText(text, &text));
  EXPECT_EQ(text, Content(Text(u"x")) + u"x");
}

struct LinesCase {
  std::u16string content;
  std::vector<std::u16string> lines;
};

TEST(ContentTextTest, LinesDropEmptyOnes) {
  const LinesCase cases[] = {
      {Content(Text(u"one\\n\\ntwo")), {u"one", u"two"}},
      {Content(Text(u"a\\u000Bb\\n")), {u"a", u"b"}},
      {Content(Text(u"a") + u"," + Image(u"i.png") + u"," + Text(u"\\nb")), {u"a【图】", u"b"}},
      {Content(Text(u"\\n\\n")), {}},
      {Content(Text(u"one\\r\\ntwo\\r\\n\\r\\nthree\\rfour\\r")),
       {u"one", u"two", u"three", u"four"}},
      {Content(u""), {}},
  };
  for (const LinesCase& c : cases) {
    SCOPED_TRACE(nbase::WideToUtf8(c.content));
    std::vector<std::u16string> lines = {u"old"};
    EXPECT_TRUE(ContentJsonToLines(c.content, &lines));
    EXPECT_EQ(lines, c.lines);
  }
}

}  // namespace
}  // namespace zettrapad
