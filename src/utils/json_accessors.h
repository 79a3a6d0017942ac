// JSON accessors: the one set of helpers through which the program reads and
// builds JSON. Documents hold UTF-16 text (RapidJSON over char16_t); the wire is
// UTF-8 and is transcoded by the *Utf8 forms.
//
// Type rules shared by every getter:
//   object / array / string / boolean: that JSON type only;
//   64-bit integer: a number written without fraction or exponent that fits in
//   int64 (5 counts, 5.0 and 5e0 never do); 32-bit integer: the same within int32.
// A missing member, a member of another type, or a value that is not an object
// all read as absent. Outputs are written only on success, except where a
// function's comment says it always writes.
//
// Keys and texts are taken up to their first NUL; strings read out stop at their
// first NUL. Member lookup compares names exactly and the first match in document
// order wins. Builders append one member each, in call order, and never replace
// an existing member of the same name.
//
// Stateless; any thread. A document and its values belong to one thread at a time.
#pragma once

#include <rapidjson/document.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace zettrapad {

// RapidJSON writes through the null its allocator gives when memory runs out;
// this one throws std::bad_alloc instead, which the job that met it reports.
struct JsonBaseAllocator {
  static const bool kNeedFree = true;
  void* Malloc(size_t size);
  void* Realloc(void* original, size_t original_size, size_t new_size);
  static void Free(void* block) { std::free(block); }
};

using JsonEncoding = rapidjson::UTF16<char16_t>;
using JsonMemoryPool = rapidjson::MemoryPoolAllocator<JsonBaseAllocator>;
using JsonDocument = rapidjson::GenericDocument<JsonEncoding, JsonMemoryPool, JsonBaseAllocator>;
using JsonValue = rapidjson::GenericValue<JsonEncoding, JsonMemoryPool>;

// Deepest nesting of objects and arrays that a parse accepts. The parser and the
// writers recurse once per level, so text from outside must not choose the depth.
inline constexpr int kJsonMaxDepth = 256;

// Whether the member name |name| is |key|: one memory compare, where the
// standard comparison of 16-bit characters walks them one at a time (member
// lookups run for every field of every record of a page).
inline bool IsJsonName(const JsonValue& name, std::u16string_view key) {
  return name.GetStringLength() == key.size() &&
         std::memcmp(name.GetString(), key.data(), key.size() * sizeof(char16_t)) == 0;
}

// The index of the first NUL character of |text|, or npos. Fast on long texts
// (answers of several megabytes are scanned more than once).
size_t FindNul(std::u16string_view text);

// Parses |text| with RapidJSON's standard rules (no comments, no trailing commas,
// nothing but blanks after the value); a NUL ends the text. A failed parse keeps
// the document's root and records the error in the document. True exactly when
// the root is an object afterwards. An exception during the parse is logged and
// gives false. Text nested deeper than kJsonMaxDepth is refused: false with a log
// line, and the document is left wholly as it was. A successful parse gives the
// document a new allocator: values made with the old one go with it. A \u escape
// of a surrogate that no other escape pairs with is a failed parse, logged.
bool ParseJson(const std::u16string& text, JsonDocument& document);
// Whether the last parse on this thread gave false for want of memory (a
// caller that reports that apart).
bool LastJsonParseRanOutOfMemory();
// The same, but text holding a NUL anywhere is refused (the parser would stop at
// it, and what follows would pass unseen).
bool ParseJsonWhole(const std::u16string& text, JsonDocument& document);
// The same for UTF-8 wire text; invalid sequences become U+FFFD.
bool ParseJsonUtf8(std::string_view utf8, JsonDocument& document);

// Compact text: no blanks, members in stored order, non-ASCII written as is.
std::u16string SerializeJson(const JsonValue& value);
std::string SerializeJsonUtf8(const JsonValue& value);

// The member named |key| of |object|, or null when |object| is no object or has none.
const JsonValue* FindJsonMember(const JsonValue& object, std::u16string_view key);
JsonValue* FindJsonMember(JsonValue& object, std::u16string_view key);

bool GetJsonObject(const JsonValue& object, std::u16string_view key, const JsonValue** out);
bool GetJsonObject(JsonValue& object, std::u16string_view key, JsonValue** out);
bool GetJsonArray(const JsonValue& object, std::u16string_view key, const JsonValue** out);
bool GetJsonArray(JsonValue& object, std::u16string_view key, JsonValue** out);
bool GetJsonString(const JsonValue& object, std::u16string_view key, std::u16string* out);
// The same, NULs and all: a name that a NUL would cut is then refused whole.
bool GetJsonStringWhole(const JsonValue& object, std::u16string_view key, std::u16string* out);
bool GetJsonInt64(const JsonValue& object, std::u16string_view key, int64_t* out);
bool GetJsonBool(const JsonValue& object, std::u16string_view key, bool* out);

// Reads [{field: "a"}, {field: "b"}] under |key| as {"a", "b"}. Any element that is
// no object or lacks a string |field| fails the whole read, leaving |out| alone.
bool GetJsonStringArray(const JsonValue& object, std::u16string_view key, std::u16string_view field,
                        std::vector<std::u16string>* out);

// Always writes |out|: the member's text, else |fallback| (which may alias |out|).
void GetJsonStringOr(const JsonValue& object, std::u16string_view key, std::u16string* out,
                     const std::u16string& fallback);
std::u16string GetJsonStringOrDefault(const JsonValue& object, std::u16string_view key,
                                      const std::u16string& fallback);
// Always writes |out|: the member, else 0.
void GetJsonInt64OrZero(const JsonValue& object, std::u16string_view key, int64_t* out);
int64_t GetJsonInt64Or(const JsonValue& object, std::u16string_view key, int64_t fallback);
// Also accepts a string that is wholly an optional sign and decimal digits in range.
int64_t GetJsonInt64OrParse(const JsonValue& object, std::u16string_view key, int64_t fallback);
int GetJsonIntOr(const JsonValue& object, std::u16string_view key, int fallback);

// Set* append to the document's root, Add* to |object|; both must already be objects.
void SetJsonString(JsonDocument& document, std::u16string_view key, std::u16string_view text);
void AddJsonString(JsonValue& object, std::u16string_view key, std::u16string_view text,
                   JsonDocument& document);
void SetJsonInt64(JsonDocument& document, std::u16string_view key, int64_t value);
void AddJsonInt64(JsonValue& object, std::u16string_view key, int64_t value,
                  JsonDocument& document);
// Writes {"a", "b"} as [{field: "a"}, {field: "b"}] under |key|.
void SetJsonStringArray(JsonDocument& document, std::u16string_view key, std::u16string_view field,
                        const std::vector<std::u16string>& texts);
void AddJsonStringArray(JsonValue& object, std::u16string_view key, std::u16string_view field,
                        const std::vector<std::u16string>& texts, JsonDocument& document);
// Moves |value| in; |value| is null afterwards. It must use |document|'s allocator.
void SetJsonValue(JsonDocument& document, std::u16string_view key, JsonValue& value);
void AddJsonValue(JsonValue& object, std::u16string_view key, JsonValue& value,
                  JsonDocument& document);

}  // namespace zettrapad
