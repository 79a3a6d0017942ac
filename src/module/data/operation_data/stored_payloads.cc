/*
 * Decides whether the payload text of a logged operation row can be read as the type its operation
 * stores. A table pairs operation names with reader functions, and the lookup runs the reader of
 * the first name equal to the row's. That reader parses into a temporary and passes on only
 * success or failure, so the row stays as it was and no parsed data reaches the caller. The names
 * are resolved through gAppConstants at call time, so that object must exist before the first
 * lookup.
 */
#include "src/module/data/operation_data/stored_payloads.h"

#include "kit/base/log.h"
#include "src/core/app_constants.h"
#include "src/module/db/records/personal_define.h"
#include "src/module/db/records/stored_payload.h"
#include "src/module/db/records/user_folder_define.h"
#include "src/module/db/records/user_normal_note_define.h"
#include "src/module/db/records/user_note_define.h"
#include "src/module/db/records/user_remind_note_define.h"
#include "src/module/db/records/user_timeaxis_note_define.h"
#include "src/module/db/records/user_todo_item_define.h"
#include "src/module/db/records/user_todo_note_define.h"
#include "src/module/db/table_kinds.h"

namespace zettrapad {

namespace {

// Wraps the parse for one payload type in a signature that doesn't mention the type. This lets
// readers of unrelated types sit side by side in one table.
template <class T>
bool Reads(const OperationRecord& row) {
  // A new object for each call, so fields read from an earlier row can't show through. It is
  // dropped on return, since only the verdict matters.
  T payload;
  // The operation name goes along with the text because T alone doesn't identify the operation:
  // UserModifyVirtualNoteSettingDetails, for one, serves five of them.
  return ReadStoredPayload(row.operation, row.operation_details, payload);
}

// The table fills this by position in braces, so the order of the two fields matters.
struct PayloadOf {
  // Points to a member of AppConstants rather than holding its text, so the table keeps no copy of
  // the name and needs no AppConstants object while it is being built.
  std::u16string AppConstants::*operation;
  bool (*reads)(const OperationRecord&);
};

// The payload type of each operation; operations of one shape share it. A
// note kind's single-note operations are named by its row of the kind table.
#define ZP_NOTE_OPERATIONS(facts)                                               \
  {(facts).opr_delete, &Reads<UserNoteDeleteDetails>},                          \
      {(facts).opr_modify_title, &Reads<UserNoteModifyTitleDetails>},           \
      {(facts).opr_modify_visibility, &Reads<UserNoteModifyVisibilityDetails>}, \
      {(facts).opr_modify_theme, &Reads<UserNoteModifyThemeDetails>},           \
      {(facts).opr_modify_top, &Reads<UserNoteModifyTopDetails>},               \
      {(facts).opr_modify_privacy, &Reads<UserNoteModifyPrivacyDetails>}, {     \
    (facts).opr_move_to_user, &Reads<UserNoteMoveDetails>                       \
  }

using AC = AppConstants;
// An operation absent from this table is refused by the lookup, so a new operation needs an entry
// here. Pairing a name with the wrong type still compiles, because the readers share one
// signature, and would show only when rows are read. Each ZP_NOTE_OPERATIONS line expands to seven
// entries: for the to-do kind these are delete, title, visibility, theme, top, privacy and move.
const PayloadOf kPayloads[] = {
    {&AC::opr_user_modify_priority_name, &Reads<UserModifyPriorityNameDetails>},
    {&AC::opr_user_modify_today_todo_setting, &Reads<UserModifyVirtualNoteSettingDetails>},
    {&AC::opr_user_modify_coming_todo_setting, &Reads<UserModifyVirtualNoteSettingDetails>},
    {&AC::opr_user_modify_done_todo_setting, &Reads<UserModifyVirtualNoteSettingDetails>},
    {&AC::opr_user_modify_expired_todo_setting, &Reads<UserModifyVirtualNoteSettingDetails>},
    {&AC::opr_user_modify_default_todo_setting, &Reads<UserModifyVirtualNoteSettingDetails>},
    {&AC::opr_user_modify_default_folder_setting, &Reads<UserModifyDefaultFolderSettingDetails>},
    {&AC::opr_user_settings_full_modify, &Reads<UserSettingsFullModifyContent>},
    {&AC::opr_user_folders_ops, &Reads<UserFoldersOpsDetails>},
    {&AC::opr_user_folder_new, &Reads<UserFolderNewDetails>},
    {&AC::opr_user_folders_recursive_new, &Reads<UserFoldersRecursiveNewDetails>},
    {&AC::opr_user_folder_disband, &Reads<UserFolderDisbandDetails>},
    {&AC::opr_user_folder_delete, &Reads<UserFolderDeleteDetails>},
    {&AC::opr_user_folder_rename, &Reads<UserFolderRenameDetails>},
    {&AC::opr_user_folder_move, &Reads<UserFolderMoveDetails>},
    {&AC::opr_user_normal_datas_new, &Reads<UserNormalDatasNewDetails>},
    {&AC::opr_user_normal_note_new, &Reads<UserNormalNoteNewDetails>},
    ZP_NOTE_OPERATIONS(kUserNormalNoteKind),
    {&AC::opr_user_normal_note_modify_content, &Reads<UserNormalNoteModifyContentDetails>},
    {&AC::opr_user_normal_note_full_modify, &Reads<UserNormalNoteFullModifyDetails>},
    {&AC::opr_user_note_keep_in_deleted, &Reads<UserNoteKeepInDeletedDetails>},
    {&AC::opr_user_todo_datas_new, &Reads<UserTodoDatasNewDetails>},
    {&AC::opr_user_todo_note_new, &Reads<UserTodoNoteNewDetails>},
    ZP_NOTE_OPERATIONS(kUserTodoNoteKind),
    {&AC::opr_user_todo_note_recover, &Reads<UserTodoNoteRecoverDetails>},
    {&AC::opr_user_todo_note_full_modify, &Reads<UserTodoNoteFullModifyDetails>},
    {&AC::opr_user_todo_items_new, &Reads<UserTodoItemsNewDetails>},
    {&AC::opr_user_todo_items_delete, &Reads<UserItemsDeleteDetails>},
    {&AC::opr_user_todo_item_modify_all, &Reads<UserTodoItemModifyAllDetails>},
    {&AC::opr_user_todo_item_modify_content, &Reads<UserTodoItemModifyContentDetails>},
    {&AC::opr_user_todo_item_modify_constant_and_notify,
     &Reads<UserTodoItemModifyConstantAndNotifyDetails>},
    {&AC::opr_user_todo_item_do, &Reads<UserTodoItemDoDetails>},
    {&AC::opr_user_todo_item_modify_undone, &Reads<UserTodoItemModifyUndoneDetails>},
    {&AC::opr_user_todo_items_modify_top, &Reads<UserItemsModifyTopDetails>},
    {&AC::opr_user_todo_items_modify_sort, &Reads<UserTodoItemsModifySortDetails>},
    {&AC::opr_user_todo_items_modify_tsort, &Reads<UserItemsModifyTsortDetails>},
    {&AC::opr_user_todo_item_modify_priority, &Reads<UserItemModifyPriorityDetails>},
    {&AC::opr_user_remind_datas_new, &Reads<UserRemindDatasNewDetails>},
    {&AC::opr_user_remind_note_new, &Reads<UserRemindNoteNewDetails>},
    ZP_NOTE_OPERATIONS(kUserRemindNoteKind),
    {&AC::opr_user_remind_note_recover, &Reads<UserRemindNoteRecoverDetails>},
    {&AC::opr_user_remind_note_full_modify, &Reads<UserRemindNoteFullModifyDetails>},
    {&AC::opr_user_remind_items_new, &Reads<UserRemindItemsNewDetails>},
    {&AC::opr_user_remind_items_delete, &Reads<UserItemsDeleteDetails>},
    {&AC::opr_user_remind_item_modify_all, &Reads<UserRemindItemModifyAllDetails>},
    {&AC::opr_user_remind_item_modify_content_and_remind,
     &Reads<UserRemindItemModifyContentAndRemindDetails>},
    {&AC::opr_user_remind_items_modify_top, &Reads<UserItemsModifyTopDetails>},
    {&AC::opr_user_remind_items_modify_tsort, &Reads<UserItemsModifyTsortDetails>},
    {&AC::opr_user_timeaxis_datas_new, &Reads<UserTimeAxisDatasNewDetails>},
    {&AC::opr_user_timeaxis_note_new, &Reads<UserTimeAxisNoteNewDetails>},
    ZP_NOTE_OPERATIONS(kUserTimeAxisNoteKind),
    {&AC::opr_user_timeaxis_note_recover, &Reads<UserTimeAxisNoteRecoverDetails>},
    {&AC::opr_user_timeaxis_note_full_modify, &Reads<UserTimeAxisNoteFullModifyDetails>},
    {&AC::opr_user_timeaxis_items_new, &Reads<UserTimeAxisItemsNewDetails>},
    {&AC::opr_user_timeaxis_items_delete, &Reads<UserItemsDeleteDetails>},
    {&AC::opr_user_timeaxis_item_modify, &Reads<UserTimeAxisItemModifyDetails>},
    {&AC::opr_user_timeaxis_item_modify_remind, &Reads<UserTimeAxisItemModifyRemindDetails>},
    {&AC::opr_user_timeaxis_item_modify_priority, &Reads<UserItemModifyPriorityDetails>},
};
#undef ZP_NOTE_OPERATIONS

}  // namespace

// False covers both an unknown operation and a payload its reader rejects; only the first is
// logged here. For example, a row named opr_user_remind_items_delete is parsed as
// UserItemsDeleteDetails, and that parse's result is the answer.
bool StoredPayloadReads(const OperationRecord& row) {
  const AppConstants& c = *gAppConstants;
  for (const PayloadOf& payload : kPayloads) {
    // The first match settles the answer: a payload that fails its reader isn't tried against
    // later entries. If two constants held equal text, the earlier entry would win.
    if (row.operation == c.*payload.operation) return payload.reads(row);
  }
  // Reached only after no entry matched. Without a type there is nothing to check the payload
  // against, so the row counts as unreadable; the log carries the operation name but not the
  // payload.
  ZLOG_ERR(u"操作记录的操作名未知：{0}") << row.operation;
  return false;
}

}  // namespace zettrapad
