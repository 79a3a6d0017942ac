/*
 * Ties the note change payloads to their JSON keys. Reading and writing code asks a struct for its
 * table through JsonFields; a before-and-after payload gets its table from NoteModifyTable, and
 * its two groups are described by the nested Info table, so old and new values share the same
 * keys. The delete and keep-in-deleted payloads have no such groups and list their members
 * directly. The four note kinds use these same tables, so a changed key affects them together.
 */
#include "src/module/db/records/user_note_define.h"

#include "src/module/db/records/modify_payload.h"

namespace zettrapad {
namespace {

// D must have a member named local_note_id, since its address is a template argument; a payload
// keyed by another id does not compile here. The key text is passed separately, so renaming the
// member leaves the JSON unchanged.
template <class D>
const JsonTable<D>& NoteModifyTable() {
  return ModifyPayloadTable<D, &D::local_note_id>(u"local_note_id");
}

}  // namespace

const JsonTable<UserNoteModifyThemeDetails::Info>& UserNoteModifyThemeDetails::Info::JsonFields() {
  // Built on the first call and kept until the program ends, so callers may hold the returned
  // reference. Concurrent first calls wait for the one construction.
  static const JsonTable<Info> table = JsonTable<Info>::Lenient({
      jf::Text<&Info::theme>(u"theme"),
      jf::Text<&Info::custom_theme>(u"custom_theme"),
      jf::Int<&Info::custom_bg_color>(u"custom_bg_color"),
      jf::Text<&Info::custom_style>(u"custom_style"),
  });
  return table;
}

const JsonTable<UserNoteModifyThemeDetails>& UserNoteModifyThemeDetails::JsonFields() {
  return NoteModifyTable<UserNoteModifyThemeDetails>();
}

const JsonTable<UserNoteModifyPrivacyDetails::Info>&
UserNoteModifyPrivacyDetails::Info::JsonFields() {
  static const JsonTable<Info> table = JsonTable<Info>::Lenient({
      jf::Text<&Info::privacy>(u"privacy"),
  });
  return table;
}

const JsonTable<UserNoteModifyPrivacyDetails>& UserNoteModifyPrivacyDetails::JsonFields() {
  return NoteModifyTable<UserNoteModifyPrivacyDetails>();
}

const JsonTable<UserNoteModifyTitleDetails::Info>& UserNoteModifyTitleDetails::Info::JsonFields() {
  static const JsonTable<Info> table = JsonTable<Info>::Lenient({
      jf::Text<&Info::title>(u"title"),
  });
  return table;
}

const JsonTable<UserNoteModifyTitleDetails>& UserNoteModifyTitleDetails::JsonFields() {
  return NoteModifyTable<UserNoteModifyTitleDetails>();
}

const JsonTable<UserNoteModifyVisibilityDetails::Info>&
UserNoteModifyVisibilityDetails::Info::JsonFields() {
  static const JsonTable<Info> table = JsonTable<Info>::Lenient({
      jf::Text<&Info::visibility>(u"visibility"),
  });
  return table;
}

const JsonTable<UserNoteModifyVisibilityDetails>& UserNoteModifyVisibilityDetails::JsonFields() {
  return NoteModifyTable<UserNoteModifyVisibilityDetails>();
}

const JsonTable<UserNoteModifyTopDetails::Info>& UserNoteModifyTopDetails::Info::JsonFields() {
  static const JsonTable<Info> table = JsonTable<Info>::Lenient({
      jf::Int<&Info::top_at>(u"top_at"),
  });
  return table;
}

const JsonTable<UserNoteModifyTopDetails>& UserNoteModifyTopDetails::JsonFields() {
  return NoteModifyTable<UserNoteModifyTopDetails>();
}

const JsonTable<UserNoteMoveDetails::Info>& UserNoteMoveDetails::Info::JsonFields() {
  // The folder and the placement time travel together in both groups, so undoing a move can put
  // back the old fold_at along with the old folder.
  static const JsonTable<Info> table = JsonTable<Info>::Lenient({
      jf::Text<&Info::local_folder_id>(u"local_folder_id"),
      jf::Int<&Info::fold_at>(u"fold_at"),
  });
  return table;
}

const JsonTable<UserNoteMoveDetails>& UserNoteMoveDetails::JsonFields() {
  return NoteModifyTable<UserNoteMoveDetails>();
}

const JsonTable<UserNoteDeleteDetails>& UserNoteDeleteDetails::JsonFields() {
  using D = UserNoteDeleteDetails;
  static const JsonTable<D> table = JsonTable<D>::Lenient({
      jf::Text<&D::local_note_id>(u"local_note_id"),
      jf::Int<&D::delete_at>(u"delete_at"),
  });
  return table;
}

const JsonTable<UserNoteKeepInDeletedDetails>& UserNoteKeepInDeletedDetails::JsonFields() {
  using D = UserNoteKeepInDeletedDetails;
  // The note is named by its remote id here, not by local_note_id as in the payloads above. text
  // is read as one plain string: when field is "item" it holds a row's JSON, which this table does
  // not take apart, so whoever uses it has to parse it separately.
  static const JsonTable<D> table = JsonTable<D>::Lenient({
      jf::Text<&D::note_type>(u"note_type"),
      jf::Text<&D::remote_note_id>(u"remote_note_id"),
      jf::Text<&D::field>(u"field"),
      jf::Text<&D::text>(u"text"),
      jf::Int<&D::local_at>(u"local_at"),
  });
  return table;
}

}  // namespace zettrapad
