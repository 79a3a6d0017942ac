// The older version's folders become user_folders rows, and the folder of
// each note, kept apart there, is looked up by the note conversion.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "kit/db/sqlite_db.h"
#include "src/module/db/records/user_folder_define.h"
#include "src/module/db/upgrade_data/folder/folder_define.h"
#include "src/module/db/upgrade_data/legacy_table_reader.h"

namespace zettrapad {

struct LegacyFolderUpgradeSet {
  std::vector<UserFolderRecord> new_folders;
  std::map<std::u16string, LegacyFolderRecord> old_folders;
  std::map<std::u16string, LegacyNoteFolderPlacement> normal_note_folders;
  std::map<std::u16string, LegacyNoteFolderPlacement> todo_note_folders;
  std::map<std::u16string, LegacyNoteFolderPlacement> remind_note_folders;
  std::map<std::u16string, LegacyNoteFolderPlacement> timeaxis_note_folders;
};

// Fills |set| and names the rows read in |read|. A placement of a kind it
// does not know stays in its table, with one LV_APP line. False when a table
// cannot be read to its end.
bool UpgradeLegacyFolders(ndb::SQLiteDB& db, LegacyFolderUpgradeSet* set, LegacyRowsRead* read);

UserFolderRecord ConvertLegacyFolder(const LegacyFolderRecord& old);

// Deletes the rows read; false with an LV_APP line when a delete fails.
bool ClearLegacyFolderTables(ndb::SQLiteDB& db, const LegacyRowsRead& read);

}  // namespace zettrapad
