/*
 * Reads a recycled note's JSON into a header and, for the list kinds, its items. Both readers put
 * the defaults into a fresh header, let the field table overwrite them with what the text holds,
 * and only then move the result into the members, so a second call on the same object keeps
 * nothing from the first.
 */
#include "src/module/db/upgrade_data/recycle/recycle_note_define.h"

#include "src/core/app_constants.h"
#include "src/module/db/upgrade_data/legacy_payload.h"
#include "src/utils/json_accessors.h"

namespace zettrapad {

LegacyRecycledNoteHeader::LegacyRecycledNoteHeader() : single_show(gAppConstants->setting_off) {}

const JsonTable<LegacyRecycledNoteHeader>& LegacyRecycledNoteHeader::JsonFields() {
  using D = LegacyRecycledNoteHeader;
  static const JsonTable<D> table = JsonTable<D>::Lenient({
      jf::BaseFields<D, LegacyBackupNoteHeader>(),
      jf::Text<&D::single_show>(u"single_show"),
      jf::Int<&D::local_at>(u"local_at"),
  });
  return table;
}

void LegacyRecycledNormalNote::FromJson(const std::u16string& text, int64_t now_micros) {
  JsonDocument document;
  ParseLegacyPayload(text, document);
  LegacyRecycledNoteHeader read;
  read.theme = gAppConstants->default_theme_normal_note;
  read.local_at = now_micros;
  ReadJsonFields(document, read);
  header = std::move(read);
}

template <class Item>
void LegacyRecycledListNote<Item>::FromJson(const std::u16string& text,
                                            const std::u16string& theme) {
  JsonDocument document;
  ParseLegacyPayload(text, document);
  std::vector<Item> list = ReadLegacyNoteItems<Item>(document);
  LegacyRecycledNoteHeader read;
  read.theme = theme;
  ReadJsonFields(document, read);
  // A list note's text lives in its items, so both fields are reset even when the JSON has them.
  read.content.clear();
  read.local_at = 0;
  header = std::move(read);
  items = std::move(list);
}

// FromJson is defined in this file only, so a new item type needs its own line here.
template struct LegacyRecycledListNote<LegacyBackupTodoItem>;
template struct LegacyRecycledListNote<LegacyBackupTodoItemEx>;
template struct LegacyRecycledListNote<LegacyBackupRemindItem>;
template struct LegacyRecycledListNote<LegacyBackupTimeAxisItem>;

}  // namespace zettrapad
