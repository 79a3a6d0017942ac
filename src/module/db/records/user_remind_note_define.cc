/*
 * Gives the remind-note types their JSON tables and emits the payload templates built on them.
 * Whole records use strict tables, while rows, change groups and payloads use lenient ones. Shared
 * groups of members come from field helpers, and the item row's members pass from a splice into
 * the row's table and from there to the item type that also names its note. The pin, order and
 * delete payloads also serve to-do items, and the delete payload time-axis items too, so edits
 * here reach beyond remind notes.
 */
#include "src/module/db/records/user_remind_note_define.h"

#include "src/module/db/records/modify_payload.h"
#include "src/module/db/records/shared_fields.h"

namespace zettrapad {

const JsonTable<UserRemindNoteRecord>& UserRemindNoteRecord::JsonFields() {
  using N = UserRemindNoteRecord;
  // UserTodoNoteRecord is an alias of this type, so the header of a to-do note is read and written
  // through this table as well. A member added for remind notes alone would appear in to-do JSON
  // too.
  static const JsonTable<N> table = JsonTable<N>::Strict({
      UserNoteIdsFields<N>(),
      jf::Text<&N::user_id>(u"user_id"),
      NoteLookFields<N>(),
      jf::Text<&N::privacy>(u"privacy"),
      NoteTimesFields<N>(),
      jf::Int<&N::delete_at>(u"delete_at"),
      NoteWindowFields<N>(),
      jf::Text<&N::single_show>(u"single_show"),
      jf::Int<&N::local_sort>(u"local_sort"),
  });
  return table;
}

const JsonTable<UserRemindItemRecord>& UserRemindItemRecord::JsonFields() {
  using R = UserRemindItemRecord;
  static const JsonTable<R> table = JsonTable<R>::Strict({
      UserItemIdsFields<R>(),
      jf::Text<&R::content>(u"content"),
      RemindFields<R>(),
      ItemOrderTimesFields<R>(),
  });
  return table;
}

JsonField<UserRemindItemRow> UserRemindItemRowBody() {
  using R = UserRemindItemRow;
  // Packs several members into one field that other tables can insert. The id is left out so that
  // a caller can place its own ids first; adding local_item_id here would list it twice in the
  // row's table.
  return jf::Splice<R>({
      jf::Text<&R::content>(u"content"),
      RemindFields<R>(),
      jf::Int<&R::top_at>(u"top_at"),
      jf::Int<&R::sort>(u"sort"),
      jf::Int<&R::create_at>(u"create_at"),
      jf::Int<&R::update_at>(u"update_at"),
      jf::Int<&R::next_remind_at>(u"next_remind_at"),
  });
}

const JsonTable<UserRemindItemRow>& UserRemindItemRow::JsonFields() {
  using R = UserRemindItemRow;
  static const JsonTable<R> table = JsonTable<R>::Lenient({
      jf::Text<&R::local_item_id>(u"local_item_id"),
      UserRemindItemRowBody(),
  });
  return table;
}

const JsonTable<RemindItemInfoRecord>& RemindItemInfoRecord::JsonFields() {
  using R = RemindItemInfoRecord;
  // The row's members are taken over from the base type, so they are not listed again;
  // local_note_id is the one member this type adds.
  static const JsonTable<R> table = JsonTable<R>::Lenient({
      jf::Text<&R::local_note_id>(u"local_note_id"),
      jf::BaseFields<R, UserRemindItemRow>(),
  });
  return table;
}

const JsonTable<UserRemindItemModifyContentAndRemindDetails::Info>&
UserRemindItemModifyContentAndRemindDetails::Info::JsonFields() {
  static const JsonTable<Info> table = JsonTable<Info>::Lenient({
      jf::Text<&Info::content>(u"content"),
      RemindFields<Info>(),
      jf::Int<&Info::next_remind_at>(u"next_remind_at"),
  });
  return table;
}

const JsonTable<UserRemindItemModifyContentAndRemindDetails>&
UserRemindItemModifyContentAndRemindDetails::JsonFields() {
  using D = UserRemindItemModifyContentAndRemindDetails;
  return ModifyPayloadTable<D, &D::local_item_id>(u"local_item_id");
}

const JsonTable<ItemTopInfo>& ItemTopInfo::JsonFields() {
  static const JsonTable<ItemTopInfo> table = JsonTable<ItemTopInfo>::Lenient({
      jf::Int<&ItemTopInfo::top_at>(u"top_at"),
  });
  return table;
}

const JsonTable<ItemTopSortInfo>& ItemTopSortInfo::JsonFields() {
  static const JsonTable<ItemTopSortInfo> table = JsonTable<ItemTopSortInfo>::Lenient({
      jf::Int<&ItemTopSortInfo::top_at>(u"top_at"),
      jf::Int<&ItemTopSortInfo::sort>(u"sort"),
  });
  return table;
}

const JsonTable<UserItemsDeleteDetails>& UserItemsDeleteDetails::JsonFields() {
  using D = UserItemsDeleteDetails;
  // IdArray gets both the key of the list and the key of a single id, while the struct holds a
  // plain vector of id strings. Both keys are part of the JSON form.
  static const JsonTable<D> table = JsonTable<D>::Lenient({
      jf::Int<&D::delete_at>(u"delete_at"),
      jf::IdArray<&D::local_item_ids>(u"local_item_ids", u"local_item_id"),
  });
  return table;
}

// The header declares these same instantiations extern, so files including it rely on the code
// emitted here. A new extern line there needs its partner here, or the link fails with undefined
// symbols.
template struct NoteDatasNewDetailsOf<UserRemindNoteRecord, UserRemindItemRecord>;
template struct NoteFullModifyDetailsOf<UserRemindNoteRecord, UserRemindItemRecord>;
template struct NoteNewDetailsOf<UserRemindItemRow>;
template struct NoteRecoverDetailsOf<UserRemindItemRow>;
template struct ItemsNewDetailsOf<RemindItemInfoRecord>;
template struct ItemModifyAllDetailsOf<UserRemindItemRecord>;
template struct ItemsReorderDetailsOf<ItemTopInfo>;
template struct ItemsReorderDetailsOf<ItemTopSortInfo>;

}  // namespace zettrapad
