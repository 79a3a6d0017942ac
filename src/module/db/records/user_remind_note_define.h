// Remind-note records and the change payloads of remind notes and items, with
// the item payloads that to-do and time-axis items share (pin, manual order,
// delete). Plain values; records read strictly, payloads leniently with a
// completeness report (json_fields.h).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "src/core/item_fields.h"
#include "src/module/db/records/json_fields.h"
#include "src/module/db/records/kind_payloads.h"
#include "src/module/db/records/note_fields.h"
#include "src/module/db/records/user_item_ids.h"

namespace zettrapad {

// One row of user_remind_notes, the header of a personal remind note. The to-do
// note header has the same columns and JSON form and is the same type.
struct UserRemindNoteRecord : UserNoteIdsData, NoteLookData, NoteTimesData, NoteWindowData {
  std::u16string user_id;
  std::u16string privacy;
  int64_t delete_at = 0;
  std::u16string single_show;
  int64_t local_sort = 0;

  ZP_JSON_RECORD(UserRemindNoteRecord);
};
using UserTodoNoteRecord = UserRemindNoteRecord;

// One row of team_remind_notes (and of team_todo_notes); no JSON form.
struct TeamRemindNoteRecord : NoteLookData, NoteTimesData, NoteWindowData {
  std::u16string remote_note_id;
  std::u16string remote_folder_id;
  std::u16string team_id;
  int64_t delete_at = 0;
  std::u16string single_show;
  int64_t local_sort = 0;

  bool operator==(const TeamRemindNoteRecord&) const = default;
};
using TeamTodoNoteRecord = TeamRemindNoteRecord;

// One row of user_remind_items less its text column; body is carried as content.
// next_remind_at counts seconds, the other times microseconds.
struct UserRemindItemRecord : UserItemIdsData, RemindItemRemindData, ItemOrderTimesData {
  std::u16string content;

  ZP_JSON_RECORD(UserRemindItemRecord);
};

// One row of team_remind_items less its text column; no JSON form.
struct TeamRemindItemRecord : RemindItemRemindData, ItemOrderTimesData {
  std::u16string remote_item_id;
  std::u16string remote_note_id;
  std::u16string team_id;
  std::u16string content;
  std::u16string remind_user_ids;

  bool operator==(const TeamRemindItemRecord&) const = default;
};

// A remind item without the ids of its note (backups and restores). Every
// member is optional when read.
struct UserRemindItemRow : RemindItemRemindData {
  std::u16string local_item_id;
  std::u16string content;
  int64_t top_at = 0;
  int64_t sort = 0;
  int64_t create_at = 0;
  int64_t update_at = 0;
  int64_t next_remind_at = 0;
  ZP_JSON_SHAPE(UserRemindItemRow);
};
// Its members after local_item_id (the item snapshots put ids before them).
JsonField<UserRemindItemRow> UserRemindItemRowBody();

// A new remind item of the item editor, naming its note.
struct RemindItemInfoRecord : UserRemindItemRow {
  std::u16string local_note_id;
  ZP_JSON_SHAPE(RemindItemInfoRecord);
};

// "user_remind_datas_new".
using UserRemindDatasNewDetails = NoteDatasNewDetailsOf<UserRemindNoteRecord, UserRemindItemRecord>;
// "user_remind_note_full_modify".
using UserRemindNoteFullModifyDetails =
    NoteFullModifyDetailsOf<UserRemindNoteRecord, UserRemindItemRecord>;
// "user_remind_note_new".
using UserRemindNoteNewDetails = NoteNewDetailsOf<UserRemindItemRow>;
// "user_remind_note_recover".
using UserRemindNoteRecoverDetails = NoteRecoverDetailsOf<UserRemindItemRow>;
// "user_remind_items_new".
using UserRemindItemsNewDetails = ItemsNewDetailsOf<RemindItemInfoRecord>;
// "user_remind_item_modify_all".
using UserRemindItemModifyAllDetails = ItemModifyAllDetailsOf<UserRemindItemRecord>;

// "user_remind_item_modify_content_and_remind": content and reminder of one item.
struct UserRemindItemModifyContentAndRemindDetails {
  struct Info : RemindItemRemindData {
    std::u16string content;
    int64_t next_remind_at = 0;
    ZP_JSON_SHAPE(Info);
  };
  std::u16string local_item_id;
  int64_t update_at = 0;
  Info pre_modify_info;
  Info modify_info;
  ZP_JSON_PAYLOAD(UserRemindItemModifyContentAndRemindDetails);
};

struct ItemTopInfo {
  int64_t top_at = 0;  // 0: not pinned
  ZP_JSON_SHAPE(ItemTopInfo);
};

struct ItemTopSortInfo {
  int64_t top_at = 0;
  int64_t sort = 0;
  ZP_JSON_SHAPE(ItemTopSortInfo);
};

// "user_remind_items_modify_top", "user_todo_items_modify_top".
using UserItemsModifyTopDetails = ItemsReorderDetailsOf<ItemTopInfo>;
// "user_remind_items_modify_tsort", "user_todo_items_modify_tsort".
using UserItemsModifyTsortDetails = ItemsReorderDetailsOf<ItemTopSortInfo>;

// "user_remind_items_delete", "user_todo_items_delete", "user_timeaxis_items_delete".
struct UserItemsDeleteDetails {
  int64_t delete_at = 0;
  std::vector<std::u16string> local_item_ids;
  ZP_JSON_PAYLOAD(UserItemsDeleteDetails);
};

extern template struct NoteDatasNewDetailsOf<UserRemindNoteRecord, UserRemindItemRecord>;
extern template struct NoteFullModifyDetailsOf<UserRemindNoteRecord, UserRemindItemRecord>;
extern template struct NoteNewDetailsOf<UserRemindItemRow>;
extern template struct NoteRecoverDetailsOf<UserRemindItemRow>;
extern template struct ItemsNewDetailsOf<RemindItemInfoRecord>;
extern template struct ItemModifyAllDetailsOf<UserRemindItemRecord>;
extern template struct ItemsReorderDetailsOf<ItemTopInfo>;
extern template struct ItemsReorderDetailsOf<ItemTopSortInfo>;

}  // namespace zettrapad
