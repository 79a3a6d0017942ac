// The items an older version's recycle bin kept, one or a batch per row, as
// JSON. Their keys and defaults are those of the items of the old backups,
// with the owner and the note named beside them. Every key is optional; text
// that is no JSON object reads as no keys. Plain values; any thread.
#pragma once

#include <string>
#include <vector>

#include "src/module/db/records/json_fields.h"
#include "src/module/db/upgrade_data/backup/backup_note_define.h"

namespace zettrapad {

// The owner and the note of an item kept on its own.
struct LegacyRecycledItemOwner {
  std::u16string owner_id;
  std::u16string local_container_id;
};

// "recycle_todo_item": a reminder in remind_ keys.
struct LegacyRecycledTodoItem : LegacyBackupTodoItem, LegacyRecycledItemOwner {
  void FromJson(const std::u16string& text);
  ZP_JSON_SHAPE(LegacyRecycledTodoItem);
};

// "recycle_todo_item_ex": the reminder in notify_ and constant_ keys.
struct LegacyRecycledTodoItemEx : LegacyBackupTodoItemEx, LegacyRecycledItemOwner {
  void FromJson(const std::u16string& text);
  ZP_JSON_SHAPE(LegacyRecycledTodoItemEx);
};

// "recycle_todo_items_ex": items of one note under "item_infos"; an element
// that is no object is an item of defaults.
struct LegacyRecycledTodoItemsEx : LegacyRecycledItemOwner {
  std::u16string data_version = u"101";
  std::vector<LegacyBackupTodoItemEx> item_infos;
  void FromJson(const std::u16string& text);
};

// "recycle_remind_item".
struct LegacyRecycledRemindItem : LegacyBackupRemindItem, LegacyRecycledItemOwner {
  void FromJson(const std::u16string& text);
  ZP_JSON_SHAPE(LegacyRecycledRemindItem);
};

// "recycle_timeaxis_item".
struct LegacyRecycledTimeAxisItem : LegacyBackupTimeAxisItem, LegacyRecycledItemOwner {
  void FromJson(const std::u16string& text);
  ZP_JSON_SHAPE(LegacyRecycledTimeAxisItem);
};

}  // namespace zettrapad
