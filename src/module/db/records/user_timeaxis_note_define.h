// Time-axis records and the change payloads of time-axis notes and items, with
// the priority payload that to-do items share. Item times count microseconds
// except next_remind_at and complete_at, which count seconds. Plain values;
// records read strictly, payloads leniently with a completeness report
// (json_fields.h).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "src/core/item_fields.h"
#include "src/module/db/records/json_fields.h"
#include "src/module/db/records/kind_payloads.h"
#include "src/module/db/records/note_fields.h"
#include "src/module/db/records/user_folder_define.h"
#include "src/module/db/records/user_item_ids.h"

namespace zettrapad {

// One row of user_timeaxis_notes. reversed "on" lists the items latest first.
struct UserTimeAxisNoteRecord : UserNoteIdsData, NoteLookData, NoteTimesData, NoteWindowData {
  std::u16string user_id;
  std::u16string privacy;
  int64_t delete_at = 0;
  std::u16string reversed;
  std::u16string single_show;
  int64_t local_sort = 0;

  ZP_JSON_RECORD(UserTimeAxisNoteRecord);
};

// One row of team_timeaxis_notes; no JSON form.
struct TeamTimeAxisNoteRecord : NoteLookData, NoteTimesData, NoteWindowData {
  std::u16string remote_note_id;
  std::u16string remote_folder_id;
  std::u16string team_id;
  int64_t delete_at = 0;
  std::u16string reversed;
  std::u16string single_show;
  int64_t local_sort = 0;

  bool operator==(const TeamTimeAxisNoteRecord&) const = default;
};

// One row of user_timeaxis_items less its text column; body is carried as content.
struct UserTimeAxisItemRecord : UserItemIdsData, TimeAxisItemRemindData, TimeAxisItemTimesData {
  std::u16string content;
  std::u16string priority;

  ZP_JSON_RECORD(UserTimeAxisItemRecord);
};

// One row of team_timeaxis_items less its text column; no JSON form.
struct TeamTimeAxisItemRecord : TimeAxisItemRemindData, TimeAxisItemTimesData {
  std::u16string remote_item_id;
  std::u16string remote_note_id;
  std::u16string team_id;
  std::u16string content;
  std::u16string priority;
  std::u16string remind_user_ids;

  bool operator==(const TeamTimeAxisItemRecord&) const = default;
};

// A time-axis item without the ids of its note (backups and restores). Every
// member is optional when read.
struct UserTimeAxisItemRow : TimeAxisItemRemindData {
  std::u16string local_item_id;
  std::u16string content;
  std::u16string priority;
  int64_t create_at = 0;
  int64_t update_at = 0;
  int64_t next_remind_at = 0;
  int64_t complete_at = 0;
  ZP_JSON_SHAPE(UserTimeAxisItemRow);
};
// Its members after local_item_id (the item snapshots put ids before them).
JsonField<UserTimeAxisItemRow> UserTimeAxisItemRowBody();

// A new time-axis item of the item editor, naming its note.
struct TimeAxisItemInfoRecord : UserTimeAxisItemRow {
  std::u16string local_note_id;
  ZP_JSON_SHAPE(TimeAxisItemInfoRecord);
};

// "user_timeaxis_datas_new".
using UserTimeAxisDatasNewDetails =
    NoteDatasNewDetailsOf<UserTimeAxisNoteRecord, UserTimeAxisItemRecord>;
// "user_timeaxis_note_full_modify".
using UserTimeAxisNoteFullModifyDetails =
    NoteFullModifyDetailsOf<UserTimeAxisNoteRecord, UserTimeAxisItemRecord>;
// "user_timeaxis_note_recover".
using UserTimeAxisNoteRecoverDetails = NoteRecoverDetailsOf<UserTimeAxisItemRow>;
// "user_timeaxis_items_new".
using UserTimeAxisItemsNewDetails = ItemsNewDetailsOf<TimeAxisItemInfoRecord>;
// "user_timeaxis_item_modify".
using UserTimeAxisItemModifyDetails = ItemModifyAllDetailsOf<UserTimeAxisItemRecord>;

// "user_timeaxis_note_new": one new note with its first items; folder is the
// folder it is made in, present only when has_folder.
struct UserTimeAxisNoteNewDetails : NoteLookData, NoteTimesData, NoteWindowData {
  std::u16string local_note_id;
  std::u16string privacy;
  std::u16string reversed;
  std::u16string single_show;
  int64_t local_sort = 0;
  bool has_folder = false;
  UserFolderNewDetails folder;
  std::vector<UserTimeAxisItemRow> items;
  ZP_JSON_PAYLOAD(UserTimeAxisNoteNewDetails);
};

// "user_timeaxis_item_modify_remind": date, time and channels of one item.
struct UserTimeAxisItemModifyRemindDetails {
  struct Info : TimeAxisItemRemindData {
    int64_t next_remind_at = 0;
    int64_t complete_at = 0;
    ZP_JSON_SHAPE(Info);
  };
  std::u16string local_item_id;
  int64_t update_at = 0;
  Info pre_modify_info;
  Info modify_info;
  ZP_JSON_PAYLOAD(UserTimeAxisItemModifyRemindDetails);
};

// "user_timeaxis_item_modify_priority", "user_todo_item_modify_priority": the
// class key ("ui", "nui", "uni", "nuni") before and after.
struct UserItemModifyPriorityDetails {
  struct Info {
    std::u16string priority;
    ZP_JSON_SHAPE(Info);
  };
  std::u16string local_item_id;
  int64_t update_at = 0;
  Info pre_modify_info;
  Info modify_info;
  ZP_JSON_PAYLOAD(UserItemModifyPriorityDetails);
};

extern template struct NoteDatasNewDetailsOf<UserTimeAxisNoteRecord, UserTimeAxisItemRecord>;
extern template struct NoteFullModifyDetailsOf<UserTimeAxisNoteRecord, UserTimeAxisItemRecord>;
extern template struct NoteRecoverDetailsOf<UserTimeAxisItemRow>;
extern template struct ItemsNewDetailsOf<TimeAxisItemInfoRecord>;
extern template struct ItemModifyAllDetailsOf<UserTimeAxisItemRecord>;

}  // namespace zettrapad
