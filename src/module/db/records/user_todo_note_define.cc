/*
 * Ties the members of the to-do records and the full-modify payload to their JSON keys. Each
 * JsonFields builds its table on the first call and returns a reference to that one static object
 * afterwards. The shared field groups are templates on the record type and stand in for the
 * members of its base structs. The table of the full record is strict, the others are lenient.
 */
#include "src/module/db/records/user_todo_note_define.h"

#include "src/module/db/records/shared_fields.h"

namespace zettrapad {

const JsonTable<UserTodoItemRecord>& UserTodoItemRecord::JsonFields() {
  using R = UserTodoItemRecord;
  static const JsonTable<R> table = JsonTable<R>::Strict({
      UserItemIdsFields<R>(),
      jf::Text<&R::content>(u"content"),
      jf::Text<&R::original_content>(u"original_content"),
      jf::Int<&R::original_content_save_at>(u"original_content_save_at"),
      jf::Text<&R::priority>(u"priority"),
      TodoDoneFields<R>(),
      TodoCreaterFields<R>(),
      TodoItemNotifyFields<R>(),
      ItemOrderTimesFields<R>(),
  });
  return table;
}

// UserTodoItemRow has no ItemOrderTimesData base, so its order and time members are named singly
// here. local_item_id is left out for the caller to place first, as UserTodoItemRow::JsonFields
// does.
JsonField<UserTodoItemRow> UserTodoItemRowBody() {
  using R = UserTodoItemRow;
  return jf::Splice<R>({
      jf::Text<&R::content>(u"content"),
      jf::Text<&R::priority>(u"priority"),
      TodoDoneFields<R>(),
      TodoCreaterFields<R>(),
      TodoItemNotifyFields<R>(),
      jf::Int<&R::top_at>(u"top_at"),
      jf::Int<&R::sort>(u"sort"),
      jf::Int<&R::create_at>(u"create_at"),
      jf::Int<&R::update_at>(u"update_at"),
      jf::Int<&R::next_remind_at>(u"next_remind_at"),
  });
}

const JsonTable<UserTodoItemRow>& UserTodoItemRow::JsonFields() {
  using R = UserTodoItemRow;
  static const JsonTable<R> table = JsonTable<R>::Lenient({
      jf::Text<&R::local_item_id>(u"local_item_id"),
      UserTodoItemRowBody(),
  });
  return table;
}

const JsonTable<TodoItemInfo>& TodoItemInfo::JsonFields() {
  using R = TodoItemInfo;
  static const JsonTable<R> table = JsonTable<R>::Lenient({
      jf::Text<&R::local_note_id>(u"local_note_id"),
      jf::Text<&R::local_item_id>(u"local_item_id"),
      jf::Text<&R::content>(u"content"),
      jf::Text<&R::priority>(u"priority"),
      TodoDoneFields<R>(),
      TodoCreaterFields<R>(),
      TodoItemNotifyFields<R>(),
      ItemOrderTimesFields<R>(),
  });
  return table;
}

const JsonTable<UserTodoNoteFullModifyDetails>& UserTodoNoteFullModifyDetails::JsonFields() {
  using D = UserTodoNoteFullModifyDetails;
  // The note comes first: has_note is set by its presence, and its gate decides whether the item
  // lists are read. The id list is last and has no gate.
  static const JsonTable<D> table = JsonTable<D>::Lenient({
      jf::Object<&D::note>(u"note").Gate().SetsFlag<&D::has_note>(),
      jf::Array<&D::created_items>(u"created_items", JsonElements::kSkipBad).Gate(),
      jf::Array<&D::modified_items>(u"modified_items", JsonElements::kSkipBad).Gate(),
      jf::IdArray<&D::deleted_local_item_ids>(u"deleted_local_item_ids", u"deleted_local_item_id"),
  });
  return table;
}

// These match the header's extern template declarations, which keep other units from instantiating
// the payloads; dropping one leaves its users without a definition at link time.
template struct NoteDatasNewDetailsOf<UserTodoNoteRecord, UserTodoItemRecord>;
template struct NoteNewDetailsOf<UserTodoItemRow>;
template struct ItemsNewDetailsOf<TodoItemInfo>;
template struct NoteRecoverDetailsOf<UserTodoItemRow>;

}  // namespace zettrapad
