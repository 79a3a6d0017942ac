// The texts the recycle bin keeps of a deleted personal note (the note with
// its folder and items) or of a batch of deleted items (each with the ids of
// its note), and the texts of note backups. A note snapshot is the note's
// new-note bundle plus its owner, so a restore can hand it back as it is.
//
// ToJson writes every key, in table order, compactly; FromJson leaves fields
// whose member is missing or of another type as they were, reads "folder" only
// while has_folder is true and stops before "items" when that folder is no
// object. Plain values; any thread.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "src/module/db/records/json_fields.h"
#include "src/module/db/records/user_normal_note_define.h"
#include "src/module/db/records/user_remind_note_define.h"
#include "src/module/db/records/user_timeaxis_note_define.h"
#include "src/module/db/records/user_todo_note_define.h"

namespace zettrapad {

// "recycle_user_normal_note".
struct UserNormalNoteSnapshot : UserNormalNoteNewDetails {
  using Bundle = UserNormalNoteNewDetails;
  std::u16string user_id;
  ZP_JSON_PAYLOAD(UserNormalNoteSnapshot);
};

// "recycle_user_remind_note", "recycle_user_todo_note".
template <class Row>
struct UserListNoteSnapshotOf : NoteNewDetailsOf<Row> {
  using Bundle = NoteNewDetailsOf<Row>;
  std::u16string user_id;
  ZP_JSON_PAYLOAD(UserListNoteSnapshotOf);
};
using UserRemindNoteSnapshot = UserListNoteSnapshotOf<UserRemindItemRow>;
using UserTodoNoteSnapshot = UserListNoteSnapshotOf<UserTodoItemRow>;

// "recycle_user_timeaxis_note".
struct UserTimeAxisNoteSnapshot : UserTimeAxisNoteNewDetails {
  using Bundle = UserTimeAxisNoteNewDetails;
  std::u16string user_id;
  ZP_JSON_PAYLOAD(UserTimeAxisNoteSnapshot);
};

// An item with the ids of its note and owner: local_note_id, local_item_id,
// user_id, then the row's members.
template <class Row>
struct UserItemEntryOf : Row {
  std::u16string local_note_id;
  std::u16string user_id;
  ZP_JSON_SHAPE(UserItemEntryOf);
};
using UserRemindItemEntry = UserItemEntryOf<UserRemindItemRow>;
using UserTimeAxisItemEntry = UserItemEntryOf<UserTimeAxisItemRow>;
using UserTodoItemEntry = UserItemEntryOf<UserTodoItemRow>;

// {"items": [...]}: a batch of recycled items (entries) or the items of a
// list note's backup (rows).
template <class Element>
struct ItemListTextOf {
  std::vector<Element> items;
  ZP_JSON_PAYLOAD(ItemListTextOf);
};
using UserRemindItemsSnapshot = ItemListTextOf<UserRemindItemEntry>;
using UserTimeAxisItemsSnapshot = ItemListTextOf<UserTimeAxisItemEntry>;
using UserTodoItemsSnapshot = ItemListTextOf<UserTodoItemEntry>;
using RemindItemsBackup = ItemListTextOf<UserRemindItemRow>;
using TimeAxisItemsBackup = ItemListTextOf<UserTimeAxisItemRow>;
using TodoItemsBackup = ItemListTextOf<UserTodoItemRow>;

// The backup of a normal note (personal or team): its body.
struct NormalNoteBackupContent {
  std::u16string content;
  int64_t local_at = 0;
  ZP_JSON_PAYLOAD(NormalNoteBackupContent);
};

extern template struct UserListNoteSnapshotOf<UserRemindItemRow>;
extern template struct UserListNoteSnapshotOf<UserTodoItemRow>;
extern template struct UserItemEntryOf<UserRemindItemRow>;
extern template struct UserItemEntryOf<UserTimeAxisItemRow>;
extern template struct UserItemEntryOf<UserTodoItemRow>;
extern template struct ItemListTextOf<UserRemindItemEntry>;
extern template struct ItemListTextOf<UserTimeAxisItemEntry>;
extern template struct ItemListTextOf<UserTodoItemEntry>;
extern template struct ItemListTextOf<UserRemindItemRow>;
extern template struct ItemListTextOf<UserTimeAxisItemRow>;
extern template struct ItemListTextOf<UserTodoItemRow>;

}  // namespace zettrapad
