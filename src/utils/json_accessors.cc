/*
 * Parses, reads, builds and writes UTF-16 JSON on top of RapidJSON. A parse first scans the text
 * for a surrogate escape the parser cannot take, then feeds the reader's events through a depth
 * check into a scratch document, which is swapped into the caller's only on success. Reads go
 * through FindJsonMember and a type test, and the plain getters leave their output alone when
 * either fails. Additions copy keys and texts into the document's allocator, cut at the first NUL.
 * Allocation failures travel as exceptions, which the parse turns into false and a flag kept per
 * thread.
 */
#include "src/utils/json_accessors.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <exception>
#include <new>

#include "kit/base/log.h"
#include "kit/base/string_util.h"
#include "src/utils/unit_blocks.h"

namespace zettrapad {

// Throws where malloc would give null, because RapidJSON uses the block without testing it;
// ParseChecked catches the exception.
void* JsonBaseAllocator::Malloc(size_t size) {
  if (size == 0) return nullptr;  // as RapidJSON's own: no block for nothing
  void* block = std::malloc(size);
  if (block == nullptr) throw std::bad_alloc();
  return block;
}

// The old size is not needed by realloc. When this throws, |original| is still allocated and still
// the caller's.
void* JsonBaseAllocator::Realloc(void* original, size_t, size_t new_size) {
  if (new_size == 0) {
    std::free(original);
    return nullptr;
  }
  void* block = std::realloc(original, new_size);
  if (block == nullptr) throw std::bad_alloc();
  return block;
}

namespace {

// Cuts at the first NUL: the five units a, b, NUL, c, d give "ab".
std::u16string_view UpToNul(std::u16string_view text) {
  size_t nul = text.find(u'\0');
  return nul == std::u16string_view::npos ? text : text.substr(0, nul);
}

// The units are copied into |document|'s allocator, so |text| may go away afterwards, but the
// value must not outlive that allocator.
JsonValue CopyString(std::u16string_view text, JsonDocument& document) {
  text = UpToNul(text);
  return JsonValue(text.data(), static_cast<rapidjson::SizeType>(text.size()),
                   document.GetAllocator());
}

// A string member read out stops at its first NUL, as a C string would.
std::u16string ReadString(const JsonValue& value) { return std::u16string(value.GetString()); }

// Null both for a missing member and for one of another type, so callers cannot tell the two
// apart.
const JsonValue* FindTyped(const JsonValue& object, std::u16string_view key,
                           bool (JsonValue::*is_type)() const) {
  const JsonValue* member = FindJsonMember(object, key);
  return member != nullptr && (member->*is_type)() ? member : nullptr;
}

// Serves the const and the mutable lookups alike.
template <typename Value>
bool GetMemberOfType(Value& object, std::u16string_view key, bool (JsonValue::*is_type)() const,
                     Value** out) {
  // Whether |object| is const picks the FindJsonMember overload, and with it the constness of what
  // |out| receives.
  Value* member = FindJsonMember(object, key);
  if (member == nullptr || !(member->*is_type)()) return false;
  *out = member;
  return true;
}

// AddMember moves |value| in and leaves it null. The key is not looked up first: adding "a" twice
// leaves two members, of which FindJsonMember returns the earlier.
void AppendMember(JsonValue& object, std::u16string_view key, JsonValue& value,
                  JsonDocument& document) {
  JsonValue name = CopyString(key, document);
  object.AddMember(name, value, document.GetAllocator());
}

// With field "id" and texts "x" and "y" this builds [{"id":"x"},{"id":"y"}]; no texts give an
// empty array, not null.
JsonValue MakeStringArray(std::u16string_view field, const std::vector<std::u16string>& texts,
                          JsonDocument& document) {
  JsonValue array(rapidjson::kArrayType);
  for (const std::u16string& text : texts) {
    JsonValue element(rapidjson::kObjectType);
    JsonValue value = CopyString(text, document);
    AppendMember(element, field, value, document);
    array.PushBack(element, document.GetAllocator());
  }
  return array;
}

}  // namespace

// The text's long strings are passed a block at a time.
size_t FindNul(std::u16string_view text) {
  size_t i = 0;
  // A block is tested only when it lies wholly inside the text. The test tells that a NUL is in
  // the block but not where, so the loop below finds the place, and also walks a tail shorter than
  // a block.
  while (i + kUnitBlock <= text.size() && !BlockHasEither(text.data() + i, u'\0', u'\0'))
    i += kUnitBlock;
  for (; i < text.size(); ++i) {
    if (text[i] == u'\0') return i;
  }
  return std::u16string_view::npos;
}

namespace {

// Hands each event on to the document and refuses to open a level past the
// limit, so the nesting is checked during the parse instead of in a pass before it.
class DepthLimitedHandler {
 public:
  // The document is held by reference and has to outlive the parse.
  explicit DepthLimitedHandler(JsonDocument& document) : document_(document) {}

  bool Null() { return document_.Null(); }
  bool Bool(bool b) { return document_.Bool(b); }
  bool Int(int i) { return document_.Int(i); }
  bool Uint(unsigned i) { return document_.Uint(i); }
  bool Int64(int64_t i) { return document_.Int64(i); }
  bool Uint64(uint64_t i) { return document_.Uint64(i); }
  bool Double(double d) { return document_.Double(d); }
  bool RawNumber(const char16_t* str, rapidjson::SizeType length, bool copy) {
    return document_.RawNumber(str, length, copy);
  }
  bool String(const char16_t* str, rapidjson::SizeType length, bool copy) {
    return document_.String(str, length, copy);
  }
  bool Key(const char16_t* str, rapidjson::SizeType length, bool copy) {
    return document_.Key(str, length, copy);
  }
  // Open comes first: a refused level is never started in the document, and the false ends the
  // parse.
  bool StartObject() { return Open() && document_.StartObject(); }
  bool EndObject(rapidjson::SizeType count) {
    // Closing gives the level back, so the limit is on nesting and not on the number of
    // containers: [[],[]] reaches depth 2, not 3.
    --depth_;
    return document_.EndObject(count);
  }
  bool StartArray() { return Open() && document_.StartArray(); }
  bool EndArray(rapidjson::SizeType count) {
    --depth_;
    return document_.EndArray(count);
  }

  bool too_deep() const { return too_deep_; }

 private:
  bool Open() {
    // The limit itself is allowed; the level after it is the first one refused.
    if (++depth_ <= kJsonMaxDepth) return true;
    too_deep_ = true;
    return false;
  }

  JsonDocument& document_;
  int depth_ = 0;
  // The reader reports a refused level as an error like any other, so this mark is what tells it
  // from bad syntax.
  bool too_deep_ = false;
};

// What may follow the root: with kAtNul whatever lies behind the first NUL is ignored, with kWhole
// the parse must have used up the whole string.
enum class TextEnd { kAtNul, kWhole };

// One per thread, so parses on other threads do not disturb the answer.
thread_local bool out_of_memory = false;

// The place of the first \u escape of a low surrogate that no high surrogate
// escape pairs with before the text's first NUL, or npos. The parser cannot
// turn one into UTF-16 and stops the program on it, so such text is refused
// before it sees it. Escapes are walked as the parser walks them inside
// strings; a backslash outside a string fails the parse where it stands, so
// what the walk finds after it is moot. One pass finds the NUL and the
// escapes: blocks without either are passed whole.
size_t FindLoneLowSurrogateEscape(std::u16string_view text) {
  constexpr size_t npos = std::u16string_view::npos;
  const size_t n = text.size();
  size_t high_end = npos;  // just past a high surrogate escape
  // Below this place units are walked one by one, so that a block already known to hold a NUL or
  // backslash is not tested again at each of its units.
  size_t scalar_until = 0;
  for (size_t i = 0; i < n;) {
    if (i >= scalar_until) {
      if (i + kUnitBlock <= n && !BlockHasEither(text.data() + i, u'\0', u'\\')) {
        i += kUnitBlock;
        continue;
      }
      // An escape can carry |i| past this mark; the next block test then simply starts where the
      // escape ended.
      scalar_until = i + kUnitBlock;
    }
    if (text[i] == u'\0') return npos;
    if (text[i] != u'\\') {
      ++i;
      continue;
    }
    // A backslash with nothing after it fails the parse, so no later escape matters.
    if (i + 1 >= n || text[i + 1] == u'\0') return npos;
    if (text[i + 1] != u'u') {
      i += 2;
      continue;
    }
    unsigned code = 0;
    for (size_t k = i + 2; k < i + 6; ++k) {
      const int digit = k < n ? HexDigitValue(text[k]) : -1;
      if (digit < 0) return npos;  // the parser fails here (a NUL included)
      code = code * 16 + static_cast<unsigned>(digit);
    }
    const bool paired = i == high_end;
    high_end = npos;
    if (!paired && code >= 0xDC00 && code <= 0xDFFF) return i;
    if (!paired && code >= 0xD800 && code <= 0xDBFF) high_end = i + 6;
    i += 6;
  }
  return npos;
}

bool ParseChecked(const std::u16string& text, JsonDocument& document, TextEnd end);

bool ParseText(const std::u16string& text, JsonDocument& document, TextEnd end) {
  // Cleared before anything else, so the flag speaks of this parse and not of an earlier one.
  out_of_memory = false;
  const size_t lone = FindLoneLowSurrogateEscape(text);
  if (lone == std::u16string_view::npos) return ParseChecked(text, document, end);
  ZLOG_ERR(u"JSON 含有不成对的代理项转义，拒绝解析（位置{0}）") << lone;
  // Spoil the escape's last digit: the parser then fails at the escape itself and
  // records that error as for any other bad escape.
  std::u16string spoiled = text;
  // The backslash is at |lone|, the u at +1 and the four digits at +2 to +5, all known to exist
  // since the scan read them. For an escape at 10 the unit at 15 changes.
  spoiled[lone + 5] = u'x';
  return ParseChecked(spoiled, document, end);
}

bool ParseChecked(const std::u16string& text, JsonDocument& document, TextEnd end) {
  try {
    // The string's own terminator ends the stream, so the parser never reads past it.
    rapidjson::GenericStringStream<JsonEncoding> stream(text.c_str());
    bool ok = false;
    bool too_deep = false;
    auto generate = [&stream, &ok, &too_deep](JsonDocument& target) {
      DepthLimitedHandler handler(target);
      rapidjson::GenericReader<JsonEncoding, JsonEncoding, JsonBaseAllocator> reader;
      ok = !reader.Parse(stream, handler).IsError();
      too_deep = handler.too_deep();
      return ok;
    };
    // A scratch document, so one refused for depth, for text after a NUL or by an exception during
    // this first parse leaves |document| as it was.
    JsonDocument parsed;
    parsed.Populate(generate);
    // Has to come before the test of |ok|, which is false here too: the plain parse below has no
    // depth limit.
    if (too_deep) {
      ZLOG_ERR(u"JSON 嵌套超过{0}层，拒绝解析（长度{1}）") << kJsonMaxDepth << text.size();
      return false;
    }
    if (!ok) {
      // Not parsed: parse again the plain way, which records the error in the
      // document and keeps its root; it fails at the same place, before any
      // level the check above would refuse.
      document.Parse(text.c_str());
      return false;
    }
    // For {} followed by a NUL and an x the stream stands at 2 while the size is 4, so kWhole
    // refuses. White space at the end is passed by the reader and does no harm.
    if (end == TextEnd::kWhole && stream.Tell() != text.size()) return false;
    // The root is handed over before its type is judged: for [1] the answer is false, yet
    // |document| holds the array. The former content dies with |parsed|, so pointers into it end
    // here.
    document.Swap(parsed);
    return document.IsObject();
  } catch (const std::exception& e) {
    const char* what = e.what();
    ZLOG_ERR(u"{0}") << nbase::Utf8ToWide(what != nullptr && *what ? what : "Unknown exception");
    // Other exceptions answer false as well but leave the flag down.
    out_of_memory = dynamic_cast<const std::bad_alloc*>(&e) != nullptr;
    return false;
  }
}

}  // namespace

// Text behind the first NUL is ignored; ParseJsonWhole refuses it instead.
bool ParseJson(const std::u16string& text, JsonDocument& document) {
  return ParseText(text, document, TextEnd::kAtNul);
}

bool ParseJsonWhole(const std::u16string& text, JsonDocument& document) {
  return ParseText(text, document, TextEnd::kWhole);
}

// Speaks of the latest parse on the calling thread, so ask before that thread parses again.
bool LastJsonParseRanOutOfMemory() { return out_of_memory; }

bool ParseJsonUtf8(std::string_view utf8, JsonDocument& document) {
  return ParseJson(nbase::Utf8ToWide(utf8), document);
}

std::u16string SerializeJson(const JsonValue& value) {
  using Buffer = rapidjson::GenericStringBuffer<JsonEncoding, JsonBaseAllocator>;
  Buffer buffer;
  rapidjson::Writer<Buffer, JsonEncoding, JsonEncoding, JsonBaseAllocator> writer(buffer);
  value.Accept(writer);
  // GetSize counts bytes, the string's length counts units: 20 bytes make 10 units.
  return std::u16string(buffer.GetString(), buffer.GetSize() / sizeof(char16_t));
}

std::string SerializeJsonUtf8(const JsonValue& value) {
  return nbase::WideToUtf8(SerializeJson(value));
}

// Searches from the front, so the first of several equal names wins, and each lookup costs time
// with the number of members. A value that is no object gives null, which lets the getters be
// called on any value.
const JsonValue* FindJsonMember(const JsonValue& object, std::u16string_view key) {
  if (!object.IsObject()) return nullptr;
  // Cut as CopyString cuts keys when adding, so a key with a NUL finds the member it made.
  key = UpToNul(key);
  for (auto it = object.MemberBegin(); it != object.MemberEnd(); ++it) {
    if (IsJsonName(it->name, key)) return &it->value;
  }
  return nullptr;
}

JsonValue* FindJsonMember(JsonValue& object, std::u16string_view key) {
  // Casting const away is allowed because |object| came in mutable; the search itself is written
  // once.
  return const_cast<JsonValue*>(FindJsonMember(static_cast<const JsonValue&>(object), key));
}

bool GetJsonObject(const JsonValue& object, std::u16string_view key, const JsonValue** out) {
  return GetMemberOfType(object, key, &JsonValue::IsObject, out);
}

bool GetJsonObject(JsonValue& object, std::u16string_view key, JsonValue** out) {
  return GetMemberOfType(object, key, &JsonValue::IsObject, out);
}

bool GetJsonArray(const JsonValue& object, std::u16string_view key, const JsonValue** out) {
  return GetMemberOfType(object, key, &JsonValue::IsArray, out);
}

bool GetJsonArray(JsonValue& object, std::u16string_view key, JsonValue** out) {
  return GetMemberOfType(object, key, &JsonValue::IsArray, out);
}

// Stops at a NUL inside the value; GetJsonStringWhole keeps what follows it.
bool GetJsonString(const JsonValue& object, std::u16string_view key, std::u16string* out) {
  const JsonValue* member = FindTyped(object, key, &JsonValue::IsString);
  if (member == nullptr) return false;
  *out = ReadString(*member);
  return true;
}

bool GetJsonStringWhole(const JsonValue& object, std::u16string_view key, std::u16string* out) {
  const JsonValue* member = FindTyped(object, key, &JsonValue::IsString);
  if (member == nullptr) return false;
  out->assign(member->GetString(), member->GetStringLength());
  return true;
}

// Whole numbers within the signed 64-bit range only: 5.0 and 9223372036854775808 both answer
// false.
bool GetJsonInt64(const JsonValue& object, std::u16string_view key, int64_t* out) {
  const JsonValue* member = FindTyped(object, key, &JsonValue::IsInt64);
  if (member == nullptr) return false;
  *out = member->GetInt64();
  return true;
}

bool GetJsonBool(const JsonValue& object, std::u16string_view key, bool* out) {
  const JsonValue* member = FindTyped(object, key, &JsonValue::IsBool);
  if (member == nullptr) return false;
  *out = member->GetBool();
  return true;
}

bool GetJsonStringArray(const JsonValue& object, std::u16string_view key, std::u16string_view field,
                        std::vector<std::u16string>* out) {
  const JsonValue* array = nullptr;
  if (!GetJsonArray(object, key, &array)) return false;
  // Gathered aside, so |out| is replaced by the complete list or not touched. One element that is
  // no object, or lacks a string under |field|, fails the whole read.
  std::vector<std::u16string> texts;
  texts.reserve(array->Size());
  for (const JsonValue& element : array->GetArray()) {
    std::u16string text;
    if (!GetJsonString(element, field, &text)) return false;
    texts.push_back(std::move(text));
  }
  *out = std::move(texts);
  return true;
}

void GetJsonStringOr(const JsonValue& object, std::u16string_view key, std::u16string* out,
                     const std::u16string& fallback) {
  // |out| may be |fallback| itself: a failed read has not changed it, so it already holds the
  // right text.
  if (!GetJsonString(object, key, out) && out != &fallback) *out = fallback;
}

std::u16string GetJsonStringOrDefault(const JsonValue& object, std::u16string_view key,
                                      const std::u16string& fallback) {
  std::u16string text;
  return GetJsonString(object, key, &text) ? text : fallback;
}

// Unlike GetJsonInt64, this writes |out| on failure too.
void GetJsonInt64OrZero(const JsonValue& object, std::u16string_view key, int64_t* out) {
  *out = GetJsonInt64Or(object, key, 0);
}

int64_t GetJsonInt64Or(const JsonValue& object, std::u16string_view key, int64_t fallback) {
  int64_t value = fallback;
  // The result can be ignored, since a failed read leaves |value| at the fallback.
  GetJsonInt64(object, key, &value);
  return value;
}

// Also takes a number stored as a string: "42" reads as 42. A missing member, a bool, a fraction
// or an object gives the fallback.
int64_t GetJsonInt64OrParse(const JsonValue& object, std::u16string_view key, int64_t fallback) {
  const JsonValue* member = FindJsonMember(object, key);
  if (member == nullptr) return fallback;
  if (member->IsInt64()) return member->GetInt64();
  int64_t value = fallback;
  if (member->IsString()) nbase::StringToInt64(std::u16string_view(ReadString(*member)), &value);
  return value;
}

int GetJsonIntOr(const JsonValue& object, std::u16string_view key, int fallback) {
  // Tests for 32 bits, so 3000000000 gives the fallback here although GetJsonInt64Or reads it.
  const JsonValue* member = FindTyped(object, key, &JsonValue::IsInt);
  return member != nullptr ? member->GetInt() : fallback;
}

void SetJsonString(JsonDocument& document, std::u16string_view key, std::u16string_view text) {
  // The document serves as both the object added to and the owner of the memory, so its root must
  // already be an object.
  AddJsonString(document, key, text, document);
}

// |document| must be the one |object| belongs to, as the copies live in its allocator.
void AddJsonString(JsonValue& object, std::u16string_view key, std::u16string_view text,
                   JsonDocument& document) {
  JsonValue value = CopyString(text, document);
  AppendMember(object, key, value, document);
}

void SetJsonInt64(JsonDocument& document, std::u16string_view key, int64_t value) {
  AddJsonInt64(document, key, value, document);
}

void AddJsonInt64(JsonValue& object, std::u16string_view key, int64_t value,
                  JsonDocument& document) {
  JsonValue number(value);
  AppendMember(object, key, number, document);
}

void SetJsonStringArray(JsonDocument& document, std::u16string_view key, std::u16string_view field,
                        const std::vector<std::u16string>& texts) {
  AddJsonStringArray(document, key, field, texts, document);
}

void AddJsonStringArray(JsonValue& object, std::u16string_view key, std::u16string_view field,
                        const std::vector<std::u16string>& texts, JsonDocument& document) {
  JsonValue array = MakeStringArray(field, texts, document);
  AppendMember(object, key, array, document);
}

void SetJsonValue(JsonDocument& document, std::u16string_view key, JsonValue& value) {
  AddJsonValue(document, key, value, document);
}

// |value| is moved, not copied: it is null afterwards, and what it held must come from an
// allocator that lives as long as |document|'s.
void AddJsonValue(JsonValue& object, std::u16string_view key, JsonValue& value,
                  JsonDocument& document) {
  AppendMember(object, key, value, document);
}

}  // namespace zettrapad
