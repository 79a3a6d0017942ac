// The older version's offline changes not yet uploaded: each pending row of
// its operations table becomes one operation-log entry of the current
// layout, in old id order and with its old sync state, so that the personal
// upload sends it. The note and item an entry carries whole come from the
// converted old rows, not from the payload. Runs inside the open's
// transaction; the working sets are only read.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "kit/db/sqlite_db.h"
#include "src/module/db/bookkeeping_records.h"
#include "src/module/db/records/operation_infos.h"
#include "src/module/db/upgrade_data/backup/upgrade_backup_data.h"
#include "src/module/db/upgrade_data/folder/upgrade_folder_data.h"
#include "src/module/db/upgrade_data/item/upgrade_item_data.h"
#include "src/module/db/upgrade_data/legacy_table_reader.h"
#include "src/module/db/upgrade_data/note/upgrade_note_data.h"

namespace zettrapad {

// One row of the old operations table.
struct LegacyOperationRecord {
  std::u16string data_version = u"101";
  std::u16string operation;
  std::u16string operation_object;
  std::u16string belong_cluster_type;
  std::u16string belong_local_cluster_id;
  std::u16string operation_details;
  std::u16string operation_state;
  std::u16string operation_id;
  std::u16string operater;
  int64_t operation_at = 0;  // seconds
  int64_t id = 0;
  std::u16string why_failed;
};

// What a group makes of one row: no entry when |skip|.
struct LegacyOperationMigrationResult {
  bool skip = false;
  OperationRecord entry;
};

// The run's working sets, read by every group, and the run's clock
// (seconds) for the reminders an entry computes.
struct LegacyOperationSets {
  const LegacyFolderUpgradeSet& folders;
  const LegacyNoteUpgradeSet& notes;
  const LegacyItemUpgradeSet& items;
  LegacyClock now;
};

// A row read and its rowid.
struct LegacyOperationRow {
  int64_t rowid = 0;
  LegacyOperationRecord record;
};

// Replaces |out| by the entries of the pending rows, in old id order. A row
// of an object kind or operation name it does not know stays in the old
// table with one LV_APP line. False when the table cannot be read to its end.
bool UpgradeLegacyOperations(ndb::SQLiteDB& db, const LegacyOperationSets& sets,
                             std::vector<OperationRecord>* out, LegacyRowsRead* read);

// Every row of the old table, in id order; false when a step fails.
bool ReadLegacyOperationRow(ndb::SQLiteDB& db, std::vector<LegacyOperationRow>* rows);

// The entries of |rows|; the rows converted or passed over are named in |read|.
void DispatchLegacyOperations(const std::vector<LegacyOperationRow>& rows,
                              const LegacyOperationSets& sets, std::vector<OperationRecord>* out,
                              LegacyRowsRead* read);

bool ClearLegacyOperations(ndb::SQLiteDB& db, const LegacyRowsRead& read);

// The groups, by object kind. False when the operation name is none of the
// group's; |result| is then untouched.
bool MigrateLegacyFolderOperation(const LegacyOperationRecord& row, const LegacyOperationSets& sets,
                                  LegacyOperationMigrationResult* result);
bool MigrateLegacyNormalNoteOperation(const LegacyOperationRecord& row,
                                      const LegacyOperationSets& sets,
                                      LegacyOperationMigrationResult* result);
bool MigrateLegacyRemindNoteOperation(const LegacyOperationRecord& row,
                                      const LegacyOperationSets& sets,
                                      LegacyOperationMigrationResult* result);
bool MigrateLegacyTimeAxisNoteOperation(const LegacyOperationRecord& row,
                                        const LegacyOperationSets& sets,
                                        LegacyOperationMigrationResult* result);
bool RouteLegacyTodoOperation(const LegacyOperationRecord& row, const LegacyOperationSets& sets,
                              LegacyOperationMigrationResult* result);

// ---- Shared by the groups ----

// The old row's time in microseconds, for the payloads.
inline int64_t LegacyOperationMicros(const LegacyOperationRecord& row) {
  return row.operation_at * 1000000;
}

// |result| made the entry |operation| with |details|, the objects of |infos|
// and the old row's state, ids, time and failure text.
void FillLegacyEntry(const LegacyOperationRecord& row, const std::u16string& operation,
                     const std::u16string& details, const OperationInfoList& infos,
                     LegacyOperationMigrationResult* result);

// A change that names no object (its payload did not parse) is nothing to
// upload: true with |result| skipped and one LV_APP line when |id| is empty.
bool SkipLegacyEmptyId(const LegacyOperationRecord& row, const std::u16string& id,
                       LegacyOperationMigrationResult* result);

// The note changes of one field the four kinds share ("<kind>_container_
// delete", "_modify_theme", "_modify_visibility", "_modify_top_at",
// "_modify_name", and "_modify_display", which makes no entry). |word| is the
// kind in the operation names ("normal", "todo", "remind", "timeaxis"). False
// when the name is none of them.
bool MigrateLegacyNoteFieldChange(const LegacyOperationRecord& row, const std::u16string& word,
                                  const std::u16string& note_type,
                                  LegacyOperationMigrationResult* result);

}  // namespace zettrapad
