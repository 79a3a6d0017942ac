// The older version's items become rows of the three user item tables when
// their note was converted; items of dropped notes go with the old tables.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "kit/db/sqlite_db.h"
#include "src/module/db/legacy_todo_item_record.h"
#include "src/module/db/records/user_remind_note_define.h"
#include "src/module/db/records/user_timeaxis_note_define.h"
#include "src/module/db/records/user_todo_note_define.h"
#include "src/module/db/upgrade_data/item/item_define.h"
#include "src/module/db/upgrade_data/note/upgrade_note_data.h"

namespace zettrapad {

struct LegacyItemUpgradeSet {
  std::vector<UserTodoItemRecord> new_todo_items;
  std::vector<UserRemindItemRecord> new_remind_items;
  std::vector<UserTimeAxisItemRecord> new_timeaxis_items;
  std::map<std::u16string, LegacyTodoItemRecord> old_todo_items;
  std::map<std::u16string, LegacyRemindItemRecord> old_remind_items;
  std::map<std::u16string, LegacyTimeAxisItemRecord> old_timeaxis_items;
};

// False when a table cannot be read to its end.
bool UpgradeLegacyItems(ndb::SQLiteDB& db, const LegacyNoteUpgradeSet& notes,
                        LegacyItemUpgradeSet* items, LegacyRowsRead* read);

UserTodoItemRecord ConvertLegacyTodoItem(const LegacyTodoItemRecord& old);
UserRemindItemRecord ConvertLegacyRemindItem(const LegacyRemindItemRecord& old);
UserTimeAxisItemRecord ConvertLegacyTimeAxisItem(const LegacyTimeAxisItemRecord& old);

bool ClearLegacyItemTables(ndb::SQLiteDB& db, const LegacyRowsRead& read);

}  // namespace zettrapad
