// Field tables: a JSON shape is described once, as the list of its members (key,
// struct member, JSON type, reading rule), and one generic writer and reader serve
// every table. Records, change payloads and API request and response records all
// use it; this header does not know any of them.
//
//   const JsonTable<UserFolderRenameDetails>& UserFolderRenameDetails::JsonFields() {
//     using D = UserFolderRenameDetails;
//     static const JsonTable<D> table = JsonTable<D>::Lenient({
//         jf::Text<&D::local_folder_id>(u"local_folder_id"),
//         jf::Int<&D::update_at>(u"update_at"),
//         jf::Object<&D::pre_modify_info>(u"pre_modify_info").Gate(),
//         jf::Object<&D::modify_info>(u"modify_info"),
//     });
//     return table;
//   }
//
// Writing appends the members in table order (compact text, keys as given, so
// misspelled keys of stored payloads stay misspelled). Reading takes the keys in
// table order; a missing member or one of another type counts as absent, and the
// field's rule decides what happens then (JsonRule). Types follow the JSON
// accessors: a text is a JSON string (read up to its first NUL), an integer a JSON
// number without fraction or exponent that fits int64, a boolean true or false.
//
// Every read reports whether it was complete: false when anything a writer of the
// table always writes was missing, of another type, or left out of an array. The
// fields are still filled as the rules say, so a caller that tolerates damage can
// use them; a caller that uploads refuses an incomplete payload.
//
// Tables are built once (function-local statics) and are immutable afterwards;
// reading and writing are stateless and may run on any thread. Keys are stored as
// views and written without copying: pass string literals. A table with two members of one key at
// one level is a programming error and aborts at construction.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "src/utils/json_accessors.h"

namespace zettrapad {

using JsonAllocator = JsonDocument::AllocatorType;

// What reading does with a member that is missing or of another type.
enum class JsonRule : uint8_t {
  kInherit,   // the rule the table gives its fields
  kOptional,  // the field keeps its value; reading goes on
  kGate,      // the field keeps its value; the reading of its object stops, and of
              // each enclosing object that holds that object as a gate
  kDefault,   // the field becomes its default; tolerated (older writers left it out)
};

// How an array of objects fills its vector (elements are read by their own table).
enum class JsonElements : uint8_t {
  kSkipBad,      // an element whose reading stopped is left out; the next one is read
  kKeepAll,      // every element is appended, read as far as it goes
  kKeepObjects,  // as kKeepAll, but an element that is no object is left out
  kStopAtBad,    // the first element whose reading stopped ends the array, as a gate
};

namespace json_internal {

class ReadContext;

enum class Take : uint8_t {
  kTaken,     // read completely
  kRejected,  // missing or of another type; the field is untouched
  kPartial,   // taken, but something inside was missing or left out
  kStopped,   // taken in part; a gate inside stopped the reading
};

enum class Status : uint8_t { kComplete, kIncomplete, kStopped };

// The untyped form of one table entry; the typed builders below fill it.
struct FieldSpec {
  using WriteFn = void (*)(const FieldSpec&, const void* owner, JsonValue& out, JsonAllocator&);
  using ReadFn = Take (*)(const FieldSpec&, const JsonValue& in, void* owner, ReadContext&);
  using ResetFn = void (*)(void* owner);
  using TestFn = bool (*)(const void* owner);
  using FlagFn = void (*)(void* owner, bool value);
  using CastFn = void* (*)(void* owner);

  std::u16string_view key;
  const char16_t* expects = u"";  // JSON type named in problem reports
  JsonRule rule = JsonRule::kInherit;
  JsonElements elements = JsonElements::kSkipBad;
  std::u16string_view element_key;  // id arrays
  WriteFn write = nullptr;
  ReadFn read = nullptr;
  ResetFn reset = nullptr;
  TestFn written_if = nullptr;  // written, and read, only while this holds
  FlagFn presence = nullptr;    // an object member sets the flag; absence clears it
  // Left out while this holds; an absent member is then no flaw and changes nothing.
  TestFn omitted_when = nullptr;
  std::vector<FieldSpec> group;  // inline object whose members belong to the owner
  bool splice = false;           // no member of its own: |group| joins the enclosing list
  // The fields of a base class, read and written at this level through |to_base|:
  // the base's table, or |group| when the entry lists a run of the base's members.
  const std::vector<FieldSpec>* base_fields = nullptr;
  CastFn to_base = nullptr;

  const std::vector<FieldSpec>& BaseFields() const {
    return base_fields != nullptr ? *base_fields : group;
  }
};

// Appends |spec| to |fields|, or the members of a splice in its place.
void AppendField(std::vector<FieldSpec>& fields, const FieldSpec& spec);

void ResolveRules(std::vector<FieldSpec>& fields, JsonRule inherited);
void WriteFields(const std::vector<FieldSpec>& fields, const void* owner, JsonValue& object,
                 JsonAllocator& allocator);
Status ReadFields(const std::vector<FieldSpec>& fields, const JsonValue& object, void* owner,
                  ReadContext& context);
Take ToTake(Status status);

// Path of the member being read and the first problem met, for the report.
class ReadContext {
 public:
  void Enter(std::u16string_view key) { path_.push_back({key, -1}); }
  void EnterIndex(int64_t index) { path_.push_back({{}, index}); }
  void Leave() { path_.pop_back(); }
  // Records "<path>.<key>: <what>" unless a problem was recorded already.
  void Problem(std::u16string_view key, std::u16string_view what);
  const std::u16string& problem() const { return problem_; }

 private:
  struct Step {
    std::u16string_view key;
    int64_t index;
  };
  std::vector<Step> path_;
  bool has_problem_ = false;
  std::u16string problem_;
};

std::u16string_view UpToNul(std::u16string_view text);
void SetText(JsonValue& out, const std::u16string& text, JsonAllocator& allocator);

template <class P>
struct MemberTraits;
template <class C, class M>
struct MemberTraits<M C::*> {
  using Owner = C;
  using Type = M;
};
template <auto Member>
using OwnerOf = typename MemberTraits<decltype(Member)>::Owner;
template <auto Member>
using TypeOf = typename MemberTraits<decltype(Member)>::Type;

template <auto Member>
TypeOf<Member>& Get(void* owner) {
  return static_cast<OwnerOf<Member>*>(owner)->*Member;
}
template <auto Member>
const TypeOf<Member>& Get(const void* owner) {
  return static_cast<const OwnerOf<Member>*>(owner)->*Member;
}

}  // namespace json_internal

template <class T>
class JsonTable;

// Where the generic code finds the table of T: T::JsonFields() unless specialised
// (specialise it for a type that cannot carry the function).
template <class T>
struct JsonSchema {
  static const JsonTable<T>& Table() { return T::JsonFields(); }
};

// How a scalar member is written and read. Specialise for further member types,
// or pass a codec of one's own to jf::Scalar.
template <class M>
struct JsonCodec;

template <>
struct JsonCodec<std::u16string> {
  static constexpr const char16_t* kExpects = u"string";
  static void Write(const std::u16string& value, JsonValue& out, JsonAllocator& allocator) {
    json_internal::SetText(out, value, allocator);
  }
  static bool Read(const JsonValue& in, std::u16string& value) {
    if (!in.IsString()) return false;
    value.assign(json_internal::UpToNul({in.GetString(), in.GetStringLength()}));
    return true;
  }
};

template <>
struct JsonCodec<int64_t> {
  static constexpr const char16_t* kExpects = u"integer";
  static void Write(int64_t value, JsonValue& out, JsonAllocator&) { out.SetInt64(value); }
  static bool Read(const JsonValue& in, int64_t& value) {
    if (!in.IsInt64()) return false;
    value = in.GetInt64();
    return true;
  }
};

// A number without fraction or exponent that fits 32 bits; anything wider is
// of another type.
template <>
struct JsonCodec<int32_t> {
  static constexpr const char16_t* kExpects = u"32-bit integer";
  static void Write(int32_t value, JsonValue& out, JsonAllocator&) { out.SetInt(value); }
  static bool Read(const JsonValue& in, int32_t& value) {
    if (!in.IsInt()) return false;
    value = in.GetInt();
    return true;
  }
};

template <>
struct JsonCodec<bool> {
  static constexpr const char16_t* kExpects = u"boolean";
  static void Write(bool value, JsonValue& out, JsonAllocator&) { out.SetBool(value); }
  static bool Read(const JsonValue& in, bool& value) {
    if (!in.IsBool()) return false;
    value = in.GetBool();
    return true;
  }
};

// One entry of a table of T. Built by the jf:: functions; the modifiers return
// the entry so that they chain.
template <class T>
class JsonField {
 public:
  explicit JsonField(json_internal::FieldSpec spec) : spec_(std::move(spec)) {}

  JsonField Rule(JsonRule rule) && {
    spec_.rule = rule;
    return std::move(*this);
  }
  JsonField Gate() && { return std::move(*this).Rule(JsonRule::kGate); }
  JsonField Optional() && { return std::move(*this).Rule(JsonRule::kOptional); }
  JsonField OrDefault() && { return std::move(*this).Rule(JsonRule::kDefault); }

  // Written only while the boolean member Flag is true, and read only while it
  // is true once the members before this one have been read.
  template <auto Flag>
  JsonField When() && {
    static_assert(std::is_same_v<json_internal::OwnerOf<Flag>, T>);
    spec_.written_if = [](const void* owner) -> bool { return json_internal::Get<Flag>(owner); };
    return std::move(*this);
  }

  // An object member that may be absent: written only while Flag is true; when
  // read, its presence as an object sets Flag and absence clears it (no problem).
  template <auto Flag>
  JsonField SetsFlag() && {
    static_assert(std::is_same_v<json_internal::OwnerOf<Flag>, T>);
    spec_.written_if = [](const void* owner) -> bool { return json_internal::Get<Flag>(owner); };
    spec_.presence = [](void* owner, bool value) { json_internal::Get<Flag>(owner) = value; };
    return std::move(*this);
  }

  // Left out of the written object while |omit| holds for the owner (an empty
  // list, a zero limit); reading leaves the field as it is when the member is absent.
  JsonField OmittedWhen(json_internal::FieldSpec::TestFn omit) && {
    spec_.omitted_when = omit;
    return std::move(*this);
  }

  const json_internal::FieldSpec& spec() const& { return spec_; }
  json_internal::FieldSpec&& spec() && { return std::move(spec_); }

 private:
  json_internal::FieldSpec spec_;
};

// The field table of T: Strict makes every field that names no rule a gate
// (records), Lenient makes it optional (payloads).
template <class T>
class JsonTable {
 public:
  static JsonTable Strict(std::initializer_list<JsonField<T>> fields) {
    return JsonTable(JsonRule::kGate, fields);
  }
  static JsonTable Lenient(std::initializer_list<JsonField<T>> fields) {
    return JsonTable(JsonRule::kOptional, fields);
  }
  JsonTable(JsonRule rule, std::initializer_list<JsonField<T>> fields) {
    fields_.reserve(fields.size());
    for (const JsonField<T>& field : fields) json_internal::AppendField(fields_, field.spec());
    json_internal::ResolveRules(fields_, rule);
  }
  JsonTable(const JsonTable&) = delete;
  JsonTable& operator=(const JsonTable&) = delete;

  const std::vector<json_internal::FieldSpec>& fields() const { return fields_; }

 private:
  std::vector<json_internal::FieldSpec> fields_;
};

// What a read found: complete, or the first problem as "path.key: what".
struct JsonReadReport {
  bool complete = true;
  std::u16string problem;
};

// Appends T's members to |object|, which must be an object of |allocator|'s document.
template <class T>
void WriteJsonFields(const T& value, JsonValue& object, JsonAllocator& allocator) {
  json_internal::WriteFields(JsonSchema<T>::Table().fields(), &value, object, allocator);
}

// Reads T's members from |object| (a value that is no object has no members).
// True when the read was complete; |report| receives the first problem.
template <class T>
bool ReadJsonFields(const JsonValue& object, T& value, JsonReadReport* report = nullptr) {
  json_internal::ReadContext context;
  json_internal::Status status =
      json_internal::ReadFields(JsonSchema<T>::Table().fields(), object, &value, context);
  const bool complete = status == json_internal::Status::kComplete;
  if (report != nullptr) {
    report->complete = complete;
    report->problem = context.problem();
  }
  return complete;
}

// The compact JSON text of T (an object of T's members).
template <class T>
std::u16string WriteJsonText(const T& value) {
  JsonDocument document;
  document.SetObject();
  WriteJsonFields(value, document, document.GetAllocator());
  return SerializeJson(document);
}

// Reads T from a JSON text. A text that is empty, malformed or no object reads
// nothing and gives false. Otherwise as ReadJsonFields.
template <class T>
bool ReadJsonText(const std::u16string& text, T& value, std::u16string* problem = nullptr) {
  JsonDocument document;
  if (!ParseJson(text, document)) {
    if (problem != nullptr) *problem = u"not a JSON object";
    return false;
  }
  JsonReadReport report;
  const bool complete = ReadJsonFields(document, value, &report);
  if (problem != nullptr) *problem = std::move(report.problem);
  return complete;
}

// Table entries. Each takes the struct member as a template argument and the JSON
// key as it must be spelled.
namespace jf {

// A scalar member written and read by Codec.
template <auto Member, class Codec = JsonCodec<json_internal::TypeOf<Member>>>
JsonField<json_internal::OwnerOf<Member>> Scalar(std::u16string_view key) {
  using json_internal::FieldSpec;
  using json_internal::Take;
  FieldSpec spec;
  spec.key = key;
  spec.expects = Codec::kExpects;
  spec.write = [](const FieldSpec&, const void* owner, JsonValue& out, JsonAllocator& allocator) {
    Codec::Write(json_internal::Get<Member>(owner), out, allocator);
  };
  spec.read = [](const FieldSpec&, const JsonValue& in, void* owner,
                 json_internal::ReadContext&) -> Take {
    return Codec::Read(in, json_internal::Get<Member>(owner)) ? Take::kTaken : Take::kRejected;
  };
  spec.reset = [](void* owner) { json_internal::Get<Member>(owner) = {}; };
  return JsonField<json_internal::OwnerOf<Member>>(std::move(spec));
}

template <auto Member>
auto Text(std::u16string_view key) {
  static_assert(std::is_same_v<json_internal::TypeOf<Member>, std::u16string>);
  return Scalar<Member>(key);
}

template <auto Member>
auto Int(std::u16string_view key) {
  static_assert(std::is_same_v<json_internal::TypeOf<Member>, int64_t>);
  return Scalar<Member>(key);
}

template <auto Member>
auto Bool(std::u16string_view key) {
  static_assert(std::is_same_v<json_internal::TypeOf<Member>, bool>);
  return Scalar<Member>(key);
}

// A member struct with a table of its own, written as a nested object. As a gate,
// a gate that stops inside it stops the whole read; otherwise the nested result
// only marks the read incomplete.
template <auto Member>
JsonField<json_internal::OwnerOf<Member>> Object(std::u16string_view key) {
  using json_internal::FieldSpec;
  using json_internal::Take;
  using M = json_internal::TypeOf<Member>;
  FieldSpec spec;
  spec.key = key;
  spec.expects = u"object";
  spec.write = [](const FieldSpec&, const void* owner, JsonValue& out, JsonAllocator& allocator) {
    out.SetObject();
    json_internal::WriteFields(JsonSchema<M>::Table().fields(), &json_internal::Get<Member>(owner),
                               out, allocator);
  };
  spec.read = [](const FieldSpec& self, const JsonValue& in, void* owner,
                 json_internal::ReadContext& context) -> Take {
    if (!in.IsObject()) return Take::kRejected;
    context.Enter(self.key);
    json_internal::Status status = json_internal::ReadFields(
        JsonSchema<M>::Table().fields(), in, &json_internal::Get<Member>(owner), context);
    context.Leave();
    return json_internal::ToTake(status);
  };
  spec.reset = [](void* owner) { json_internal::Get<Member>(owner) = {}; };
  return JsonField<json_internal::OwnerOf<Member>>(std::move(spec));
}

// A nested object whose members are fields of the owner itself.
template <class T>
JsonField<T> Group(std::u16string_view key, std::initializer_list<JsonField<T>> fields) {
  using json_internal::FieldSpec;
  using json_internal::Take;
  FieldSpec spec;
  spec.key = key;
  spec.expects = u"object";
  for (const JsonField<T>& field : fields) json_internal::AppendField(spec.group, field.spec());
  spec.write = [](const FieldSpec& self, const void* owner, JsonValue& out,
                  JsonAllocator& allocator) {
    out.SetObject();
    json_internal::WriteFields(self.group, owner, out, allocator);
  };
  spec.read = [](const FieldSpec& self, const JsonValue& in, void* owner,
                 json_internal::ReadContext& context) -> Take {
    if (!in.IsObject()) return Take::kRejected;
    context.Enter(self.key);
    json_internal::Status status = json_internal::ReadFields(self.group, in, owner, context);
    context.Leave();
    return json_internal::ToTake(status);
  };
  return JsonField<T>(std::move(spec));
}

// A run of fields that several tables share, named once and placed in each
// table (or group) as if its fields were listed there. Rules are those of the
// fields themselves or of the table; modifiers of the run have no effect.
template <class T>
JsonField<T> Splice(std::initializer_list<JsonField<T>> fields) {
  json_internal::FieldSpec spec;
  spec.splice = true;
  for (const JsonField<T>& field : fields) json_internal::AppendField(spec.group, field.spec());
  return JsonField<T>(std::move(spec));
}

// The fields of T's base class B, by B's own table and rules, at this point of
// T's table (as a rule first, where B's members stand).
template <class T, class B>
JsonField<T> BaseFields() {
  static_assert(std::is_base_of_v<B, T>);
  json_internal::FieldSpec spec;
  spec.base_fields = &JsonSchema<B>::Table().fields();
  spec.to_base = [](void* owner) -> void* { return static_cast<B*>(static_cast<T*>(owner)); };
  return JsonField<T>(std::move(spec));
}

// A run of the members of T's base class B (a jf::Splice of B, named once beside
// B), placed here as if T listed them: the rules are those the fields name, else
// those of T's table.
template <class T, class B>
JsonField<T> BaseFields(JsonField<B> run) {
  static_assert(std::is_base_of_v<B, T>);
  json_internal::FieldSpec spec;
  json_internal::AppendField(spec.group, run.spec());
  spec.to_base = [](void* owner) -> void* { return static_cast<B*>(static_cast<T*>(owner)); };
  return JsonField<T>(std::move(spec));
}

// A vector of structs, written as an array of objects by the element's table;
// the elements read are appended to the vector (it is not emptied first).
template <auto Member>
JsonField<json_internal::OwnerOf<Member>> Array(std::u16string_view key, JsonElements elements) {
  using json_internal::FieldSpec;
  using json_internal::Status;
  using json_internal::Take;
  using E = typename json_internal::TypeOf<Member>::value_type;
  FieldSpec spec;
  spec.key = key;
  spec.expects = u"array";
  spec.elements = elements;
  spec.write = [](const FieldSpec&, const void* owner, JsonValue& out, JsonAllocator& allocator) {
    out.SetArray();
    const auto& list = json_internal::Get<Member>(owner);
    out.Reserve(static_cast<rapidjson::SizeType>(list.size()), allocator);
    for (const E& element : list) {
      JsonValue object(rapidjson::kObjectType);
      json_internal::WriteFields(JsonSchema<E>::Table().fields(), &element, object, allocator);
      out.PushBack(object, allocator);
    }
  };
  spec.read = [](const FieldSpec& self, const JsonValue& in, void* owner,
                 json_internal::ReadContext& context) -> Take {
    if (!in.IsArray()) return Take::kRejected;
    auto& list = json_internal::Get<Member>(owner);
    const auto& fields = JsonSchema<E>::Table().fields();
    bool partial = false;
    context.Enter(self.key);
    int64_t index = 0;
    for (const JsonValue& item : in.GetArray()) {
      if (self.elements == JsonElements::kKeepObjects && !item.IsObject()) {
        partial = true;
        ++index;
        continue;
      }
      E element{};
      context.EnterIndex(index++);
      Status status = json_internal::ReadFields(fields, item, &element, context);
      context.Leave();
      if (status == Status::kStopped) {
        if (self.elements == JsonElements::kStopAtBad) {
          context.Leave();
          return Take::kStopped;
        }
        partial = true;
        if (self.elements == JsonElements::kSkipBad) continue;
      } else if (status == Status::kIncomplete) {
        partial = true;
      }
      list.push_back(std::move(element));
    }
    context.Leave();
    return partial ? Take::kPartial : Take::kTaken;
  };
  spec.reset = [](void* owner) { json_internal::Get<Member>(owner) = {}; };
  return JsonField<json_internal::OwnerOf<Member>>(std::move(spec));
}

// A vector of ids, written as [{element_key: id}, ...]. All or nothing: the vector
// is replaced only when every element is an object with a string under
// element_key; otherwise it keeps its value and the member counts as mistyped.
template <auto Member>
JsonField<json_internal::OwnerOf<Member>> IdArray(std::u16string_view key,
                                                  std::u16string_view element_key) {
  static_assert(std::is_same_v<json_internal::TypeOf<Member>, std::vector<std::u16string>>);
  using json_internal::FieldSpec;
  using json_internal::Take;
  FieldSpec spec;
  spec.key = key;
  spec.expects = u"array of id objects";
  spec.element_key = element_key;
  spec.write = [](const FieldSpec& self, const void* owner, JsonValue& out,
                  JsonAllocator& allocator) {
    out.SetArray();
    const auto& ids = json_internal::Get<Member>(owner);
    out.Reserve(static_cast<rapidjson::SizeType>(ids.size()), allocator);
    for (const std::u16string& id : ids) {
      JsonValue object(rapidjson::kObjectType);
      JsonValue text;
      json_internal::SetText(text, id, allocator);
      object.AddMember(
          JsonValue(rapidjson::StringRef(self.element_key.data(), self.element_key.size())), text,
          allocator);
      out.PushBack(object, allocator);
    }
  };
  spec.read = [](const FieldSpec& self, const JsonValue& in, void* owner,
                 json_internal::ReadContext&) -> Take {
    std::vector<std::u16string> ids;
    if (!in.IsArray()) return Take::kRejected;
    ids.reserve(in.Size());
    for (const JsonValue& item : in.GetArray()) {
      const JsonValue* id = FindJsonMember(item, self.element_key);
      if (id == nullptr || !JsonCodec<std::u16string>::Read(*id, ids.emplace_back())) {
        return Take::kRejected;
      }
    }
    json_internal::Get<Member>(owner) = std::move(ids);
    return Take::kTaken;
  };
  spec.reset = [](void* owner) { json_internal::Get<Member>(owner) = {}; };
  return JsonField<json_internal::OwnerOf<Member>>(std::move(spec));
}

}  // namespace jf
}  // namespace zettrapad

// Declares, inside a struct, its field table and member-wise equality.
#define ZP_JSON_SHAPE(Type)                                \
  static const ::zettrapad::JsonTable<Type>& JsonFields(); \
  bool operator==(const Type&) const = default

// A change payload: ToJson gives the compact text; FromJson reads one back, true
// when it was complete (|problem| names the first flaw otherwise).
#define ZP_JSON_PAYLOAD(Type)                                                    \
  std::u16string ToJson() const { return ::zettrapad::WriteJsonText(*this); }    \
  bool FromJson(const std::u16string& json, std::u16string* problem = nullptr) { \
    return ::zettrapad::ReadJsonText(json, *this, problem);                      \
  }                                                                              \
  ZP_JSON_SHAPE(Type)

// A record: ToJson appends the members to an object of |document|; FromJson reads
// them back strictly, true when every required key was read.
#define ZP_JSON_RECORD(Type)                                                                       \
  virtual void ToJson(::zettrapad::JsonValue& object, ::zettrapad::JsonDocument& document) const { \
    ::zettrapad::WriteJsonFields(*this, object, document.GetAllocator());                          \
  }                                                                                                \
  virtual bool FromJson(const ::zettrapad::JsonValue& object) {                                    \
    return ::zettrapad::ReadJsonFields(object, *this);                                             \
  }                                                                                                \
  ZP_JSON_SHAPE(Type)
