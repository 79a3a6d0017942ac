// What the to-do item setters hand the to-do managers, by the managers' own
// names. The personal payloads are the operation-log payloads of the item
// changes (user_todo_item_define.h); the team ones are plain values the team
// manager sends and, once the service accepted them, writes. Times in
// microseconds except next_remind_at (seconds).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "src/core/todo_item_fields.h"
#include "src/module/data/note_data/item_manager_records.h"
#include "src/module/db/records/user_remind_note_define.h"
#include "src/module/db/records/user_timeaxis_note_define.h"
#include "src/module/db/records/user_todo_item_define.h"
#include "src/module/db/records/user_todo_note_define.h"
#include "src/module/db/team_change_records.h"
#include "src/module/db/team_item_change_records.h"
#include "src/module/db/user_item_change_records.h"

namespace zettrapad {

// What a list's new-item row supplies for one item.
struct NewTodoItemParams {
  std::u16string content;
  int64_t top_at = 0;  // 0: not pinned
  int64_t sort = 0;
  std::u16string local_item_id;  // personal items: the id the window chose
};

// One item typed into a personal note (empty local_note_id: the inbox); the
// manager makes room at top_at and sort and fills the new item's defaults.
struct UserTodoItemCreateParams {
  std::u16string local_note_id;
  std::u16string local_item_id;
  std::u16string content;
  int64_t top_at = 0;
  int64_t sort = 0;
  int64_t create_at = 0;
  int64_t update_at = 0;

  bool operator==(const UserTodoItemCreateParams&) const = default;
};
using NewTodoItemParam = UserTodoItemCreateParams;

// The same for a team note (empty remote_note_id: the team's inbox).
struct TeamTodoItemCreateParams {
  std::u16string team_id;
  std::u16string remote_note_id;
  std::u16string content;
  int64_t top_at = 0;
  int64_t sort = 0;
  int64_t create_at = 0;
  int64_t update_at = 0;

  bool operator==(const TeamTodoItemCreateParams&) const = default;
};
using CreatedItemDataInfoType = TeamTodoItemCreateParams;

// A whole team item from the item editor: remote_note_id and team_id name
// where it goes, remote_item_id is empty.
using TeamTodoItemInfo = TeamTodoItemRecord;
using TeamTodoItemNewContent = TeamTodoItemInfo;

// The reminder-and-repeat block of a team item with its assignment and the
// next reminder it gives.
struct TeamTodoItemConstantAndNotifyInfo : TodoItemNotifyData {
  std::u16string notify_user_ids;
  std::u16string over_user_ids;
  std::u16string assignment_extra_data;
  int64_t next_remind_at = 0;

  bool operator==(const TeamTodoItemConstantAndNotifyInfo&) const = default;
};

// What a reopen changes of a team item.
struct TeamTodoItemUndoneInfo : TodoItemDoneData, TeamTodoItemConstantAndNotifyInfo {
  int64_t top_at = 0;
  int64_t sort = 0;

  bool operator==(const TeamTodoItemUndoneInfo&) const = default;
};

// A team item completed or abandoned: the values before and after as in the
// personal payload, and the done copies the completion leaves.
struct TeamTodoItemDoContent {
  std::u16string team_id;
  std::u16string remote_item_id;
  int64_t update_at = 0;
  UserTodoItemDoDetails::PreInfo pre_modify_info{};
  UserTodoItemDoDetails::Info modify_info{};
  std::vector<TeamTodoItemRecord> done_items{};
};

using TeamTodoItemModifyAllContent = TeamItemValueChange<TeamTodoItemRecord>;
using TeamTodoItemModifyContentOnly = TeamItemValueChange<std::u16string>;
using TeamTodoItemRestoreContent = TeamItemChangeBase;
using TeamTodoItemModifyConstantAndNotifyContent =
    TeamItemValueChange<TeamTodoItemConstantAndNotifyInfo>;
using TeamTodoItemModifyNotifyUsersContent = TeamItemValueChange<std::u16string>;
using TeamTodoItemModifyPriorityContent = TeamItemModifyPriorityParams;
using TeamTodoItemModifyNextRemindAtContent = TeamItemNextRemindAtChange;
using TeamTodoItemsModifyTopContent = TeamItemsModifyTopInfo;
using TeamTodoItemsModifyTSortContent = TeamItemsModifyTsortInfo;
using TeamTodoItemUnDoneContent = TeamItemValueChange<TeamTodoItemUndoneInfo>;
using TeamTodoItemsDeleteContent = TeamItemsDeleteContent;

using UserTodoItemsMoveToTeamContent = UserItemsMoveToTeamContentOf<TeamTodoItemRecord>;
using TeamTodoItemsMoveToTeamContent = TeamItemsMoveToTeamContentOf<TeamTodoItemRecord>;
using TeamTodoItemsMoveToUserContent = TeamItemsMoveToUserContentOf<TodoItemInfo>;

}  // namespace zettrapad
