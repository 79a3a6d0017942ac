#include "src/module/client/item_records.h"

#include "src/module/client/item_note_records.h"

namespace zettrapad {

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
  static const JsonTable<D> table = JsonTable<D>::Strict({
      jf::Text<&D::notify_user_ids>(u"notify_user_ids"),
      jf::Text<&D::over_user_ids>(u"over_user_ids"),
      jf::Text<&D::assignment_extra_data>(u"assignment_extra_data"),
  });
  return table;
}

const JsonTable<APIResponseAssignmentExtraDataInfo::Progress>&
APIResponseAssignmentExtraDataInfo::Progress::JsonFields() {
  using D = Progress;
  static const JsonTable<D> table = JsonTable<D>::Strict({
      jf::Text<&D::user_id>(u"user_id"),
      jf::Text<&D::constant_at>(u"constant_at"),
  });
  return table;
}

const JsonTable<APIResponseAssignmentExtraDataInfo>&
APIResponseAssignmentExtraDataInfo::JsonFields() {
  using D = APIResponseAssignmentExtraDataInfo;
  static const JsonTable<D> table = JsonTable<D>::Strict({
      jf::Text<&D::default_constant_at>(u"default_constant_at"),
      jf::Array<&D::progress>(u"progress", JsonElements::kStopAtBad),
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
  spec.read = [](const FieldSpec&, const JsonValue& in, void* owner, json_internal::ReadContext&) {
    APIResponseAssignmentExtraDataInfo extra;
    if (!in.IsObject() || !ReadJsonFields(in, extra)) return Take::kRejected;
    static_cast<TeamTodoAssignees*>(owner)->assignment_extra_data = AssignmentExtraDataText(extra);
    return Take::kTaken;
  };
  return JsonField<TeamTodoAssignees>(std::move(spec));
}

}  // namespace jf

const JsonTable<TodoUserItemCreateInfo>& TodoUserItemCreateInfo::JsonFields() {
  using D = TodoUserItemCreateInfo;
  using A = TodoItemAllInfo<UserSide>;
  static const JsonTable<D> table = JsonTable<D>::Strict({
      jf::BaseFields<D, A>(),
      jf::BaseFields<D, A>(A::CreateAtRun()),
  });
  return table;
}

}  // namespace zettrapad
