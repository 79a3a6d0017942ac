/*
 * Feeds note content JSON to the text readers and compares what each makes of the same elements.
 * The readers that fill an output return false for JSON without a content array and leave that
 * output alone; on success GetContentText appends, while the others replace what was there.
 * OneLineText and HitBodyLine return their line directly, so bad input shows up there as a shorter
 * or empty line.
 */
#include "src/utils/content_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kit/base/string_util.h"
#include "tests/support/content_json.h"

namespace zettrapad {
namespace {

using test::ContentOf;
using test::ImageElement;
using test::TextElement;

// One content and the texts expected from it. The two plain forms come from the same function and
// differ in its last argument.
struct TextCase {
  std::u16string content;
  std::u16string text;          // GetContentText
  std::u16string plain;         // ContentJsonToPlainText, line feeds kept
  std::u16string plain_joined;  // ContentJsonToPlainText, line feeds dropped
  std::u16string summary;       // ContentJsonToSummaryText
};

TEST(ContentTextTest, ExtractedTexts) {
  const TextCase cases[] = {
      {ContentOf(TextElement(u"ab") + u"," + ImageElement(u"p.png") + u"," + TextElement(u"c")),
       u"abc", u"ab【图】c", u"ab【图】c", u"abc{图}"},
      {ContentOf(ImageElement(u"1.png") + u"," + ImageElement(u"2.png") + u"," + ImageElement(u"")),
       u"", u"【图】【图】【图】", u"【图】【图】【图】", u"{图}"},
      {ContentOf(TextElement(u"a\\u000Bb")), u"a\vb", u"a\nb", u"ab", u"ab"},
      {ContentOf(TextElement(u"a\\r\\nb")), u"a\r\nb", u"a\r\nb", u"a\rb", u"a\rb"},
      {ContentOf(TextElement(u"x") +
                 u",{\"type\":2,\"text\":\"two\"},{\"type\":\"0\",\"text\":\"s\"}," +
                 u"{\"type\":0,\"text\":1},{\"type\":0},\"bare\""),
       u"x", u"x", u"x", u"x"},
      {ContentOf(ImageElement(u"../escape.png")), u"", u"【图】", u"【图】", u"{图}"},
      {ContentOf(u""), u"", u"", u"", u""},
  };
  for (const TextCase& c : cases) {
    SCOPED_TRACE(nbase::WideToUtf8(c.content));
    std::u16string text;
    EXPECT_TRUE(GetContentText(c.content, &text));
    EXPECT_EQ(text, c.text);
    // The old value proves that the result replaces the output; GetContentText above starts from
    // an empty string because it appends.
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
  EXPECT_TRUE(GetContentText(ContentOf(TextElement(u"a")), &text));
  EXPECT_EQ(text, u">a");
}

TEST(ContentTextTest, UnreadableContentLeavesOutputs) {
  // Valid JSON is not enough: the root must be an object, "content" must be there and be an array,
  // and nothing may follow the root.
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

struct LinesCase {
  std::u16string content;
  std::vector<std::u16string> lines;
};

TEST(ContentTextTest, LinesDropEmptyOnes) {
  const LinesCase cases[] = {
      {ContentOf(TextElement(u"one\\n\\ntwo")), {u"one", u"two"}},
      {ContentOf(TextElement(u"a\\u000Bb\\n")), {u"a", u"b"}},
      {ContentOf(TextElement(u"a") + u"," + ImageElement(u"i.png") + u"," + TextElement(u"\\nb")),
       {u"a【图】", u"b"}},
      {ContentOf(TextElement(u"\\n\\n")), {}},
      {ContentOf(TextElement(u"one\\r\\ntwo\\r\\n\\r\\nthree\\rfour\\r")),
       {u"one", u"two", u"three", u"four"}},
      {ContentOf(u""), {}},
  };
  for (const LinesCase& c : cases) {
    SCOPED_TRACE(nbase::WideToUtf8(c.content));
    std::vector<std::u16string> lines = {u"old"};
    EXPECT_TRUE(ContentJsonToLines(c.content, &lines));
    EXPECT_EQ(lines, c.lines);
  }
}

// A search hit's row draws its text: nothing of it becomes a mark.
TEST(ContentTextTest, OneLineTextLeavesOutWhatDrawsAsMarks) {
  const struct {
    const char* what;
    std::u16string text;
    std::u16string line;
  } cases[] = {
      {"plain", u"会议目标是项目周末plan", u"会议目标是项目周末plan"},
      {"breaks and tabs", u"\r\n会议\n\n目标\t\v计划\f\u2028周末\u2029\u0085完 ",
       u"会议 目标 计划 周末 完"},
      {"a picture's object mark", u"\uFFFC\uFFFC 会议\uFFFC目标", u"会议目标"},
      {"bytes that were no text", u"\uFFFD \uFFFD 会议目标", u"会议目标"},
      {"unpaired surrogates", std::u16string(u"\xD83D \xDCCC 会议") + u'\xD83D', u"会议"},
      {"a pair kept", u"\U0001F4CC 会议", u"\U0001F4CC 会议"},
      {"controls", u"\x01\x1F会\x7F\x9F议\x1B", u"会议"},
      {"nothing drawn", u" \uFFFD\n\x02 ", u""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(OneLineText(c.text), c.line) << c.what;
  }
}

// A hit's row shows text of its body, never the body's JSON.
TEST(ContentTextTest, HitBodyLineIsTextWhateverTheBodyHolds) {
  // Closed texts before a cut are kept, while "目", whose string never closes, is dropped. A line
  // feed inside proper content joins its two sides, but one in a plain text body turns into a
  // space.
  const struct {
    const char* what;
    std::u16string body;
    std::u16string line;
  } cases[] = {
      {"content", ContentOf(TextElement(u"会议\\n目标") + u"," + ImageElement(u"p.png")),
       u"会议目标【图】"},
      {"cut short", uR"({"version":"101","content":[{"type":0,"text":"会议目标"},{"type":0,"te)",
       u"会议目标"},
      {"cut inside a text", uR"({"content":[{"type":0,"text":"会议"},{"type":0,"text":"目)",
       u"会议"},
      {"no content array", uR"({"version":"101","content":{"type":0,"text":"周末计划"}})",
       u"周末计划"},
      {"a root array", uR"([{"type":0,"text":"周末"},{"type":0,"text":"计划"}])", u"周末 计划"},
      {"texts of other members left out", uR"({"title":"标题","content":"x","type":0)", u""},
      {"JSON with no text", uR"({"version":"101","content":)", u""},
      {"stored as plain text", u"  便签的文字\nwords of a note", u"便签的文字 words of a note"},
      {"empty", u"", u""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(nbase::WideToUtf8(HitBodyLine(c.body)), nbase::WideToUtf8(c.line)) << c.what;
  }
  // Nested past any parse's depth: read without recursion.
  std::u16string deep(100'000, u'[');
  // A hundred thousand open brackets hold no text, so the line is empty; they are not taken for a
  // plain text body.
  EXPECT_EQ(HitBodyLine(deep), u"");
}

}  // namespace
}  // namespace zettrapad
