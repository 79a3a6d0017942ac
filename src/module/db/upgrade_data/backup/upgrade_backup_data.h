// The older version's note backups become backups_v1 records whose texts
// are those the backup writers make, so that they restore. Of each note the
// newest backups up to the per-note limit convert; the rest, and backups of
// notes that were not converted, go with the old table.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "kit/db/sqlite_db.h"
#include "src/module/db/bookkeeping_records.h"
#include "src/module/db/records/note_snapshots.h"
#include "src/module/db/upgrade_data/backup/backup_note_define.h"
#include "src/module/db/upgrade_data/note/upgrade_note_data.h"

namespace zettrapad {

struct LegacyBackupRecord {
  std::u16string data_version = u"101";
  std::u16string operation;
  std::u16string belong_local_container_id;
  std::u16string object_details;
  std::u16string backup_id;
  std::u16string operater;
  int64_t backup_at = 0;
};

// Seconds since 1970; the reminder times of converted items count from it.
using LegacyClock = std::function<int64_t()>;

// Replaces |out| by the converted records, newest first. A row whose
// operation is no backup name stays in the old table with one LV_APP line.
// False when the table cannot be read to its end.
bool UpgradeLegacyBackups(ndb::SQLiteDB& db, const LegacyNoteUpgradeSet& notes,
                          const LegacyClock& now, std::vector<BackupV1Record>* out,
                          LegacyRowsRead* read);

BackupV1Record ConvertLegacyNormalBackup(const LegacyBackupRecord& row);
BackupV1Record ConvertLegacyTodoBackup(const LegacyBackupRecord& row, const LegacyClock& now);
BackupV1Record ConvertLegacyTodoExBackup(const LegacyBackupRecord& row, const LegacyClock& now);
BackupV1Record ConvertLegacyRemindBackup(const LegacyBackupRecord& row, const LegacyClock& now);
BackupV1Record ConvertLegacyTimeAxisBackup(const LegacyBackupRecord& row, const LegacyClock& now);

// One old item as the current item holds it, its id aside: an old dated
// reminder of the earlier to-do layout becomes a one-time notification, and
// each next time counts from |now|.
UserTodoItemBackupContent LegacyTodoItemContent(const LegacyBackupTodoItem& old,
                                                const LegacyClock& now);
UserTodoItemBackupContent LegacyTodoExItemContent(const LegacyBackupTodoItemEx& old,
                                                  const LegacyClock& now);
UserRemindItemBackupContent LegacyRemindItemContent(const LegacyBackupRemindItem& old,
                                                    const LegacyClock& now);
UserTimeAxisItemBackupContent LegacyTimeAxisItemContent(const LegacyBackupTimeAxisItem& old,
                                                        const LegacyClock& now);

bool ClearLegacyBackups(ndb::SQLiteDB& db, const LegacyRowsRead& read);

}  // namespace zettrapad
