// The older version's recycle bin becomes recycles_v1 records whose texts
// are the snapshots the current bin keeps, so that each entry restores. A
// row of a kind, or a note of a mode, it does not know stays in the old
// table with one LV_APP line.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "kit/db/sqlite_db.h"
#include "src/module/db/bookkeeping_records.h"
#include "src/module/db/upgrade_data/backup/upgrade_backup_data.h"
#include "src/module/db/upgrade_data/legacy_table_reader.h"

namespace zettrapad {

struct LegacyRecycleRecord {
  std::u16string data_version;
  std::u16string operation;
  std::u16string object_details;
  std::u16string state;
  std::u16string recycle_id;
  std::u16string operater;
  int64_t removed_at = 0;
  int64_t recovered_at = 0;
};

// Replaces |out| by the converted records, in old row order. False when the
// table cannot be read to its end.
bool UpgradeLegacyRecycles(ndb::SQLiteDB& db, const LegacyClock& now,
                           std::vector<RecycleV1Record>* out, LegacyRowsRead* read);

// Each fills |out| from one old row; false (|out| untouched) for a note
// whose mode is none of personal, private and team. Item rows always convert.
bool ConvertLegacyRecycledNormalNote(const LegacyRecycleRecord& row, const LegacyClock& now,
                                     RecycleV1Record* out);
bool ConvertLegacyRecycledTodoNote(const LegacyRecycleRecord& row, const LegacyClock& now,
                                   RecycleV1Record* out);
bool ConvertLegacyRecycledTodoNoteEx(const LegacyRecycleRecord& row, const LegacyClock& now,
                                     RecycleV1Record* out);
bool ConvertLegacyRecycledRemindNote(const LegacyRecycleRecord& row, const LegacyClock& now,
                                     RecycleV1Record* out);
bool ConvertLegacyRecycledTimeAxisNote(const LegacyRecycleRecord& row, const LegacyClock& now,
                                       RecycleV1Record* out);
bool ConvertLegacyRecycledTodoItem(const LegacyRecycleRecord& row, const LegacyClock& now,
                                   RecycleV1Record* out);
bool ConvertLegacyRecycledTodoItemEx(const LegacyRecycleRecord& row, const LegacyClock& now,
                                     RecycleV1Record* out);
bool ConvertLegacyRecycledTodoItemsEx(const LegacyRecycleRecord& row, const LegacyClock& now,
                                      RecycleV1Record* out);
bool ConvertLegacyRecycledRemindItem(const LegacyRecycleRecord& row, const LegacyClock& now,
                                     RecycleV1Record* out);
bool ConvertLegacyRecycledTimeAxisItem(const LegacyRecycleRecord& row, const LegacyClock& now,
                                       RecycleV1Record* out);

bool ClearLegacyRecycles(ndb::SQLiteDB& db, const LegacyRowsRead& read);

}  // namespace zettrapad
