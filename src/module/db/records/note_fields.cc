/*
 * Ties the members of the four shared note structs to their JSON keys, so that each list exists in
 * one place. Each function splices its fields into one run typed for the plain struct, and the
 * templates in the header turn that run into fields of the inheriting type. The fields keep the
 * order listed here in each table that takes the run.
 */
#include "src/module/db/records/note_fields.h"

namespace zettrapad {

JsonField<UserNoteIdsData> UserNoteIdsRun() {
  using N = UserNoteIdsData;
  return jf::Splice<N>({
      jf::Text<&N::local_note_id>(u"local_note_id"),
      jf::Text<&N::remote_note_id>(u"remote_note_id"),
      jf::Text<&N::local_folder_id>(u"local_folder_id"),
      jf::Text<&N::remote_folder_id>(u"remote_folder_id"),
  });
}

JsonField<NoteLookData> NoteLookRun() {
  using N = NoteLookData;
  // privacy is left out on purpose of this run: the forms that have it add it themselves between
  // visibility and top_at.
  return jf::Splice<N>({
      jf::Text<&N::title>(u"title"),
      jf::Text<&N::theme>(u"theme"),
      jf::Text<&N::custom_theme>(u"custom_theme"),
      jf::Int<&N::custom_bg_color>(u"custom_bg_color"),
      jf::Text<&N::custom_style>(u"custom_style"),
      jf::Text<&N::display>(u"display"),
      jf::Text<&N::visibility>(u"visibility"),
  });
}

JsonField<NoteTimesData> NoteTimesRun() {
  using N = NoteTimesData;
  return jf::Splice<N>({
      jf::Int<&N::top_at>(u"top_at"),
      jf::Int<&N::create_at>(u"create_at"),
      jf::Int<&N::update_at>(u"update_at"),
      jf::Int<&N::fold_at>(u"fold_at"),
  });
}

JsonField<NoteWindowData> NoteWindowRun() {
  using N = NoteWindowData;
  return jf::Splice<N>({
      jf::Int<&N::pos_left>(u"pos_left"),
      jf::Int<&N::pos_top>(u"pos_top"),
      jf::Int<&N::pos_width>(u"pos_width"),
      jf::Int<&N::pos_height>(u"pos_height"),
      jf::Text<&N::edge_hide>(u"edge_hide"),
      jf::Text<&N::fixed>(u"fixed"),
  });
}

}  // namespace zettrapad
