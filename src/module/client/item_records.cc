/*
 * Defines the key tables of the one-text parts and of the team to-do assignment, and converts that
 * assignment between its two forms. Records keep it as JSON text in a string member;
 * AssignmentObject lets a table carry it as a nested object instead, parsing the text on write and
 * rebuilding it on read. Each table is a function-local static, built on the first call and shared
 * afterwards.
 */
#include "src/module/client/item_records.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "src/module/client/item_note_records.h"

namespace zettrapad {

// The key is spelled from the member's name: user_id gives u"" "user_id", which joins into
// u"user_id". Renaming a member here therefore changes the wire key too.
#define ZP_ONE_TEXT_TABLE(Type, member)                                  \
  const JsonTable<Type>& Type::JsonFields() {                            \
    static const JsonTable<Type> table =                                 \
        JsonTable<Type>::Strict({jf::Text<&Type::member>(u"" #member)}); \
    return table;                                                        \
  }
ZP_ONE_TEXT_TABLE(UserOwned, user_id)
ZP_ONE_TEXT_TABLE(TeamOwned, team_id)
ZP_ONE_TEXT_TABLE(NotePrivacy, privacy)
ZP_ONE_TEXT_TABLE(TeamRemindUsers, remind_user_ids)
#undef ZP_ONE_TEXT_TABLE

const JsonTable<TeamTodoAssignees>& TeamTodoAssignees::JsonFields() {
  using D = TeamTodoAssignees;
  // In this table the assignment travels as a plain string; AssignmentObject maps the same key and
  // member to an object.
  static const JsonTable<D> table = JsonTable<D>::Strict({
      jf::Text<&D::notify_user_ids>(u"notify_user_ids"),
      jf::Text<&D::over_user_ids>(u"over_user_ids"),
      jf::Text<&D::assignment_extra_data>(u"assignment_extra_data"),
  });
  return table;
}

std::u16string AssignmentExtraDataText(const APIResponseAssignmentExtraDataInfo& extra) {
  return WriteJsonText(extra);
}

namespace jf {

JsonField<TeamTodoAssignees> AssignmentObject() {
  using json_internal::FieldSpec;
  using json_internal::Take;
  FieldSpec spec;
  spec.key = u"assignment_extra_data";
  spec.expects = u"assignment object";
  // Kept text that is no assignment record is written as an empty one.
  spec.write = [](const FieldSpec&, const void* owner, JsonValue& out, JsonAllocator& allocator) {
    APIResponseAssignmentExtraDataInfo extra;
    ReadJsonText(static_cast<const TeamTodoAssignees*>(owner)->assignment_extra_data, extra);
    out.SetObject();
    WriteJsonFields(extra, out, allocator);
  };
  // Checked and rewritten in one pass: the record's keys in its order, nothing else.
  spec.read = [](const FieldSpec&, const JsonValue& in, void* owner, json_internal::ReadContext&) {
    // Both keys must be present with the right type, so null is rejected, while an empty array
    // passes and is kept as "progress":[].
    const JsonValue* date = FindJsonMember(in, u"default_constant_at");
    const JsonValue* progress = FindJsonMember(in, u"progress");
    if (date == nullptr || !date->IsString() || progress == nullptr || !progress->IsArray()) {
      return Take::kRejected;
    }
    rapidjson::GenericStringBuffer<JsonEncoding> buffer;
    rapidjson::Writer<rapidjson::GenericStringBuffer<JsonEncoding>, JsonEncoding, JsonEncoding>
        writer(buffer);
    auto text = [&writer](const JsonValue& value) {
      // The length is passed on explicitly because a view need not end in a terminator.
      const std::u16string_view kept =
          json_internal::UpToNul({value.GetString(), value.GetStringLength()});
      writer.String(kept.data(), static_cast<rapidjson::SizeType>(kept.size()));
    };
    writer.StartObject();
    writer.Key(u"default_constant_at");
    text(*date);
    writer.Key(u"progress");
    writer.StartArray();
    // One bad entry rejects the whole value. Entries keep their order, and repeated user ids are
    // not merged.
    for (const JsonValue& entry : progress->GetArray()) {
      const JsonValue* user_id = FindJsonMember(entry, u"user_id");
      const JsonValue* constant_at = FindJsonMember(entry, u"constant_at");
      if (user_id == nullptr || !user_id->IsString() || constant_at == nullptr ||
          !constant_at->IsString()) {
        return Take::kRejected;
      }
      writer.StartObject();
      writer.Key(u"user_id");
      text(*user_id);
      writer.Key(u"constant_at");
      text(*constant_at);
      writer.EndObject();
    }
    writer.EndArray();
    writer.EndObject();
    // Assigned only after every check has passed, so a rejected value leaves the owner's earlier
    // text untouched. GetSize counts bytes, hence the division: "{}" is 4 bytes but 2 units.
    static_cast<TeamTodoAssignees*>(owner)->assignment_extra_data.assign(
        buffer.GetString(), buffer.GetSize() / sizeof(char16_t));
    return Take::kTaken;
  };
  return JsonField<TeamTodoAssignees>(std::move(spec));
}

}  // namespace jf

const JsonTable<TodoUserItemCreateInfo>& TodoUserItemCreateInfo::JsonFields() {
  using D = TodoUserItemCreateInfo;
  using A = TodoItemAllInfo<UserSide>;
  // Both runs address members of the same base, so the creation keys follow all of the base's own
  // keys.
  static const JsonTable<D> table = JsonTable<D>::Strict({
      jf::BaseFields<D, A>(),
      jf::BaseFields<D, A>(A::CreateAtRun()),
  });
  return table;
}

}  // namespace zettrapad
