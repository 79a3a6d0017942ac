// Change payloads of single to-do items. In each, pre_modify_info holds the
// item's values before the change and modify_info those after it, which the
// writer stores. Plain values; lenient reading with a completeness report
// (json_fields.h). Lists read from a text are appended to, not replaced.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "src/core/todo_item_fields.h"
#include "src/module/db/records/json_fields.h"
#include "src/module/db/records/kind_payloads.h"
#include "src/module/db/records/user_todo_note_define.h"

namespace zettrapad {

// "user_todo_item_modify_content".
struct UserTodoItemModifyContentDetails {
  struct Info {
    std::u16string content;
    ZP_JSON_SHAPE(Info);
  };
  std::u16string local_item_id;
  int64_t update_at = 0;
  Info pre_modify_info;
  Info modify_info;
  ZP_JSON_PAYLOAD(UserTodoItemModifyContentDetails);
};

struct ItemSortInfo {
  int64_t sort = 0;
  ZP_JSON_SHAPE(ItemSortInfo);
};

// "user_todo_items_modify_sort": update_at is common to every entry.
using UserTodoItemsModifySortDetails = ItemsReorderDetailsOf<ItemSortInfo>;
using UserTodoItemSortModifyInfo = UserTodoItemsModifySortDetails::Entry;

// The reminder and repeat group of an item.
struct UserTodoItemConstantAndNotifyInfo : TodoItemNotifyData {
  int64_t next_remind_at = 0;
  ZP_JSON_SHAPE(UserTodoItemConstantAndNotifyInfo);
};

// "user_todo_item_modify_constant_and_notify".
struct UserTodoItemModifyConstantAndNotifyDetails {
  std::u16string local_item_id;
  int64_t update_at = 0;
  UserTodoItemConstantAndNotifyInfo pre_modify_info;
  UserTodoItemConstantAndNotifyInfo modify_info;
  ZP_JSON_PAYLOAD(UserTodoItemModifyConstantAndNotifyDetails);
};

// The state an undo of a completion restores: the finished state, the reminder
// and repeat group, and the item's place.
struct UserTodoItemUndoneInfo : TodoItemDoneData, TodoItemNotifyData {
  int64_t next_remind_at = 0;
  int64_t top_at = 0;
  int64_t sort = 0;
  ZP_JSON_SHAPE(UserTodoItemUndoneInfo);
};

// "user_todo_item_modify_undone".
struct UserTodoItemModifyUndoneDetails {
  std::u16string local_item_id;
  int64_t update_at = 0;
  UserTodoItemUndoneInfo pre_modify_info;
  UserTodoItemUndoneInfo modify_info;
  ZP_JSON_PAYLOAD(UserTodoItemModifyUndoneDetails);
};

// "user_todo_item_modify_all".
using UserTodoItemModifyAllDetails = ItemModifyAllDetailsOf<UserTodoItemRecord>;

// "user_todo_item_do": an item completed or abandoned. The flags of the state
// after say which parts the writer applies; every field is written and read
// whatever its flag. done_item_infos are items the completion adds (the next
// occurrence of a repeat). Note the key order: doer_nickname before
// doer_username here, unlike the undo state.
struct UserTodoItemDoDetails {
  struct PreInfo {
    std::u16string done;
    std::u16string closed;
    int64_t done_at = 0;
    std::u16string doer_id;
    std::u16string doer_nickname;
    std::u16string doer_username;
    std::u16string constant_at;
    int64_t create_at = 0;
    int64_t next_remind_at = 0;
    ZP_JSON_SHAPE(PreInfo);
  };
  struct Info {
    bool has_do_info = false;
    std::u16string done;
    std::u16string closed;
    int64_t done_at = 0;
    std::u16string doer_id;
    std::u16string doer_nickname;
    std::u16string doer_username;
    bool has_create_at = false;
    int64_t create_at = 0;
    bool has_constant_at = false;
    std::u16string constant_at;
    int64_t next_remind_at = 0;
    ZP_JSON_SHAPE(Info);
  };
  std::u16string local_item_id;
  int64_t update_at = 0;
  PreInfo pre_modify_info;
  Info modify_info;
  std::vector<UserTodoItemRecord> done_item_infos;
  ZP_JSON_PAYLOAD(UserTodoItemDoDetails);
};

extern template struct ItemsReorderDetailsOf<ItemSortInfo>;
extern template struct ItemModifyAllDetailsOf<UserTodoItemRecord>;

}  // namespace zettrapad
