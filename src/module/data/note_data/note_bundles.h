// Note bundles: one whole note to be made from existing content (a copy, a
// restore, guest data taken into an account), with the folder it goes into
// and, for the list kinds, its items. The personal bundles are the new-note
// payloads the operation log stores; the team bundles go to the team managers.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "src/core/item_fields.h"
#include "src/module/db/records/note_fields.h"
#include "src/module/db/records/note_snapshots.h"
#include "src/module/db/records/user_folder_define.h"
#include "src/module/db/records/user_normal_note_define.h"
#include "src/module/db/records/user_remind_note_define.h"
#include "src/module/db/records/user_timeaxis_note_define.h"
#include "src/module/db/records/user_todo_note_define.h"

namespace zettrapad {

// The folder a bundle goes into: local_folder_id and parent_local_folder_id
// carry the remote ids in a team bundle.
using NoteExtraInfo = UserFolderNewDetails;

using NormalNoteBundle = UserNormalNoteNewDetails;
using RemindNoteBundle = UserRemindNoteNewDetails;
using TimeAxisNoteBundle = UserTimeAxisNoteNewDetails;
using TodoNoteBundle = UserTodoNoteNewDetails;

struct TeamRemindItemRow : RemindItemRemindData {
  std::u16string remote_item_id;  // empty for a new item
  std::u16string content;
  std::u16string remind_user_ids;  // comma-separated ids, "all" or empty
  int64_t top_at = 0;
  int64_t sort = 0;
  int64_t create_at = 0;
  int64_t update_at = 0;
  int64_t delete_at = 0;
  int64_t next_remind_at = 0;  // seconds
};

struct TeamTimeAxisItemRow : TimeAxisItemRemindData {
  std::u16string remote_item_id;
  std::u16string content;
  std::u16string priority;
  std::u16string remind_user_ids;
  int64_t create_at = 0;
  int64_t update_at = 0;
  int64_t delete_at = 0;
  int64_t next_remind_at = 0;  // seconds
  int64_t complete_at = 0;     // seconds
};

struct TeamRemindNoteBundle : TeamNoteBundleBase {
  std::vector<TeamRemindItemRow> items;
};

struct TeamTimeAxisNoteBundle : TeamNoteBundleBase {
  std::u16string reversed;
  std::vector<TeamTimeAxisItemRow> items;
};

// Its items are team rows whose ids stay empty until the service gives them.
struct TeamTodoNoteBundle : TeamNoteBundleBase {
  std::vector<TeamTodoItemRecord> items;
};

// A restored to-do item takes over what it says and how it reminds from the
// kept item, whichever form the recycle bin kept it in; its ids, its times
// and its next reminder are the caller's.
template <class Kept>
void FillTodoItemRowFromKeptItem(const Kept& kept, UserTodoItemRow* out) {
  out->content = kept.content;
  out->priority = kept.priority;
  static_cast<TodoItemDoneData&>(*out) = kept;
  static_cast<TodoItemCreaterData&>(*out) = kept;
  static_cast<TodoItemNotifyData&>(*out) = kept;
  out->top_at = kept.top_at;
  out->sort = kept.sort;
}

// An item of a personal to-do note's snapshot.
inline void FillTodoItemRowFromTodoItemRow(const UserTodoItemRow& item, UserTodoItemRow* out) {
  FillTodoItemRowFromKeptItem(item, out);
}
// An item of a team to-do note's snapshot: its team lists and delete time
// stay behind.
template <class Item>
void FillTodoItemRowFromTeamNoteSnapshotItem(const Item& item, UserTodoItemRow* out) {
  FillTodoItemRowFromKeptItem(item, out);
}
// A personal to-do item kept on its own: its note, id and owner stay behind.
template <class Item>
void FillTodoItemRowFromUserItemSnapshot(const Item& item, UserTodoItemRow* out) {
  FillTodoItemRowFromKeptItem(item, out);
}
// A team to-do item kept on its own: its note, id, team and team lists stay
// behind.
template <class Item>
void FillTodoItemRowFromTeamItemSnapshot(const Item& item, UserTodoItemRow* out) {
  FillTodoItemRowFromKeptItem(item, out);
}

}  // namespace zettrapad
