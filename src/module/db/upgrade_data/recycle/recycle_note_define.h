// The whole notes an older version's recycle bin kept, as JSON: the header
// of the old backups with the single-window switch (and, for a normal note,
// the time of its last local change), and for the list kinds the items of
// the old backups. Every key is optional; text that is no JSON object reads
// as no keys. Plain values; any thread.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "src/module/db/records/json_fields.h"
#include "src/module/db/upgrade_data/backup/backup_note_define.h"

namespace zettrapad {

struct LegacyRecycledNoteHeader : LegacyBackupNoteHeader {
  LegacyRecycledNoteHeader();
  std::u16string single_show;
  int64_t local_at = 0;  // normal notes only
  ZP_JSON_SHAPE(LegacyRecycledNoteHeader);
};

// "recycle_normal_note". A missing local_at is |now_micros|.
struct LegacyRecycledNormalNote {
  LegacyRecycledNoteHeader header;
  void FromJson(const std::u16string& text, int64_t now_micros);
};

// The list kinds, their items read as the old backups' are.
template <class Item>
struct LegacyRecycledListNote {
  LegacyRecycledNoteHeader header;
  std::vector<Item> items;
  // |theme| is the default theme of the note's kind.
  void FromJson(const std::u16string& text, const std::u16string& theme);
};
using LegacyRecycledTodoNote = LegacyRecycledListNote<LegacyBackupTodoItem>;
using LegacyRecycledTodoNoteEx = LegacyRecycledListNote<LegacyBackupTodoItemEx>;
using LegacyRecycledRemindNote = LegacyRecycledListNote<LegacyBackupRemindItem>;
using LegacyRecycledTimeAxisNote = LegacyRecycledListNote<LegacyBackupTimeAxisItem>;

extern template struct LegacyRecycledListNote<LegacyBackupTodoItem>;
extern template struct LegacyRecycledListNote<LegacyBackupTodoItemEx>;
extern template struct LegacyRecycledListNote<LegacyBackupRemindItem>;
extern template struct LegacyRecycledListNote<LegacyBackupTimeAxisItem>;

}  // namespace zettrapad
