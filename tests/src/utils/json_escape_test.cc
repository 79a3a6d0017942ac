// Escapes that name no character, from every reader of outside JSON: each is a
// failed parse, never a stop of the program, and the document keeps its root.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "kit/base/string_util.h"
#include "src/module/client/common_note_records.h"
#include "src/module/db/records/note_snapshots.h"
#include "src/module/db/records/user_folder_define.h"
#include "src/utils/json_accessors.h"
#include "src/utils/note_content.h"

namespace zettrapad {
namespace {

// Brings readers with different signatures to one form: text in, success out. The name tells which
// reader a failure belongs to.
struct Reader {
  const char* name;
  std::function<bool(const std::u16string&)> read;
};

// Each reader fills a target of its own that is dropped after the call, so no result depends on an
// earlier text. The last three go through the FromJson of record types instead of a parse
// function.
std::vector<Reader> Readers() {
  return {
      {"ParseJson",
       [](const std::u16string& text) {
         JsonDocument document;
         return ParseJson(text, document);
       }},
      {"ParseJsonWhole",
       [](const std::u16string& text) {
         JsonDocument document;
         return ParseJsonWhole(text, document);
       }},
      {"ParseJsonUtf8",
       [](const std::u16string& text) {
         JsonDocument document;
         return ParseJsonUtf8(nbase::WideToUtf8(text), document);
       }},
      {"ReadContentElements",
       [](const std::u16string& text) {
         std::vector<ContentElement> elements;
         // This reader looks inside a content array, so the text under test is wrapped as one of
         // its elements; the bad escape then lies deeper in the JSON.
         return ReadContentElements(u"{\"content\":[" + text + u"]}", &elements);
       }},
      {"NormalizeContentJson",
       [](const std::u16string& text) {
         std::u16string out;
         return NormalizeContentJson(text, &out);
       }},
      {"service answer",
       [](const std::u16string& text) {
         return PostUserCommonNoteCreateResponse().FromJson(text);
       }},
      {"change payload",
       [](const std::u16string& text) { return UserFolderRenameDetails().FromJson(text); }},
      {"recycle-bin snapshot",
       [](const std::u16string& text) { return UserNormalNoteSnapshot().FromJson(text); }},
  };
}

TEST(JsonEscapeTest, EscapesThatNameNoCharacterFailEveryReader) {
  const char16_t* const refused[] = {
      uR"({"a":"\udc00"})",       uR"({"a":"x\uDFFFy"})",
      uR"({"\udc00":1})",         uR"({"a":"\ud800\udc00\udc00"})",
      uR"({"a":"\ud800"})",       uR"({"a":"\ud800x"})",
      uR"({"a":"\ud800\u0041"})", uR"({"a":"\ud800\ud800"})",
      uR"({"a":"\u12"})",         uR"({"a":"\uzzzz"})",
      uR"({"a":"\x"})",           uR"({"a":"\'"})",
      uR"({"a":"\\\udc00"})",     uR"({"a":["ok","\udc00"]})",
  };
  for (const Reader& reader : Readers()) {
    for (const char16_t* text : refused) {
      EXPECT_FALSE(reader.read(text)) << reader.name << " " << nbase::WideToUtf8(text);
    }
  }
}

TEST(JsonEscapeTest, PairedAndEscapedLookalikesStillParse) {
  JsonDocument document;
  // A pair, an escaped backslash before text that only looks like an escape, and
  // a lone surrogate escape after the NUL that ends the text.
  ASSERT_TRUE(ParseJson(uR"({"a":"\ud83d\ude00","b":"\\udc00","c":"\u00e9"})", document));
  EXPECT_EQ(GetJsonStringOrDefault(document, u"a", u""), u"\U0001F600");
  EXPECT_EQ(GetJsonStringOrDefault(document, u"b", u""), uR"(\udc00)");
  EXPECT_EQ(GetJsonStringOrDefault(document, u"c", u""), u"\u00e9");
  // The explicit length keeps what follows the NUL in the string; built from the pointer alone, it
  // would end there and the case would test nothing.
  const std::u16string after_nul(u"{\"d\":1}\0\"\\udc00\"", 17);
  ASSERT_TRUE(ParseJson(after_nul, document));
  EXPECT_EQ(GetJsonInt64Or(document, u"d", 0), 1);
}

TEST(JsonEscapeTest, ARefusedEscapeKeepsTheRootAndRecordsTheError) {
  JsonDocument document;
  ASSERT_TRUE(ParseJson(u"{\"keep\":1}", document));
  EXPECT_FALSE(ParseJson(uR"({"a":"\udc00"})", document));
  EXPECT_TRUE(document.HasParseError());
  // The offset counts from zero to the backslash of the escape: the six units {"a":" come before
  // it.
  EXPECT_EQ(document.GetErrorOffset(), 6u);
  EXPECT_EQ(GetJsonInt64Or(document, u"keep", 0), 1);
}

}  // namespace
}  // namespace zettrapad
