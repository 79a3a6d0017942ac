// The content readers that pass long runs a block at a time, and read without
// a document, against the plain rules and the document.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "kit/base/string_util.h"
#include "src/utils/content_text.h"
#include "src/utils/note_content.h"
#include "tests/support/content_by_document.h"
#include "tests/support/content_json.h"

namespace zettrapad {
namespace {

using test::ContentOf;
using test::ImageElement;
using test::TextElement;

// Repeats the whole opening string, then the whole closing one: "[" and "]" at three levels give
// "[[[]]]".
std::u16string Nested(std::u16string_view open, std::u16string_view close, int levels) {
  std::u16string text;
  for (int i = 0; i < levels; ++i) text += open;
  for (int i = 0; i < levels; ++i) text += close;
  return text;
}

// Holds no expected results of its own. Each text goes to both the reader and ElementsByDocument,
// and the two must agree on the return value and on the elements, for malformed content as much as
// for valid content.
TEST(ContentReaderTest, ReadElementsAgreesWithTheDocument) {
  std::vector<std::u16string> cases = {
      // Members named alike, in either order, of the wrong type, missing.
      ContentOf(u"{\"type\":0,\"text\":\"a\",\"text\":\"b\"}"),
      ContentOf(u"{\"text\":\"a\",\"type\":0}"),
      ContentOf(u"{\"type\":1,\"type\":0,\"filepath\":\"p\",\"text\":\"t\"}"),
      ContentOf(u"{\"type\":0,\"text\":7,\"text\":\"later\"}"),
      ContentOf(u"{\"type\":\"0\",\"type\":0,\"text\":\"a\"}"),
      ContentOf(u"{\"type\":0,\"filepath\":\"p\"},{\"type\":1,\"text\":\"t\"}"),
      ContentOf(u"{\"type\":1,\"filepath\":null},{\"type\":1,\"filepath\":[\"p\"]}"),
      u"{\"content\":\"x\",\"content\":[{\"type\":0,\"text\":\"a\"}]}",
      u"{\"content\":[{\"type\":0,\"text\":\"a\"}],\"content\":[{\"type\":0,\"text\":\"b\"}]}",
      u"{\"v\":{\"content\":[{\"type\":0,\"text\":\"a\"}]},\"content\":[]}",
      u"{\"version\":\"101\"}",
      // Numbers of every form as the type.
      ContentOf(u"{\"type\":-0,\"text\":\"a\"},{\"type\":0.0,\"text\":\"b\"},"
                u"{\"type\":1e0,\"filepath\":\"c\"},{\"type\":-1,\"text\":\"d\"},"
                u"{\"type\":1234567890,\"text\":\"e\"},{\"type\":0.5,\"text\":\"f\"},"
                u"{\"type\":100000000000000000000,\"text\":\"g\"},{\"type\":1E-0,"
                u"\"filepath\":\"h\"},{\"type\":true,\"text\":\"i\"}"),
      ContentOf(u"{\"type\":01,\"text\":\"a\"}"),
      ContentOf(u"{\"type\":-,\"text\":\"a\"}"),
      ContentOf(u"{\"type\":1.,\"text\":\"a\"}"),
      ContentOf(u"{\"type\":0,\"size\":1e400}"),
      // Escapes, in values and in names.
      ContentOf(u"{\"type\":0,\"text\":\"a\\n\\t\\\"\\\\\\/\\b\\f\\rz\"}"),
      ContentOf(u"{\"type\":0,\"text\":\"\\u000B\\u00e9\\u4E2D\\uFFFF\"}"),
      ContentOf(u"{\"type\":0,\"text\":\"cut\\u0000here\"}"),
      ContentOf(u"{\"type\":1,\"filepath\":\"x\\u0000.png\"}"),
      ContentOf(u"{\"type\":0,\"text\":\"\\uD83D\\uDE00\"}"),
      ContentOf(u"{\"type\":0,\"text\":\"\\uDE00\"}"),
      ContentOf(u"{\"type\":0,\"text\":\"\\uD83D\"}"),
      ContentOf(u"{\"type\":0,\"text\":\"\\uD83Dx\"}"),
      ContentOf(u"{\"type\":0,\"text\":\"\\u12\"}"),
      ContentOf(u"{\"type\":0,\"text\":\"\\x\"}"),
      ContentOf(u"{\"type\":0,\"t\\u0065xt\":\"escaped name\"}"),
      ContentOf(u"{\"type\":0,\"text\\u0000\":\"a\",\"text\":\"b\"}"),
      u"{\"c\\u006Fntent\":[{\"ty\\u0070e\":1,\"filepath\":\"p\"}]}",
      ContentOf(u"{\"type\":0,\"style\":{\"k\":\"\\uDC00\"},\"text\":\"a\"}"),
      // Other values and nesting.
      ContentOf(u"{\"type\":0,\"text\":\"a\",\"style\":{\"type\":1,\"text\":\"b\"}}"),
      ContentOf(u"[{\"type\":0,\"text\":\"in\"}],\"s\",1,true,false,null,{}"),
      ContentOf(u"{\"type\":0,\"text\":\"deep\",\"v\":" + Nested(u"[", u"]", 40) + u"}"),
      ContentOf(u"{\"type\":0,\"v\":" + Nested(u"[", u"]", 300) + u"}"),
      ContentOf(u"{\"type\":0,\"v\":" + Nested(u"{\"a\":", u"1}", 30) + u"}"),
      ContentOf(u"{\"type\":0,\"v\":[tru]}"),
      ContentOf(u"{\"type\":0,\"v\":nul}"),
      // Blanks, and what is none.
      u" \r\n\t{ \"content\" :\n[ { \"type\" : 0 , \"text\" : \"a\" } ] }\t\r\n ",
      u"\f{\"content\":[]}",
      u"{\"content\":[]}\f",
      // Syntax errors and the end of the text.
      ContentOf(u"{\"type\":0,\"text\":\"a\"},"),
      ContentOf(u"{\"type\":0,\"text\":\"a\",}"),
      ContentOf(u"{\"type\":0 \"text\":\"a\"}"),
      ContentOf(u"{type:0}"),
      ContentOf(u"{'type':0}"),
      ContentOf(u"/*c*/{\"type\":0}"),
      ContentOf(u"{\"type\":0,\"text\":\"tab\there\"}"),
      ContentOf(u"{\"type\":0,\"text\":\"raw\x01\"}"),
      ContentOf(u"{\"type\":0,\"text\":\"a\"}") + u"x",
      ContentOf(u"{\"type\":0,\"text\":\"a\"}") + u"{}",
      ContentOf(u"{\"type\":0,\"text\":\"a\"}") + std::u16string(1, u'\0') + u"junk",
      u"{\"content\":[{\"type\":0,\"text\":\"a" + std::u16string(1, u'\0') + u"\"}]}",
      u"{\"content\":[{\"type\":0,\"text\":\"unended",
      u"{\"content\":[{\"type\":0,\"text\":\"a\\",
      u"{\"content\":[{\"type\":0,\"text\":\"\\u00",
      u"{\"content\":[",
      u"{\"content\"",
      u"{",
      u"[]",
      u"\"content\"",
      u"",
      u"  ",
  };
  // Escapes on either side of the blocks that runs of plain text are passed in.
  for (size_t before : {0, 1, 14, 15, 16, 17, 31, 32, 33}) {
    // The escapes differ in length and effect: a two-character one, a six-character one, a quote
    // that must not end the string, and a NUL. The run lengths put each of them just before, on
    // and just after offsets 16 and 32 from the start of the value.
    for (const char16_t* escape : {u"\\n", u"\\u000B", u"\\\"", u"\\u0000"}) {
      // The tail's length changes as well: 16 characters lead to 16 more, but 17 lead to none, so
      // the closing quote follows the escape directly.
      cases.push_back(ContentOf(u"{\"type\":0,\"text\":\"" + std::u16string(before, u'文') +
                                escape + std::u16string(before % 17, u'x') + u"\"}"));
    }
    // A raw control unit, which JSON does not allow inside a string, must be noticed at each of
    // these offsets and not passed over as plain text.
    cases.push_back(
        ContentOf(u"{\"type\":0,\"text\":\"" + std::u16string(before, u'a') + u"\x1F\"}"));
    // The content stops inside the string, so the end of the input also falls on each side of a
    // block's edge.
    cases.push_back(u"{\"content\":[{\"type\":1,\"filepath\":\"" + std::u16string(before, u'p'));
  }
  for (const std::u16string& content : cases) {
    SCOPED_TRACE(nbase::WideToUtf8(content));
    // Both lists start with the same entry, so the comparison also covers what happens to the
    // output when the content is refused: the reader must keep, clear or replace it just as the
    // document version does.
    std::vector<ContentElement> expected = {{ContentElement::Kind::kImage, u"untouched"}};
    const bool read = testsupport::ElementsByDocument(content, &expected);
    std::vector<ContentElement> elements = {{ContentElement::Kind::kImage, u"untouched"}};
    ASSERT_EQ(ReadContentElements(content, &elements), read);
    // Asserted before the loop, which indexes both lists by the size of one.
    ASSERT_EQ(elements.size(), expected.size());
    for (size_t i = 0; i < elements.size(); ++i) {
      EXPECT_EQ(elements[i].kind, expected[i].kind) << i;
      EXPECT_EQ(elements[i].value, expected[i].value) << i;
    }
  }
}

// Breaks and other control units on either side of the blocks that runs are
// passed in, against the plain rule: soft breaks become line feeds, which stay
// only when kept; lines end at CR and LF.
TEST(ContentReaderTest, PlainTextOfBreaksAtBlockEdges) {
  // A control unit as it appears in the decoded text, and the escape that has to stand for it
  // inside the JSON string.
  struct Unit {
    char16_t unit;
    const char16_t* escaped;
  };
  const Unit units[] = {{u'\n', u"\\n"}, {u'\v', u"\\u000B"}, {u'\r', u"\\r"}, {u'\t', u"\\t"}};
  for (const Unit& first : units) {
    for (const Unit& second : units) {
      for (size_t at : {0, 1, 14, 15, 16, 17, 31, 32, 39}) {
        std::u16string text(40, u'文'), escaped;
        // The first unit goes in at the tested offset, which makes 41 units in all.
        text.insert(at, 1, first.unit);
        // The second unit lands zero to four places from the end. For 14 it goes to index 37, for
        // 15 to the very end, where it meets the picture. For 39 it also goes to 37, so it comes
        // before the first unit and pushes that one to 40.
        text.insert(text.size() - at % 5, 1, second.unit);
        for (char16_t c : text) {
          const Unit* match = nullptr;
          // Finds the table entry for this unit, if there is one; the rest of the text is copied
          // without an escape.
          for (const Unit& u : units) match = c == u.unit ? &u : match;
          escaped += match ? std::u16string(match->escaped) : std::u16string(1, c);
        }
        std::u16string kept = text;
        // Comes before the line feeds are erased below, so soft breaks vanish from the joined text
        // too. Carriage returns and tabs remain in both forms.
        std::replace(kept.begin(), kept.end(), u'\v', u'\n');
        std::u16string joined = kept;
        std::erase(joined, u'\n');
        const std::u16string content =
            ContentOf(TextElement(escaped) + u"," + ImageElement(u"p.png"));
        SCOPED_TRACE(nbase::WideToUtf8(content));
        std::u16string plain;
        EXPECT_TRUE(ContentJsonToPlainText(content, &plain, true));
        EXPECT_EQ(plain, kept + kPlainTextImagePlaceholder);
        // The string still holds the previous result, so this also requires the function to
        // replace its output and not add to it.
        EXPECT_TRUE(ContentJsonToPlainText(content, &plain, false));
        EXPECT_EQ(plain, joined + kPlainTextImagePlaceholder);
        EXPECT_TRUE(ContentJsonToSummaryText(content, &plain));
        // The summary drops line feeds as the joined text does, but marks the picture with a
        // different placeholder.
        EXPECT_EQ(plain, joined + kSummaryImagePlaceholder);
        std::vector<std::u16string> lines;
        EXPECT_TRUE(ContentJsonToLines(content, &lines));
        // Empty lines are left out, so a break at offset 0 gives no blank first line. The
        // picture's placeholder belongs to the last line, and when a line break ends the text it
        // forms a line of its own.
        EXPECT_EQ(lines, nbase::SplitNonEmpty(kept + kPlainTextImagePlaceholder, u"\r\n"));
      }
    }
  }
}

// The content read and the text written may be one string.
TEST(ContentReaderTest, TextMayReplaceItsOwnContent) {
  const std::u16string content =
      ContentOf(TextElement(u"a\\u000Bb") + u"," + ImageElement(u"p.png"));
  std::u16string text = content;
  // Passing one string for both means the result can't be written, nor the string emptied, while
  // the content is still being read.
  EXPECT_TRUE(ContentJsonToPlainText(text, &text, true));
  EXPECT_EQ(text, u"a\nb【图】");
  text = content;
  EXPECT_TRUE(ContentJsonToSummaryText(text, &text));
  // The soft break between "a" and "b" is dropped here, where the plain text above turned it into
  // a line feed.
  EXPECT_EQ(text, u"ab{图}");
  text = ContentOf(TextElement(u"x"));
  EXPECT_TRUE(GetContentText(text, &text));
  // GetContentText adds to what the string holds, unlike the two functions above, so the content
  // itself stays in front of the "x" read from it.
  EXPECT_EQ(text, ContentOf(TextElement(u"x")) + u"x");
}

}  // namespace
}  // namespace zettrapad
