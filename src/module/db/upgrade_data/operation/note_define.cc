#include "src/module/db/upgrade_data/operation/note_define.h"

#include "src/module/db/upgrade_data/legacy_payload.h"

namespace zettrapad {

const JsonTable<LegacyNoteItemId>& LegacyNoteItemId::JsonFields() {
  using D = LegacyNoteItemId;
  static const JsonTable<D> table =
      JsonTable<D>::Lenient({jf::Text<&D::local_item_id>(u"local_item_id")});
  return table;
}

const JsonTable<LegacyDeletedItemIds>& LegacyDeletedItemIds::JsonFields() {
  using D = LegacyDeletedItemIds;
  static const JsonTable<D> table = JsonTable<D>::Lenient({
      jf::Text<&D::local_item_id>(u"local_item_id"),
      jf::Text<&D::remote_item_id>(u"remote_item_id"),
  });
  return table;
}

const JsonTable<LegacyNoteNewDetails>& LegacyNoteNewDetails::JsonFields() {
  using D = LegacyNoteNewDetails;
  static const JsonTable<D> table = JsonTable<D>::Lenient({
      jf::Array<&D::items>(u"items", JsonElements::kKeepAll),
      jf::Text<&D::data_version>(u"data_version"),
      jf::Text<&D::local_container_id>(u"local_container_id"),
  });
  return table;
}
void LegacyNoteNewDetails::FromJson(const std::u16string& text) {
  JsonDocument document;
  ParseLegacyPayload(text, document);
  *this = ReadLegacyFields(document, LegacyNoteNewDetails{});
}

const JsonTable<LegacyNoteModifyAllDetails>& LegacyNoteModifyAllDetails::JsonFields() {
  using D = LegacyNoteModifyAllDetails;
  static const JsonTable<D> table = JsonTable<D>::Lenient({
      jf::Array<&D::new_items>(u"new_items", JsonElements::kKeepAll),
      jf::Array<&D::modified_items>(u"modified_items", JsonElements::kKeepAll),
      jf::Array<&D::deleted_items>(u"deleted_items", JsonElements::kKeepAll),
      jf::Text<&D::data_version>(u"data_version"),
      jf::Text<&D::local_container_id>(u"local_container_id"),
      jf::Text<&D::remote_container_id>(u"remote_container_id"),
  });
  return table;
}
void LegacyNoteModifyAllDetails::FromJson(const std::u16string& text) {
  JsonDocument document;
  ParseLegacyPayload(text, document);
  *this = ReadLegacyFields(document, LegacyNoteModifyAllDetails{});
}

}  // namespace zettrapad
