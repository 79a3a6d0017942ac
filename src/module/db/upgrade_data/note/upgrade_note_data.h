// The older version's personal and private notes become rows of the four
// user note tables, each in the folder the folder conversion found for it.
// Notes of other modes (team notes) and the reserved to-do container are
// dropped; their items and backups follow them.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "kit/db/sqlite_db.h"
#include "src/module/db/records/user_normal_note_define.h"
#include "src/module/db/records/user_remind_note_define.h"
#include "src/module/db/records/user_timeaxis_note_define.h"
#include "src/module/db/upgrade_data/folder/upgrade_folder_data.h"
#include "src/module/db/upgrade_data/note/container_define.h"

namespace zettrapad {

struct LegacyNoteUpgradeSet {
  std::vector<UserNormalNoteRecord> new_normal_notes;
  std::vector<UserTodoNoteRecord> new_todo_notes;
  std::vector<UserRemindNoteRecord> new_remind_notes;
  std::vector<UserTimeAxisNoteRecord> new_timeaxis_notes;
  std::map<std::u16string, LegacyNormalContainerRecord> old_normal_containers;
  std::map<std::u16string, LegacyTodoContainerRecord> old_todo_containers;
  std::map<std::u16string, LegacyRemindContainerRecord> old_remind_containers;
  std::map<std::u16string, LegacyTimeAxisContainerRecord> old_timeaxis_containers;
};

// False when a table cannot be read to its end.
bool UpgradeLegacyNotes(ndb::SQLiteDB& db, const LegacyFolderUpgradeSet& folders,
                        LegacyNoteUpgradeSet* notes, LegacyRowsRead* read);

UserNormalNoteRecord ConvertLegacyNormalContainer(const LegacyNormalContainerRecord& old,
                                                  const LegacyNoteFolderPlacement& folder);
UserTodoNoteRecord ConvertLegacyTodoOrRemindContainer(const LegacyContainerHeader& old,
                                                      const LegacyNoteFolderPlacement& folder);
UserTimeAxisNoteRecord ConvertLegacyTimeAxisContainer(const LegacyTimeAxisContainerRecord& old,
                                                      const LegacyNoteFolderPlacement& folder);

bool ClearLegacyNoteTables(ndb::SQLiteDB& db, const LegacyRowsRead& read);

}  // namespace zettrapad
