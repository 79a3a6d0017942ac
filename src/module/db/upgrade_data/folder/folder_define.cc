/*
 * Turns the JSON texts of the older version's offline folder changes into plain records. Each
 * record type owns a table that pairs JSON keys with its members, and its FromJson hands the text
 * to one shared reader, which parses it and fills a new record through that table. The tables are
 * function-local statics, built on first use and constant afterwards. Data flows one way: nothing
 * here writes JSON or touches the database.
 */
#include "src/module/db/upgrade_data/folder/folder_define.h"

#include "src/module/db/upgrade_data/folder/folder_note_info_define.h"
#include "src/module/db/upgrade_data/legacy_payload.h"

namespace zettrapad {

namespace {

// Reading starts from T{} and not from what |record| held, so a key missing from the text leaves
// the struct's own default and no value of an earlier read survives.
template <class T>
void ReadFolderPayload(const std::u16string& text, T& record) {
  JsonDocument document;
  ParseLegacyPayload(text, document);
  record = ReadLegacyFields(document, T{});
}

// The two keys that open each of the five payload tables below.
template <class T>
JsonField<T> HeadFields() {
  return jf::Splice<T>(
      {jf::Text<&T::data_version>(u"data_version"), jf::Text<&T::owner_id>(u"owner_id")});
}

}  // namespace

// The folder_modify_all payload is an alias of this type, so a key added or renamed here changes
// the reading of both.
const JsonTable<LegacyFolderNewDetails>& LegacyFolderNewDetails::JsonFields() {
  using D = LegacyFolderNewDetails;
  static const JsonTable<D> table = JsonTable<D>::Lenient({
      HeadFields<D>(),
      jf::Text<&D::local_folder_id>(u"local_folder_id"),
      jf::Text<&D::parent_local_folder_id>(u"parent_local_folder_id"),
      jf::Text<&D::name>(u"name"),
      jf::Text<&D::icon>(u"icon"),
      jf::Int<&D::create_at>(u"create_at"),
      jf::Int<&D::delete_at>(u"delete_at"),
  });
  return table;
}
void LegacyFolderNewDetails::FromJson(const std::u16string& text) {
  ReadFolderPayload(text, *this);
}

const JsonTable<LegacyFolderModifyNameDetails>& LegacyFolderModifyNameDetails::JsonFields() {
  using D = LegacyFolderModifyNameDetails;
  static const JsonTable<D> table = JsonTable<D>::Lenient({
      HeadFields<D>(),
      jf::Text<&D::local_folder_id>(u"local_folder_id"),
      jf::Text<&D::pre_name>(u"pre_name"),
      jf::Text<&D::name>(u"name"),
  });
  return table;
}
void LegacyFolderModifyNameDetails::FromJson(const std::u16string& text) {
  ReadFolderPayload(text, *this);
}

const JsonTable<LegacyFolderModifyParentDetails>& LegacyFolderModifyParentDetails::JsonFields() {
  using D = LegacyFolderModifyParentDetails;
  static const JsonTable<D> table = JsonTable<D>::Lenient({
      HeadFields<D>(),
      jf::Text<&D::local_folder_id>(u"local_folder_id"),
      jf::Text<&D::pre_parent_local_folder_id>(u"pre_parent_local_folder_id"),
      jf::Text<&D::parent_local_folder_id>(u"parent_local_folder_id"),
  });
  return table;
}
void LegacyFolderModifyParentDetails::FromJson(const std::u16string& text) {
  ReadFolderPayload(text, *this);
}

const JsonTable<LegacyFolderDeleteDetails>& LegacyFolderDeleteDetails::JsonFields() {
  using D = LegacyFolderDeleteDetails;
  static const JsonTable<D> table = JsonTable<D>::Lenient({
      HeadFields<D>(),
      jf::Text<&D::local_folder_id>(u"local_folder_id"),
      jf::Int<&D::delete_at>(u"delete_at"),
  });
  return table;
}
void LegacyFolderDeleteDetails::FromJson(const std::u16string& text) {
  ReadFolderPayload(text, *this);
}

const JsonTable<LegacyFolderNoteInfoModifyDetails>&
LegacyFolderNoteInfoModifyDetails::JsonFields() {
  using D = LegacyFolderNoteInfoModifyDetails;
  // note_type is taken as text and not checked here against the kinds of note known, so an unknown
  // kind reaches the caller unchanged.
  static const JsonTable<D> table = JsonTable<D>::Lenient({
      HeadFields<D>(),
      jf::Text<&D::note_type>(u"note_type"),
      jf::Text<&D::local_note_id>(u"local_note_id"),
      jf::Text<&D::local_folder_id>(u"local_folder_id"),
  });
  return table;
}
void LegacyFolderNoteInfoModifyDetails::FromJson(const std::u16string& text) {
  ReadFolderPayload(text, *this);
}

}  // namespace zettrapad
