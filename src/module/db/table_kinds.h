// The one table of what the database layer knows of each note kind and owner:
// its tables, its kind key, the names its log lines begin with, the column of
// its items' desktop reminder, the operation names of its logged changes and
// the row helpers the shared code calls. Everything that serves several kinds
// reads it here instead of naming the kind's facts again. Static data, read by
// any thread.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "src/core/app_constants.h"
#include "src/module/db/data_db.h"

namespace zettrapad {

using ConstantText = std::u16string AppConstants::*;

enum class NoteKindId { kNormal, kTodo, kRemind, kTimeAxis };
enum class NoteOwner { kUser, kTeam };

inline constexpr size_t kNoteKindCount = 4;
inline constexpr size_t kNoteOwnerCount = 2;

// One kind of note of one owner. A null entry is a fact the kind does not
// have: normal notes hold no items, team changes write no log rows.
struct NoteKindFacts {
  NoteKindId kind;
  NoteOwner owner;
  const char* table = nullptr;           // "user_todo_notes"
  const char* item_table = nullptr;      // "user_todo_items"
  ConstantText note_type = nullptr;      // the kind key
  const char16_t* name = nullptr;        // log prefix of the note rows, "个人待办便签"
  const char16_t* item_name = nullptr;   // log prefix of item changes, "个人待办事项"
  const char16_t* block_name = nullptr;  // log prefix of whole item rows, "个人待办数据块"
  const char16_t* item_read_name = nullptr;  // log prefix of item reads, "个人待办便签数据块"
  const char* popup_column = nullptr;        // the items' desktop reminder switch
  // Operation names of the logged changes (personal notes only).
  ConstantText opr_modify_theme = nullptr;
  ConstantText opr_modify_privacy = nullptr;
  ConstantText opr_modify_title = nullptr;
  ConstantText opr_modify_visibility = nullptr;
  ConstantText opr_modify_top = nullptr;
  ConstantText opr_move_to_user = nullptr;
  ConstantText opr_delete = nullptr;
  ConstantText opr_new = nullptr;
  ConstantText opr_datas_new = nullptr;
  ConstantText opr_items_new = nullptr;
  ConstantText opr_items_delete = nullptr;
  ConstantText opr_recover = nullptr;
  ConstantText opr_full_modify = nullptr;
  ConstantText opr_item_modify = nullptr;
  // The row helpers of the kind (DataDB members; no lock). The note's id is
  // the local one for personal notes, the remote one for team notes.
  bool (DataDB::*set_local_sort)(const std::u16string& note_id, int64_t local_sort) = nullptr;
  // Personal notes.
  bool (DataDB::*set_delete_at)(const std::u16string& local_note_id, int64_t delete_at) = nullptr;
  bool (DataDB::*shift_local_sorts)(int64_t position, bool increase) = nullptr;
  bool (DataDB::*delete_note)(const std::u16string& local_note_id) = nullptr;
  bool (DataDB::*set_items_delete_at_of_note)(const std::u16string& local_note_id,
                                              int64_t delete_at) = nullptr;
  bool (DataDB::*delete_items_of_note)(const std::u16string& local_note_id) = nullptr;
  // Team notes: the shift within one team.
  bool (DataDB::*shift_team_local_sorts)(const std::u16string& team_id, int64_t local_sort,
                                         bool shift_up) = nullptr;
};

namespace note_kind_table {

using C = AppConstants;
using D = DataDB;
using K = NoteKindId;
using O = NoteOwner;

inline constexpr NoteKindFacts kRows[kNoteKindCount][kNoteOwnerCount] = {
    {
        {.kind = K::kNormal,
         .owner = O::kUser,
         .table = "user_normal_notes",
         .note_type = &C::note_type_normal,
         .name = u"个人普通便签",
         .opr_modify_theme = &C::opr_user_normal_note_modify_theme,
         .opr_modify_privacy = &C::opr_user_normal_note_modify_privacy,
         .opr_modify_title = &C::opr_user_normal_note_modify_title,
         .opr_modify_visibility = &C::opr_user_normal_note_modify_visibility,
         .opr_modify_top = &C::opr_user_normal_note_modify_top,
         .opr_move_to_user = &C::opr_user_normal_note_move_to_user,
         .opr_delete = &C::opr_user_normal_note_delete,
         .opr_new = &C::opr_user_normal_note_new,
         .opr_datas_new = &C::opr_user_normal_datas_new,
         .opr_full_modify = &C::opr_user_normal_note_full_modify,
         .set_local_sort = &D::SetUserNormalNoteLocalSort,
         .set_delete_at = &D::SetUserNormalNoteDeleteAt,
         .shift_local_sorts = &D::ShiftUserNormalNoteLocalSorts,
         .delete_note = &D::DeleteUserNormalNote},
        {.kind = K::kNormal,
         .owner = O::kTeam,
         .table = "team_normal_notes",
         .note_type = &C::note_type_normal,
         .name = u"团队普通便签",
         .set_local_sort = &D::SetTeamNormalNoteLocalSort,
         .shift_team_local_sorts = &D::ShiftTeamNormalNoteLocalSorts},
    },
    {
        {.kind = K::kTodo,
         .owner = O::kUser,
         .table = "user_todo_notes",
         .item_table = "user_todo_items",
         .note_type = &C::note_type_todo,
         .name = u"个人待办便签",
         .item_name = u"个人待办事项",
         .block_name = u"个人待办数据块",
         .item_read_name = u"个人待办便签数据块",
         .popup_column = "notify_desktop_popup",
         .opr_modify_theme = &C::opr_user_todo_note_modify_theme,
         .opr_modify_privacy = &C::opr_user_todo_note_modify_privacy,
         .opr_modify_title = &C::opr_user_todo_note_modify_title,
         .opr_modify_visibility = &C::opr_user_todo_note_modify_visibility,
         .opr_modify_top = &C::opr_user_todo_note_modify_top,
         .opr_move_to_user = &C::opr_user_todo_note_move_to_user,
         .opr_delete = &C::opr_user_todo_note_delete,
         .opr_new = &C::opr_user_todo_note_new,
         .opr_datas_new = &C::opr_user_todo_datas_new,
         .opr_items_new = &C::opr_user_todo_items_new,
         .opr_items_delete = &C::opr_user_todo_items_delete,
         .opr_recover = &C::opr_user_todo_note_recover,
         .opr_full_modify = &C::opr_user_todo_note_full_modify,
         .opr_item_modify = &C::opr_user_todo_item_modify_all,
         .set_local_sort = &D::SetUserTodoNoteLocalSort,
         .set_delete_at = &D::SetUserTodoNoteDeleteAt,
         .shift_local_sorts = &D::ShiftUserTodoNoteLocalSorts,
         .delete_note = &D::DeleteUserTodoNote,
         .set_items_delete_at_of_note = &D::SetUserTodoItemsDeleteAtOfNote,
         .delete_items_of_note = &D::DeleteUserTodoItemsOfNote},
        {.kind = K::kTodo,
         .owner = O::kTeam,
         .table = "team_todo_notes",
         .item_table = "team_todo_items",
         .note_type = &C::note_type_todo,
         .name = u"团队待办便签",
         .item_name = u"团队待办事项",
         .block_name = u"团队待办数据块",
         .item_read_name = u"团队待办便签数据块",
         .popup_column = "notify_desktop_popup",
         .set_local_sort = &D::SetTeamTodoNoteLocalSort,
         .shift_team_local_sorts = &D::ShiftTeamTodoNoteLocalSorts},
    },
    {
        {.kind = K::kRemind,
         .owner = O::kUser,
         .table = "user_remind_notes",
         .item_table = "user_remind_items",
         .note_type = &C::note_type_remind,
         .name = u"个人提醒便签",
         .item_name = u"个人提醒事项",
         .block_name = u"个人提醒数据块",
         .item_read_name = u"个人提醒便签数据块",
         .popup_column = "remind_desktop_popup",
         .opr_modify_theme = &C::opr_user_remind_note_modify_theme,
         .opr_modify_privacy = &C::opr_user_remind_note_modify_privacy,
         .opr_modify_title = &C::opr_user_remind_note_modify_title,
         .opr_modify_visibility = &C::opr_user_remind_note_modify_visibility,
         .opr_modify_top = &C::opr_user_remind_note_modify_top,
         .opr_move_to_user = &C::opr_user_remind_note_move_to_user,
         .opr_delete = &C::opr_user_remind_note_delete,
         .opr_new = &C::opr_user_remind_note_new,
         .opr_datas_new = &C::opr_user_remind_datas_new,
         .opr_items_new = &C::opr_user_remind_items_new,
         .opr_items_delete = &C::opr_user_remind_items_delete,
         .opr_recover = &C::opr_user_remind_note_recover,
         .opr_full_modify = &C::opr_user_remind_note_full_modify,
         .opr_item_modify = &C::opr_user_remind_item_modify_all,
         .set_local_sort = &D::SetUserRemindNoteLocalSort,
         .set_delete_at = &D::SetUserRemindNoteDeleteAt,
         .shift_local_sorts = &D::ShiftUserRemindNoteLocalSorts,
         .delete_note = &D::DeleteUserRemindNote,
         .set_items_delete_at_of_note = &D::SetUserRemindItemsDeleteAtOfNote,
         .delete_items_of_note = &D::DeleteUserRemindItemsOfNote},
        {.kind = K::kRemind,
         .owner = O::kTeam,
         .table = "team_remind_notes",
         .item_table = "team_remind_items",
         .note_type = &C::note_type_remind,
         .name = u"团队提醒便签",
         .item_name = u"团队提醒事项",
         .block_name = u"团队提醒数据块",
         .item_read_name = u"团队提醒便签数据块",
         .popup_column = "remind_desktop_popup",
         .set_local_sort = &D::SetTeamRemindNoteLocalSort,
         .shift_team_local_sorts = &D::ShiftTeamRemindNoteLocalSorts},
    },
    {
        {.kind = K::kTimeAxis,
         .owner = O::kUser,
         .table = "user_timeaxis_notes",
         .item_table = "user_timeaxis_items",
         .note_type = &C::note_type_timeaxis,
         .name = u"个人时间轴便签",
         .item_name = u"个人时间轴事项",
         .block_name = u"个人时间轴数据块",
         .item_read_name = u"个人时间轴便签数据块",
         .popup_column = "remind_desktop_popup",
         .opr_modify_theme = &C::opr_user_timeaxis_note_modify_theme,
         .opr_modify_privacy = &C::opr_user_timeaxis_note_modify_privacy,
         .opr_modify_title = &C::opr_user_timeaxis_note_modify_title,
         .opr_modify_visibility = &C::opr_user_timeaxis_note_modify_visibility,
         .opr_modify_top = &C::opr_user_timeaxis_note_modify_top,
         .opr_move_to_user = &C::opr_user_timeaxis_note_move_to_user,
         .opr_delete = &C::opr_user_timeaxis_note_delete,
         .opr_new = &C::opr_user_timeaxis_note_new,
         .opr_datas_new = &C::opr_user_timeaxis_datas_new,
         .opr_items_new = &C::opr_user_timeaxis_items_new,
         .opr_items_delete = &C::opr_user_timeaxis_items_delete,
         .opr_recover = &C::opr_user_timeaxis_note_recover,
         .opr_full_modify = &C::opr_user_timeaxis_note_full_modify,
         .opr_item_modify = &C::opr_user_timeaxis_item_modify,
         .set_local_sort = &D::SetUserTimeAxisNoteLocalSort,
         .set_delete_at = &D::SetUserTimeAxisNoteDeleteAt,
         .shift_local_sorts = &D::ShiftUserTimeAxisNoteLocalSorts,
         .delete_note = &D::DeleteUserTimeAxisNote,
         .set_items_delete_at_of_note = &D::SetUserTimeAxisItemsDeleteAtOfNote,
         .delete_items_of_note = &D::DeleteUserTimeAxisItemsOfNote},
        {.kind = K::kTimeAxis,
         .owner = O::kTeam,
         .table = "team_timeaxis_notes",
         .item_table = "team_timeaxis_items",
         .note_type = &C::note_type_timeaxis,
         .name = u"团队时间轴便签",
         .item_name = u"团队时间轴事项",
         .block_name = u"团队时间轴数据块",
         .item_read_name = u"团队时间轴便签数据块",
         .popup_column = "remind_desktop_popup",
         .set_local_sort = &D::SetTeamTimeAxisNoteLocalSort,
         .shift_team_local_sorts = &D::ShiftTeamTimeAxisNoteLocalSorts},
    },
};

}  // namespace note_kind_table

// Indexed by NoteKindId, then NoteOwner.
inline constexpr const auto& kNoteKindTable = note_kind_table::kRows;

constexpr const NoteKindFacts& NoteKindOf(NoteKindId kind, NoteOwner owner) {
  return kNoteKindTable[static_cast<size_t>(kind)][static_cast<size_t>(owner)];
}

// The kind whose key is |key|; none for a key of no note kind.
inline std::optional<NoteKindId> NoteKindOfKey(const std::u16string& key) {
  for (const auto& owners : kNoteKindTable) {
    if ((*gAppConstants).*owners[0].note_type == key) return owners[0].kind;
  }
  return std::nullopt;
}

// The rows by the names the code has always used for them.
inline constexpr const NoteKindFacts& kUserNormalNoteKind =
    NoteKindOf(NoteKindId::kNormal, NoteOwner::kUser);
inline constexpr const NoteKindFacts& kUserTodoNoteKind =
    NoteKindOf(NoteKindId::kTodo, NoteOwner::kUser);
inline constexpr const NoteKindFacts& kUserRemindNoteKind =
    NoteKindOf(NoteKindId::kRemind, NoteOwner::kUser);
inline constexpr const NoteKindFacts& kUserTimeAxisNoteKind =
    NoteKindOf(NoteKindId::kTimeAxis, NoteOwner::kUser);
inline constexpr const NoteKindFacts& kTeamNormalNoteKind =
    NoteKindOf(NoteKindId::kNormal, NoteOwner::kTeam);
inline constexpr const NoteKindFacts& kTeamTodoNoteKind =
    NoteKindOf(NoteKindId::kTodo, NoteOwner::kTeam);
inline constexpr const NoteKindFacts& kTeamRemindNoteKind =
    NoteKindOf(NoteKindId::kRemind, NoteOwner::kTeam);
inline constexpr const NoteKindFacts& kTeamTimeAxisNoteKind =
    NoteKindOf(NoteKindId::kTimeAxis, NoteOwner::kTeam);
// The four of an owner, in the order the manual-order shift runs them.
inline constexpr const NoteKindFacts* kUserNoteKinds[] = {
    &kUserNormalNoteKind, &kUserTodoNoteKind, &kUserRemindNoteKind, &kUserTimeAxisNoteKind};
inline constexpr const NoteKindFacts* kTeamNoteKinds[] = {
    &kTeamNormalNoteKind, &kTeamTodoNoteKind, &kTeamRemindNoteKind, &kTeamTimeAxisNoteKind};

// Every row sits at its own index, so a lookup by kind and owner finds it.
consteval bool EveryRowAtItsIndex() {
  for (size_t kind = 0; kind < kNoteKindCount; ++kind) {
    for (size_t owner = 0; owner < kNoteOwnerCount; ++owner) {
      const NoteKindFacts& row = kNoteKindTable[kind][owner];
      if (static_cast<size_t>(row.kind) != kind || static_cast<size_t>(row.owner) != owner) {
        return false;
      }
    }
  }
  return true;
}
static_assert(EveryRowAtItsIndex());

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
