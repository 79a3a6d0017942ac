/*
 * Gives the time-axis types their JSON tables and emits the payload templates built on them.
 * Records are read strictly, and rows, change groups and payloads leniently. The item row's
 * members are written once as a splice, which the row's table uses and the item type naming its
 * note takes over through its base. The payload for a new note has a table of its own, in which
 * the order of the entries decides what is still read after a damaged folder. The priority payload
 * is shared with to-do items.
 */
#include "src/module/db/records/user_timeaxis_note_define.h"

#include "src/module/db/records/modify_payload.h"
#include "src/module/db/records/shared_fields.h"

namespace zettrapad {

const JsonTable<UserTimeAxisNoteRecord>& UserTimeAxisNoteRecord::JsonFields() {
  using R = UserTimeAxisNoteRecord;
  static const JsonTable<R> table = JsonTable<R>::Strict({
      UserNoteIdsFields<R>(),
      jf::Text<&R::user_id>(u"user_id"),
      NoteLookFields<R>(),
      jf::Text<&R::privacy>(u"privacy"),
      NoteTimesFields<R>(),
      jf::Int<&R::delete_at>(u"delete_at"),
      NoteWindowFields<R>(),
      jf::Text<&R::reversed>(u"reversed"),
      jf::Text<&R::single_show>(u"single_show"),
      jf::Int<&R::local_sort>(u"local_sort"),
  });
  return table;
}

const JsonTable<UserTimeAxisItemRecord>& UserTimeAxisItemRecord::JsonFields() {
  using R = UserTimeAxisItemRecord;
  // Unlike a remind item, a time-axis item carries priority and has no pin or manual order in its
  // row, so the remind item's field list cannot stand in for this one.
  static const JsonTable<R> table = JsonTable<R>::Strict({
      UserItemIdsFields<R>(),
      jf::Text<&R::content>(u"content"),
      jf::Text<&R::priority>(u"priority"),
      TimeAxisRemindFields<R>(),
      TimeAxisTimesFields<R>(),
  });
  return table;
}

JsonField<UserTimeAxisItemRow> UserTimeAxisItemRowBody() {
  using R = UserTimeAxisItemRow;
  // The integers here mix units, and the table does not convert them. Moving a reminder five
  // minutes later adds 300 to next_remind_at, while the same span in update_at is 300000000.
  return jf::Splice<R>({
      jf::Text<&R::content>(u"content"),
      jf::Text<&R::priority>(u"priority"),
      TimeAxisRemindFields<R>(),
      jf::Int<&R::create_at>(u"create_at"),
      jf::Int<&R::update_at>(u"update_at"),
      jf::Int<&R::next_remind_at>(u"next_remind_at"),
      jf::Int<&R::complete_at>(u"complete_at"),
  });
}

const JsonTable<UserTimeAxisItemRow>& UserTimeAxisItemRow::JsonFields() {
  using R = UserTimeAxisItemRow;
  static const JsonTable<R> table = JsonTable<R>::Lenient({
      jf::Text<&R::local_item_id>(u"local_item_id"),
      UserTimeAxisItemRowBody(),
  });
  return table;
}

const JsonTable<TimeAxisItemInfoRecord>& TimeAxisItemInfoRecord::JsonFields() {
  using R = TimeAxisItemInfoRecord;
  static const JsonTable<R> table = JsonTable<R>::Lenient({
      jf::Text<&R::local_note_id>(u"local_note_id"),
      jf::BaseFields<R, UserTimeAxisItemRow>(),
  });
  return table;
}

// A true has_folder with a folder that is no object ends the reading before items.
const JsonTable<UserTimeAxisNoteNewDetails>& UserTimeAxisNoteNewDetails::JsonFields() {
  using D = UserTimeAxisNoteNewDetails;
  // has_folder has to stand before folder, because the condition on folder looks at the flag
  // already read. With has_folder false, folder is passed over and items are still read; with true
  // and an object, both are read; with true and, say, a string, reading stops and items stays
  // empty. Moving items above folder would change that last case.
  static const JsonTable<D> table = JsonTable<D>::Lenient({
      jf::Text<&D::local_note_id>(u"local_note_id"),
      NoteLookFields<D>(),
      jf::Text<&D::privacy>(u"privacy"),
      NoteTimesFields<D>(),
      NoteWindowFields<D>(),
      jf::Text<&D::reversed>(u"reversed"),
      jf::Text<&D::single_show>(u"single_show"),
      jf::Int<&D::local_sort>(u"local_sort"),
      jf::Bool<&D::has_folder>(u"has_folder"),
      jf::Object<&D::folder>(u"folder").Gate().When<&D::has_folder>(),
      jf::Array<&D::items>(u"items", JsonElements::kKeepAll),
  });
  return table;
}

const JsonTable<UserTimeAxisItemModifyRemindDetails::Info>&
UserTimeAxisItemModifyRemindDetails::Info::JsonFields() {
  // The group holds no content, so applying either side of this change leaves the item's text
  // alone. complete_at goes with the reminder, which lets an undo restore both together.
  static const JsonTable<Info> table = JsonTable<Info>::Lenient({
      TimeAxisRemindFields<Info>(),
      jf::Int<&Info::next_remind_at>(u"next_remind_at"),
      jf::Int<&Info::complete_at>(u"complete_at"),
  });
  return table;
}

const JsonTable<UserTimeAxisItemModifyRemindDetails>&
UserTimeAxisItemModifyRemindDetails::JsonFields() {
  using D = UserTimeAxisItemModifyRemindDetails;
  return ModifyPayloadTable<D, &D::local_item_id>(u"local_item_id");
}

const JsonTable<UserItemModifyPriorityDetails::Info>&
UserItemModifyPriorityDetails::Info::JsonFields() {
  // priority is read as plain text; the table does not compare it with the known class keys.
  static const JsonTable<Info> table = JsonTable<Info>::Lenient({
      jf::Text<&Info::priority>(u"priority"),
  });
  return table;
}

const JsonTable<UserItemModifyPriorityDetails>& UserItemModifyPriorityDetails::JsonFields() {
  using D = UserItemModifyPriorityDetails;
  return ModifyPayloadTable<D, &D::local_item_id>(u"local_item_id");
}

// Partners of the extern declarations in the header; removing one breaks the link of files that
// use that payload. NoteNewDetailsOf is absent because a new time-axis note has its own struct,
// which carries reversed.
template struct NoteDatasNewDetailsOf<UserTimeAxisNoteRecord, UserTimeAxisItemRecord>;
template struct NoteFullModifyDetailsOf<UserTimeAxisNoteRecord, UserTimeAxisItemRecord>;
template struct NoteRecoverDetailsOf<UserTimeAxisItemRow>;
template struct ItemsNewDetailsOf<TimeAxisItemInfoRecord>;
template struct ItemModifyAllDetailsOf<UserTimeAxisItemRecord>;

}  // namespace zettrapad
