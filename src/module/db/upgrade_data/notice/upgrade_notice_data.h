// The older version's notices: a reminder's notice of a note that was
// converted becomes an item notice of the current layout; the notices of
// deleted team notes, and reminders of notes left behind, go with the old
// table.
#pragma once

#include <string>
#include <vector>

#include "kit/db/sqlite_db.h"
#include "src/module/db/records/notice_define.h"
#include "src/module/db/upgrade_data/legacy_table_reader.h"
#include "src/module/db/upgrade_data/note/upgrade_note_data.h"

namespace zettrapad {

// Replaces |out| by the notices to store, in old id order. A notice of a
// kind it does not know stays in the old table with one LV_APP line. False
// when the table cannot be read to its end.
bool UpgradeLegacyNotices(ndb::SQLiteDB& db, const LegacyNoteUpgradeSet& notes,
                          std::vector<NoticeV1Record>* out, LegacyRowsRead* read);

// Whether the note conversion carried the note of |note_type| and |local_note_id|.
bool HasUpgradedNote(const LegacyNoteUpgradeSet& notes, const std::u16string& note_type,
                     const std::u16string& local_note_id);

bool ClearLegacyNotices(ndb::SQLiteDB& db, const LegacyRowsRead& read);

}  // namespace zettrapad
