// Field-table entries for the rules that recur in the API's records, so that a
// call's records are tables only:
//
//   jf::TopFromTopAt<&D::top_at>(u"top")        "on" when top_at > 0, else "off"
//   jf::ConstText<D>(u"note_type", u"todo_note") a key whose value never changes
//   jf::IdPair<&D::parent_is_remote, &D::parent_folder_id, &D::local_parent_folder_id>(
//       u"parent_folder_id", u"local_parent_folder_id")
//                                               both keys always; the flag says which
//                                               carries its id, the other is ""
//   jf::ArrayIfAny<&D::notes>(u"notes", ...)    the key only for a non-empty list
//   jf::PositiveInt<&D::limit>(u"limit")        the key only for a value above 0
//   jf::StringArray<&D::descriptions>(u"descriptions")
//                                               an array of JSON strings
//   jf::CompactObject<&D::assignment_extra_data>(u"assignment_extra_data")
//                                               an object member kept as its compact text
//   jf::Flat<&D::note>()                        a member record whose keys stand at
//                                               this level (a body's root), by its table
//
// Each also reads back what it writes, so the stand-in service reads requests
// with the same tables.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "src/module/db/records/json_fields.h"

namespace zettrapad::jf {

template <auto TopAt>
JsonField<json_internal::OwnerOf<TopAt>> TopFromTopAt(std::u16string_view key) {
  static_assert(std::is_same_v<json_internal::TypeOf<TopAt>, int64_t>);
  using json_internal::FieldSpec;
  using json_internal::Take;
  FieldSpec spec;
  spec.key = key;
  spec.expects = u"string";
  spec.write = [](const FieldSpec&, const void* owner, JsonValue& out, JsonAllocator&) {
    out.SetString(rapidjson::StringRef(json_internal::Get<TopAt>(owner) > 0 ? u"on" : u"off"));
  };
  // The pin time is read by its own entry; the switch only has to be a text.
  spec.read = [](const FieldSpec&, const JsonValue& in, void*, json_internal::ReadContext&) {
    return in.IsString() ? Take::kTaken : Take::kRejected;
  };
  return JsonField<json_internal::OwnerOf<TopAt>>(std::move(spec));
}

// |value| must outlive the table: pass a string literal.
template <class T>
JsonField<T> ConstText(std::u16string_view key, std::u16string_view value) {
  using json_internal::FieldSpec;
  using json_internal::Take;
  FieldSpec spec;
  spec.key = key;
  spec.expects = u"string";
  spec.element_key = value;  // the constant
  spec.write = [](const FieldSpec& self, const void*, JsonValue& out, JsonAllocator&) {
    out.SetString(rapidjson::StringRef(self.element_key.data(), self.element_key.size()));
  };
  spec.read = [](const FieldSpec&, const JsonValue& in, void*, json_internal::ReadContext&) {
    return in.IsString() ? Take::kTaken : Take::kRejected;
  };
  return JsonField<T>(std::move(spec));
}

template <auto Flag, auto RemoteId, auto LocalId>
JsonField<json_internal::OwnerOf<Flag>> IdPair(std::u16string_view remote_key,
                                               std::u16string_view local_key) {
  using T = json_internal::OwnerOf<Flag>;
  static_assert(std::is_same_v<json_internal::TypeOf<Flag>, bool>);
  using json_internal::FieldSpec;
  using json_internal::Get;
  using json_internal::Take;
  FieldSpec remote;
  remote.key = remote_key;
  remote.expects = u"string";
  remote.write = [](const FieldSpec&, const void* owner, JsonValue& out, JsonAllocator& allocator) {
    json_internal::SetText(out, Get<Flag>(owner) ? Get<RemoteId>(owner) : std::u16string(),
                           allocator);
  };
  remote.read = [](const FieldSpec&, const JsonValue& in, void* owner,
                   json_internal::ReadContext&) {
    std::u16string id;
    if (!JsonCodec<std::u16string>::Read(in, id)) return Take::kRejected;
    Get<Flag>(owner) = !id.empty();
    if (!id.empty()) Get<RemoteId>(owner) = std::move(id);
    return Take::kTaken;
  };
  FieldSpec local;
  local.key = local_key;
  local.expects = u"string";
  local.write = [](const FieldSpec&, const void* owner, JsonValue& out, JsonAllocator& allocator) {
    json_internal::SetText(out, Get<Flag>(owner) ? std::u16string() : Get<LocalId>(owner),
                           allocator);
  };
  local.read = [](const FieldSpec&, const JsonValue& in, void* owner, json_internal::ReadContext&) {
    std::u16string id;
    if (!JsonCodec<std::u16string>::Read(in, id)) return Take::kRejected;
    if (!Get<Flag>(owner)) Get<LocalId>(owner) = std::move(id);
    return Take::kTaken;
  };
  return Splice<T>({JsonField<T>(std::move(remote)), JsonField<T>(std::move(local))});
}

template <auto Member>
JsonField<json_internal::OwnerOf<Member>> ArrayIfAny(std::u16string_view key,
                                                     JsonElements elements) {
  return Array<Member>(key, elements).OmittedWhen([](const void* owner) {
    return json_internal::Get<Member>(owner).empty();
  });
}

template <auto Member>
JsonField<json_internal::OwnerOf<Member>> PositiveInt(std::u16string_view key) {
  return Int<Member>(key).OmittedWhen(
      [](const void* owner) { return json_internal::Get<Member>(owner) <= 0; });
}

template <auto Member>
JsonField<json_internal::OwnerOf<Member>> StringArray(std::u16string_view key) {
  static_assert(std::is_same_v<json_internal::TypeOf<Member>, std::vector<std::u16string>>);
  using json_internal::FieldSpec;
  using json_internal::Take;
  FieldSpec spec;
  spec.key = key;
  spec.expects = u"array of strings";
  spec.write = [](const FieldSpec&, const void* owner, JsonValue& out, JsonAllocator& allocator) {
    out.SetArray();
    for (const std::u16string& text : json_internal::Get<Member>(owner)) {
      JsonValue item;
      json_internal::SetText(item, text, allocator);
      out.PushBack(item, allocator);
    }
  };
  // All or nothing, like the id arrays.
  spec.read = [](const FieldSpec&, const JsonValue& in, void* owner, json_internal::ReadContext&) {
    if (!in.IsArray()) return Take::kRejected;
    std::vector<std::u16string> texts;
    texts.reserve(in.Size());
    for (const JsonValue& item : in.GetArray()) {
      if (!JsonCodec<std::u16string>::Read(item, texts.emplace_back())) return Take::kRejected;
    }
    json_internal::Get<Member>(owner) = std::move(texts);
    return Take::kTaken;
  };
  spec.reset = [](void* owner) { json_internal::Get<Member>(owner) = {}; };
  return JsonField<json_internal::OwnerOf<Member>>(std::move(spec));
}

// Writing parses the kept text; one that is no JSON object is written as {}.
template <auto Member>
JsonField<json_internal::OwnerOf<Member>> CompactObject(std::u16string_view key) {
  static_assert(std::is_same_v<json_internal::TypeOf<Member>, std::u16string>);
  using json_internal::FieldSpec;
  using json_internal::Take;
  FieldSpec spec;
  spec.key = key;
  spec.expects = u"object";
  spec.write = [](const FieldSpec&, const void* owner, JsonValue& out, JsonAllocator& allocator) {
    JsonDocument parsed;
    if (ParseJson(json_internal::Get<Member>(owner), parsed)) {
      out.CopyFrom(parsed, allocator);
    } else {
      out.SetObject();
    }
  };
  spec.read = [](const FieldSpec&, const JsonValue& in, void* owner, json_internal::ReadContext&) {
    if (!in.IsObject()) return Take::kRejected;
    json_internal::Get<Member>(owner) = SerializeJson(in);
    return Take::kTaken;
  };
  spec.reset = [](void* owner) { json_internal::Get<Member>(owner) = {}; };
  return JsonField<json_internal::OwnerOf<Member>>(std::move(spec));
}

template <auto Member>
JsonField<json_internal::OwnerOf<Member>> Flat() {
  using json_internal::FieldSpec;
  FieldSpec spec;
  spec.base_fields = &JsonSchema<json_internal::TypeOf<Member>>::Table().fields();
  spec.to_base = [](void* owner) -> void* { return &json_internal::Get<Member>(owner); };
  return JsonField<json_internal::OwnerOf<Member>>(std::move(spec));
}

}  // namespace zettrapad::jf
