#include "src/module/db/records/user_normal_note_define.h"

#include "src/module/db/records/modify_payload.h"

namespace zettrapad {

const JsonTable<UserNormalNoteRecord>& UserNormalNoteRecord::JsonFields() {
  using R = UserNormalNoteRecord;
  static const JsonTable<R> table = JsonTable<R>::Strict({
      UserNoteIdsFields<R>(),
      jf::Text<&R::content>(u"content"),
      jf::Int<&R::local_at>(u"local_at"),
      jf::Text<&R::original_content>(u"original_content"),
      jf::Int<&R::original_content_save_at>(u"original_content_save_at"),
      jf::Text<&R::user_id>(u"user_id"),
      NoteLookFields<R>(),
      jf::Text<&R::privacy>(u"privacy"),
      NoteTimesFields<R>(),
      jf::Int<&R::delete_at>(u"delete_at"),
      NoteWindowFields<R>(),
      jf::Text<&R::single_show>(u"single_show"),
      jf::Int<&R::local_sort>(u"local_sort"),
      jf::Int<&R::vscroll_pos>(u"vscroll_pos").OrDefault(),
  });
  return table;
}

const JsonTable<UserNormalDatasNewDetails>& UserNormalDatasNewDetails::JsonFields() {
  using D = UserNormalDatasNewDetails;
  static const JsonTable<D> table = JsonTable<D>::Lenient({
      jf::Array<&D::notes>(u"notes", JsonElements::kSkipBad),
  });
  return table;
}

const JsonTable<UserNormalNoteFullModifyDetails>& UserNormalNoteFullModifyDetails::JsonFields() {
  using D = UserNormalNoteFullModifyDetails;
  static const JsonTable<D> table = JsonTable<D>::Lenient({
      jf::Object<&D::note>(u"note"),
  });
  return table;
}

const JsonTable<UserNormalNoteModifyContentDetails::Info>&
UserNormalNoteModifyContentDetails::Info::JsonFields() {
  static const JsonTable<Info> table = JsonTable<Info>::Lenient({
      jf::Text<&Info::content>(u"content"),
      jf::Int<&Info::local_at>(u"local_at"),
  });
  return table;
}

const JsonTable<UserNormalNoteModifyContentDetails>&
UserNormalNoteModifyContentDetails::JsonFields() {
  using D = UserNormalNoteModifyContentDetails;
  return ModifyPayloadTable<D, &D::local_note_id>(u"local_note_id");
}

const JsonTable<UserNormalNoteNewDetails>& UserNormalNoteNewDetails::JsonFields() {
  using D = UserNormalNoteNewDetails;
  static const JsonTable<D> table = JsonTable<D>::Lenient({
      jf::Text<&D::local_note_id>(u"local_note_id"),
      jf::Text<&D::content>(u"content"),
      jf::Int<&D::local_at>(u"local_at"),
      NoteLookFields<D>(),
      jf::Text<&D::privacy>(u"privacy"),
      NoteTimesFields<D>(),
      NoteWindowFields<D>(),
      jf::Text<&D::single_show>(u"single_show"),
      jf::Int<&D::local_sort>(u"local_sort"),
      jf::Int<&D::vscroll_pos>(u"vscroll_pos").OrDefault(),
      jf::Bool<&D::has_folder>(u"has_folder"),
      jf::Object<&D::folder>(u"folder").When<&D::has_folder>(),
  });
  return table;
}

}  // namespace zettrapad
