// What the code shared by several note or item tables needs to know of each
// kind: its tables, its kind key, the operation names of its changes and the
// names its log lines begin with. Static data, read by any thread.
#pragma once

#include <string>
#include <string_view>

#include "src/core/app_constants.h"

namespace zettrapad {

class DataDB;

using ConstantText = std::u16string AppConstants::*;

// One kind of personal note.
struct UserNoteKind {
  const char* table;          // "user_normal_notes"
  const char* item_table;     // nullptr for normal notes, which hold no items
  ConstantText note_type;     // the kind key, "normal_note" ...
  const char16_t* name;       // log prefix of the note table, "个人普通便签"
  const char16_t* item_name;  // log prefix of the item rows, "个人待办事项"
  // Operation names of the changes.
  ConstantText opr_modify_theme;
  ConstantText opr_modify_privacy;
  ConstantText opr_modify_title;
  ConstantText opr_modify_visibility;
  ConstantText opr_modify_top;
  ConstantText opr_move_to_user;
  ConstantText opr_delete;
  ConstantText opr_new;
  ConstantText opr_datas_new;
  // The row helpers of the kind (DataDB members; no lock).
  bool (DataDB::*set_delete_at)(const std::u16string& local_note_id, int64_t delete_at);
  bool (DataDB::*shift_local_sorts)(int64_t position, bool increase);
  bool (DataDB::*set_local_sort)(const std::u16string& local_note_id, int64_t local_sort);
  bool (DataDB::*delete_note)(const std::u16string& local_note_id);
  // Items of a note; null for normal notes.
  bool (DataDB::*set_items_delete_at_of_note)(const std::u16string& local_note_id,
                                              int64_t delete_at);
  bool (DataDB::*delete_items_of_note)(const std::u16string& local_note_id);
};

extern const UserNoteKind kUserNormalNoteKind;
extern const UserNoteKind kUserTodoNoteKind;
extern const UserNoteKind kUserRemindNoteKind;
extern const UserNoteKind kUserTimeAxisNoteKind;
// The four, in the order the manual-order shift runs them.
inline constexpr const UserNoteKind* kUserNoteKinds[] = {
    &kUserNormalNoteKind, &kUserTodoNoteKind, &kUserRemindNoteKind, &kUserTimeAxisNoteKind};

// One kind of item table (personal or team).
struct ItemKind {
  const char* table;           // "user_todo_items"
  const char16_t* name;        // log prefix of item changes, "个人待办事项"
  const char16_t* block_name;  // log prefix of whole rows, "个人待办数据块"
};

extern const ItemKind kUserTodoItemKind;
extern const ItemKind kUserRemindItemKind;
extern const ItemKind kUserTimeAxisItemKind;
extern const ItemKind kTeamTodoItemKind;
extern const ItemKind kTeamRemindItemKind;
extern const ItemKind kTeamTimeAxisItemKind;

// One kind of team note.
struct TeamNoteKind {
  const char* table;     // "team_normal_notes"
  const char16_t* name;  // "团队普通便签"
};

extern const TeamNoteKind kTeamNormalNoteKind;
extern const TeamNoteKind kTeamTodoNoteKind;
extern const TeamNoteKind kTeamRemindNoteKind;
extern const TeamNoteKind kTeamTimeAxisNoteKind;

// The endings of the table log lines; {0} is the result code, {1} the id.
inline constexpr std::u16string_view kInsertFailedTail =
    u"：插入数据出现错误，错误码为{0}，ID为{1}";
inline constexpr std::u16string_view kUpdateFailedTail =
    u"：更新数据出现错误，错误码为{0}，ID为{1}";
inline constexpr std::u16string_view kUpdateFailedNoIdTail = u"：更新数据出现错误，错误码为{0}";
inline constexpr std::u16string_view kEntryUpdateFailedTail =
    u"：更新数据出现错误，错误码为{0}，条目ID为{1}";
inline constexpr std::u16string_view kNoteUpdateFailedTail =
    u"：更新数据出现错误，错误码为{0}，便签ID为{1}";
inline constexpr std::u16string_view kDeleteFailedTail =
    u"：删除数据出现错误，错误码为{0}，ID为{1}";
inline constexpr std::u16string_view kReadFailedTail = u"：获取数据失败，错误码为{0}，ID为{1}";
inline constexpr std::u16string_view kListReadFailedTail = u"：获取数据失败，错误码为{0}";

// The name of the personal folders' table in its messages.
inline constexpr char16_t kUserFolder[] = u"个人文件夹";

// |name| followed by |tail|.
inline std::u16string TableMessage(std::u16string_view name, std::u16string_view tail) {
  std::u16string message(name);
  message += tail;
  return message;
}

}  // namespace zettrapad
