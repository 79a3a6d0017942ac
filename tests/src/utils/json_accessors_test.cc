/*
 * Fixes the rules by which JSON members are parsed, read, written and serialized. Most tests parse
 * a small object, read one member through several getters and check both the answer and what
 * happens to an output prefilled with a marker value. The later ones build a document with the
 * setters and compare its serialized text, or read it back. Members are added to an object root,
 * so a document that was not parsed needs SetObject first.
 */
#include "src/utils/json_accessors.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "kit/base/string_util.h"

namespace zettrapad {
namespace {

// A bad fixture is reported with EXPECT, since ASSERT cannot be used in a function that returns a
// value; the caller then goes on with a document whose root is null.
JsonDocument Parsed(const std::u16string& text) {
  JsonDocument document;
  EXPECT_TRUE(ParseJson(text, document)) << "fixture must parse";
  return document;
}

// The result and the error are separate facts: "[]" is refused with no parse error, because it is
// valid JSON whose root is not an object. A caller must therefore check the result and not just
// the error.
struct ParseCase {
  std::u16string text;
  bool result;
  rapidjson::ParseErrorCode error;
};

TEST(JsonAccessorsTest, ParseJsonAcceptsOnlyAnObjectRoot) {
  const ParseCase cases[] = {
      {u"", false, rapidjson::kParseErrorDocumentEmpty},
      {u" \t\r\n", false, rapidjson::kParseErrorDocumentEmpty},
      {u"{}", true, rapidjson::kParseErrorNone},
      {u" {\"a\":1} ", true, rapidjson::kParseErrorNone},
      {u"[]", false, rapidjson::kParseErrorNone},
      {u"\"text\"", false, rapidjson::kParseErrorNone},
      {u"5", false, rapidjson::kParseErrorNone},
      {u"null", false, rapidjson::kParseErrorNone},
      {u"{} x", false, rapidjson::kParseErrorDocumentRootNotSingular},
      {u"{/*c*/}", false, rapidjson::kParseErrorObjectMissName},
      {u"{\"a\":1,}", false, rapidjson::kParseErrorObjectMissName},
      {u"{\"a\":NaN}", false, rapidjson::kParseErrorValueInvalid},
      {u"{'a':1}", false, rapidjson::kParseErrorObjectMissName},
  };
  for (const ParseCase& c : cases) {
    // A new document for each case keeps the error of one parse from being read as that of the
    // next.
    JsonDocument document;
    EXPECT_EQ(ParseJson(c.text, document), c.result) << nbase::WideToUtf8(c.text);
    EXPECT_EQ(document.GetParseError(), c.error) << nbase::WideToUtf8(c.text);
  }
}

TEST(JsonAccessorsTest, FailedParseKeepsTheRoot) {
  JsonDocument document = Parsed(u"{\"keep\":1}");
  // The object in "{} a" is complete before the error is met, yet it does not replace the old
  // root: the member "keep" is still readable afterwards.
  EXPECT_FALSE(ParseJson(u"{} a", document));
  EXPECT_EQ(document.GetParseError(), rapidjson::kParseErrorDocumentRootNotSingular);
  EXPECT_EQ(GetJsonInt64Or(document, u"keep", 0), 1);

  JsonDocument fresh;
  // With no earlier root to keep, a failed parse leaves the null of a new document, not a
  // half-read object.
  EXPECT_FALSE(ParseJson(u"{", fresh));
  EXPECT_TRUE(fresh.IsNull());
}

TEST(JsonAccessorsTest, Utf8WireTextRoundTrips) {
  JsonDocument document;
  ASSERT_TRUE(ParseJsonUtf8("{\"name\":\"中国\"}", document));
  EXPECT_EQ(GetJsonStringOrDefault(document, u"name", u""), u"中国");
  EXPECT_EQ(SerializeJsonUtf8(document), "{\"name\":\"中国\"}");
  // The byte 0xFF can't occur in UTF-8. It does not fail the parse but is read as one U+FFFD.
  ASSERT_TRUE(ParseJsonUtf8("{\"bad\":\"a\xff\"}", document));
  EXPECT_EQ(GetJsonStringOrDefault(document, u"bad", u""), u"a\ufffd");
}

// An empty optional means that the getter refuses the member and its caller sees the fallback; for
// or_parse, -1 plays that part.
struct Int64Case {
  std::u16string member;  // the JSON text of the member "v"
  std::optional<int64_t> int64;
  int64_t or_parse;  // GetJsonInt64OrParse with default -1
  std::optional<int> int32;
};

TEST(JsonAccessorsTest, IntegerTypeRules) {
  // The form of the number decides, not its value: 5.0 and 5e0 are refused although they equal 5.
  // Strings count for the parsing getter alone, with a sign allowed but no blanks, trailing
  // letters or empty text. 9223372036854775808 is one past INT64_MAX and is refused as number and
  // as string, while 2147483648 fits 64 bits but not 32. The smallest int is written as
  // -2147483647 - 1 because the literal 2147483648 does not fit an int.
  const Int64Case cases[] = {
      {u"5", 5, 5, 5},
      {u"-7", -7, -7, -7},
      {u"5.0", {}, -1, {}},
      {u"5e0", {}, -1, {}},
      {u"1e3", {}, -1, {}},
      {u"\"5\"", {}, 5, {}},
      {u"\"+5\"", {}, 5, {}},
      {u"\"-5\"", {}, -5, {}},
      {u"\" 5\"", {}, -1, {}},
      {u"\"5 \"", {}, -1, {}},
      {u"\"5a\"", {}, -1, {}},
      {u"\"\"", {}, -1, {}},
      {u"\"9223372036854775808\"", {}, -1, {}},
      {u"true", {}, -1, {}},
      {u"null", {}, -1, {}},
      {u"{}", {}, -1, {}},
      {u"9223372036854775807", INT64_MAX, INT64_MAX, {}},
      {u"-9223372036854775808", INT64_MIN, INT64_MIN, {}},
      {u"9223372036854775808", {}, -1, {}},
      {u"2147483647", 2147483647, 2147483647, 2147483647},
      {u"2147483648", 2147483648, 2147483648, {}},
      {u"-2147483648", -2147483648LL, -2147483648LL, -2147483647 - 1},
  };
  for (const Int64Case& c : cases) {
    SCOPED_TRACE(nbase::WideToUtf8(c.member));
    JsonDocument document = Parsed(u"{\"v\":" + c.member + u"}");
    // The 42 tells the two failure habits apart: GetJsonInt64 leaves it in place,
    // GetJsonInt64OrZero overwrites it with 0.
    int64_t value = 42;
    EXPECT_EQ(GetJsonInt64(document, u"v", &value), c.int64.has_value());
    EXPECT_EQ(value, c.int64.value_or(42));
    EXPECT_EQ(GetJsonInt64Or(document, u"v", 42), c.int64.value_or(42));
    int64_t zero = 42;
    GetJsonInt64OrZero(document, u"v", &zero);
    EXPECT_EQ(zero, c.int64.value_or(0));
    EXPECT_EQ(GetJsonInt64OrParse(document, u"v", -1), c.or_parse);
    EXPECT_EQ(GetJsonIntOr(document, u"v", 42), c.int32.value_or(42));
  }
}

// At most one flag is set per case; a number and null set none, since no getter tested here
// accepts them.
struct TypeCase {
  std::u16string member;
  bool is_string, is_bool, is_object, is_array;
};

TEST(JsonAccessorsTest, OtherTypeRules) {
  // Nothing is converted between types: the string "true" is no bool, and 0 is not false.
  const TypeCase cases[] = {
      {u"\"t\"", true, false, false, false}, {u"\"true\"", true, false, false, false},
      {u"true", false, true, false, false},  {u"false", false, true, false, false},
      {u"0", false, false, false, false},    {u"null", false, false, false, false},
      {u"{}", false, false, true, false},    {u"[]", false, false, false, true},
  };
  for (const TypeCase& c : cases) {
    SCOPED_TRACE(nbase::WideToUtf8(c.member));
    JsonDocument document = Parsed(u"{\"v\":" + c.member + u"}");
    std::u16string text = u"untouched";
    EXPECT_EQ(GetJsonString(document, u"v", &text), c.is_string);
    if (!c.is_string) {
      EXPECT_EQ(text, u"untouched");
      EXPECT_EQ(GetJsonStringOrDefault(document, u"v", u"dflt"), u"dflt");
    }
    bool flag = true;
    EXPECT_EQ(GetJsonBool(document, u"v", &flag), c.is_bool);
    const JsonValue* found = nullptr;
    EXPECT_EQ(GetJsonObject(document, u"v", &found), c.is_object);
    EXPECT_EQ(found != nullptr, c.is_object);
    // Cleared again because the object lookup may have set it, which would hide a failed array
    // lookup.
    found = nullptr;
    EXPECT_EQ(GetJsonArray(document, u"v", &found), c.is_array);
    EXPECT_EQ(found != nullptr, c.is_array);
  }
}

TEST(JsonAccessorsTest, LookupsInANonObjectFindNothing) {
  JsonDocument document = Parsed(u"{\"list\":[1,2],\"Key\":\"x\"}");
  const JsonValue* list = nullptr;
  ASSERT_TRUE(GetJsonArray(document, u"list", &list));
  std::u16string text;
  // An array index is not a member name, so "0" finds nothing. RapidJSON's own FindMember asserts
  // that its value is an object; these getters must answer with a plain failure instead.
  EXPECT_FALSE(GetJsonString(*list, u"0", &text));
  EXPECT_EQ(GetJsonInt64Or(*list, u"0", 9), 9);
  EXPECT_FALSE(GetJsonString(document, u"key", &text));  // case-sensitive
  EXPECT_FALSE(GetJsonString(document, u"Ke", &text));   // whole name only
}

TEST(JsonAccessorsTest, StringOrMayWriteIntoItsDefault) {
  JsonDocument document = Parsed(u"{\"s\":\"found\",\"n\":1}");
  std::u16string value = u"dflt";
  // The same string is both output and default. Member "n" is a number, so the default is needed,
  // and clearing the output before reading the default would lose "dflt".
  GetJsonStringOr(document, u"n", &value, value);
  EXPECT_EQ(value, u"dflt");
  GetJsonStringOr(document, u"s", &value, value);
  EXPECT_EQ(value, u"found");
  GetJsonStringOr(document, u"missing", &value, u"other");
  EXPECT_EQ(value, u"other");
}

TEST(JsonAccessorsTest, StringsStopAtTheirFirstNul) {
  JsonDocument document = Parsed(u"{\"v\":\"a\\u0000b\"}");
  EXPECT_EQ(GetJsonStringOrDefault(document, u"v", u""), u"a");
  EXPECT_EQ(GetJsonStringOrDefault(document, std::u16string_view(u"v\0x", 3), u""), u"a");

  JsonDocument built;
  built.SetObject();
  // The explicit lengths carry the NULs into the setter, which then cuts both name and value:
  // "k\0ey" is stored as "k" and "te\0xt" as "te".
  SetJsonString(built, std::u16string_view(u"k\0ey", 4), std::u16string_view(u"te\0xt", 5));
  EXPECT_EQ(SerializeJson(built), u"{\"k\":\"te\"}");
}

TEST(JsonAccessorsTest, DuplicateKeysAreKeptAndTheFirstWins) {
  JsonDocument document;
  document.SetObject();
  SetJsonString(document, u"id", u"first");
  SetJsonInt64(document, u"n", -3);
  // The setter appends without looking for the name, so a second call does not update a member.
  // Both stay in the output, and a reader still gets "first".
  SetJsonString(document, u"id", u"second");
  EXPECT_EQ(SerializeJson(document), u"{\"id\":\"first\",\"n\":-3,\"id\":\"second\"}");
  EXPECT_EQ(GetJsonStringOrDefault(document, u"id", u""), u"first");
}

TEST(JsonAccessorsTest, SerializeEscapesOnlyWhatJsonRequires) {
  JsonDocument document;
  document.SetObject();
  SetJsonString(document, u"t", u"中国\"\\/\b\t\n\f\r\v\x01");
  EXPECT_EQ(SerializeJson(document), u"{\"t\":\"中国\\\"\\\\/\\b\\t\\n\\f\\r\\u000B\\u0001\"}");
}

struct StringArrayCase {
  std::u16string chunks;
  bool ok;
  std::vector<std::u16string> texts;
};

TEST(JsonAccessorsTest, StringArrayRules) {
  // The list is taken whole or not at all: when the second entry is no object, lacks the field or
  // holds a number, the "a" already read is not handed out and the output stays at "old".
  const StringArrayCase cases[] = {
      {u"[{\"chunk_id\":\"a\"},{\"chunk_id\":\"b\"}]", true, {u"a", u"b"}},
      {u"[]", true, {}},
      {u"[{\"chunk_id\":\"a\"},\"b\"]", false, {u"old"}},
      {u"[{\"chunk_id\":\"a\"},{\"chunk_id\":2}]", false, {u"old"}},
      {u"[{\"chunk_id\":\"a\"},{\"other\":\"b\"}]", false, {u"old"}},
      {u"{\"chunk_id\":\"a\"}", false, {u"old"}},
  };
  for (const StringArrayCase& c : cases) {
    SCOPED_TRACE(nbase::WideToUtf8(c.chunks));
    JsonDocument document = Parsed(u"{\"chunks\":" + c.chunks + u"}");
    std::vector<std::u16string> texts = {u"old"};
    EXPECT_EQ(GetJsonStringArray(document, u"chunks", u"chunk_id", &texts), c.ok);
    EXPECT_EQ(texts, c.texts);
  }
  // A missing array is a failure, unlike the empty one above, which succeeds and clears the list.
  JsonDocument empty = Parsed(u"{}");
  std::vector<std::u16string> texts = {u"old"};
  EXPECT_FALSE(GetJsonStringArray(empty, u"chunks", u"chunk_id", &texts));
}

TEST(JsonAccessorsTest, StringArrayBuilderIsTheReadersInverse) {
  // The empty list and the empty string are the edge cases: both must come back as they went in,
  // neither skipped nor reported as missing.
  const std::vector<std::vector<std::u16string>> lists = {{}, {u"a"}, {u"x", u"中", u""}};
  for (const auto& list : lists) {
    JsonDocument document;
    document.SetObject();
    SetJsonStringArray(document, u"chunks", u"chunk_id", list);
    std::vector<std::u16string> back = {u"old"};
    EXPECT_TRUE(GetJsonStringArray(document, u"chunks", u"chunk_id", &back));
    EXPECT_EQ(back, list);
  }
  JsonDocument document;
  document.SetObject();
  SetJsonStringArray(document, u"chunks", u"chunk_id", {u"a", u"b"});
  EXPECT_EQ(SerializeJson(document), u"{\"chunks\":[{\"chunk_id\":\"a\"},{\"chunk_id\":\"b\"}]}");
}

TEST(JsonAccessorsTest, AddFormsBuildNestedObjectsAndMoveValues) {
  JsonDocument document;
  document.SetObject();
  // The Add forms take the document besides the target because RapidJSON values need its allocator
  // for their memory. SetJsonValue then moves the object in, which leaves the local value null, so
  // it can't be used to add more.
  JsonValue inner(rapidjson::kObjectType);
  AddJsonString(inner, u"s", u"v", document);
  AddJsonInt64(inner, u"i", 7, document);
  AddJsonStringArray(inner, u"a", u"f", {u"x"}, document);
  SetJsonValue(document, u"inner", inner);
  EXPECT_TRUE(inner.IsNull());

  JsonValue list(rapidjson::kArrayType);
  list.PushBack(1, document.GetAllocator());
  JsonValue* target = nullptr;
  // The moved object is reached again through a pointer into the document, so the list added to it
  // shows up in the serialized text.
  ASSERT_TRUE(GetJsonObject(document, u"inner", &target));
  AddJsonValue(*target, u"list", list, document);
  EXPECT_TRUE(list.IsNull());

  EXPECT_EQ(SerializeJson(document),
            u"{\"inner\":{\"s\":\"v\",\"i\":7,\"a\":[{\"f\":\"x\"}],\"list\":[1]}}");
}

}  // namespace
}  // namespace zettrapad
