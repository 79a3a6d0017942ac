// To-do records and the change payloads of whole to-do notes and item batches.
// Item times count microseconds except next_remind_at (seconds); constant_at is
// the date of the item's current occurrence as text. The note header is
// UserTodoNoteRecord (user_remind_note_define.h). Plain values; records read
// strictly, payloads leniently with a completeness report (json_fields.h).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "src/core/item_fields.h"
#include "src/core/todo_item_fields.h"
#include "src/module/db/records/json_fields.h"
#include "src/module/db/records/kind_payloads.h"
#include "src/module/db/records/user_item_ids.h"
#include "src/module/db/records/user_remind_note_define.h"

namespace zettrapad {

// One row of user_todo_items less its text column; body is carried as content.
struct UserTodoItemRecord : UserItemIdsData,
                            TodoItemDoneData,
                            TodoItemCreaterData,
                            TodoItemNotifyData,
                            ItemOrderTimesData {
  std::u16string content;
  std::u16string original_content;
  int64_t original_content_save_at = 0;
  std::u16string priority;

  ZP_JSON_RECORD(UserTodoItemRecord);
};

// One row of team_todo_items less its text column; no JSON form.
struct TeamTodoItemRecord : TodoItemDoneData,
                            TodoItemCreaterData,
                            TodoItemNotifyData,
                            ItemOrderTimesData {
  std::u16string remote_item_id;
  std::u16string remote_note_id;
  std::u16string team_id;
  std::u16string content;
  std::u16string original_content;
  int64_t original_content_save_at = 0;
  std::u16string priority;
  std::u16string notify_user_ids;
  std::u16string over_user_ids;
  std::u16string assignment_extra_data;

  bool operator==(const TeamTodoItemRecord&) const = default;
};

// A to-do item without the ids of its note (new notes, backups and restores).
// Every member is optional when read.
struct UserTodoItemRow : TodoItemDoneData, TodoItemCreaterData, TodoItemNotifyData {
  std::u16string local_item_id;
  std::u16string content;
  std::u16string priority;
  int64_t top_at = 0;
  int64_t sort = 0;
  int64_t create_at = 0;
  int64_t update_at = 0;
  int64_t next_remind_at = 0;
  ZP_JSON_SHAPE(UserTodoItemRow);
};
// Its members after local_item_id (the item snapshots put ids before them).
JsonField<UserTodoItemRow> UserTodoItemRowBody();

// A new to-do item naming its note.
struct TodoItemInfo : TodoItemDoneData,
                      TodoItemCreaterData,
                      TodoItemNotifyData,
                      ItemOrderTimesData {
  std::u16string local_note_id;
  std::u16string local_item_id;
  std::u16string content;
  std::u16string priority;
  ZP_JSON_SHAPE(TodoItemInfo);
};

// "user_todo_datas_new".
using UserTodoDatasNewDetails = NoteDatasNewDetailsOf<UserTodoNoteRecord, UserTodoItemRecord>;
// "user_todo_note_new".
using UserTodoNoteNewDetails = NoteNewDetailsOf<UserTodoItemRow>;
// "user_todo_items_new".
using UserTodoItemsNewDetails = ItemsNewDetailsOf<TodoItemInfo>;
// "user_todo_note_recover".
using UserTodoNoteRecoverDetails = NoteRecoverDetailsOf<UserTodoItemRow>;

// "user_todo_note_full_modify": the note's header when has_note, with its
// created, changed and removed items. A note object, when present, sets has_note
// and must read completely for reading to go on.
struct UserTodoNoteFullModifyDetails {
  bool has_note = false;
  UserTodoNoteRecord note;
  std::vector<UserTodoItemRecord> created_items;
  std::vector<UserTodoItemRecord> modified_items;
  std::vector<std::u16string> deleted_local_item_ids;
  ZP_JSON_PAYLOAD(UserTodoNoteFullModifyDetails);
};

extern template struct NoteDatasNewDetailsOf<UserTodoNoteRecord, UserTodoItemRecord>;
extern template struct NoteNewDetailsOf<UserTodoItemRow>;
extern template struct ItemsNewDetailsOf<TodoItemInfo>;
extern template struct NoteRecoverDetailsOf<UserTodoItemRow>;

}  // namespace zettrapad
