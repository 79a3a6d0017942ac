#include "src/module/db/table_kinds.h"

#include "src/module/db/data_db.h"

namespace zettrapad {

using C = AppConstants;

const UserNoteKind kUserNormalNoteKind = {
    "user_normal_notes",
    nullptr,
    &C::note_type_normal,
    u"个人普通便签",
    nullptr,
    &C::opr_user_normal_note_modify_theme,
    &C::opr_user_normal_note_modify_privacy,
    &C::opr_user_normal_note_modify_title,
    &C::opr_user_normal_note_modify_visibility,
    &C::opr_user_normal_note_modify_top,
    &C::opr_user_normal_note_move_to_user,
    &C::opr_user_normal_note_delete,
    &C::opr_user_normal_note_new,
    &C::opr_user_normal_datas_new,
    &DataDB::SetUserNormalNoteDeleteAt,
    &DataDB::ShiftUserNormalNoteLocalSorts,
    &DataDB::SetUserNormalNoteLocalSort,
    &DataDB::DeleteUserNormalNote,
    nullptr,
    nullptr,
};

const UserNoteKind kUserTodoNoteKind = {
    "user_todo_notes",
    "user_todo_items",
    &C::note_type_todo,
    u"个人待办便签",
    u"个人待办事项",
    &C::opr_user_todo_note_modify_theme,
    &C::opr_user_todo_note_modify_privacy,
    &C::opr_user_todo_note_modify_title,
    &C::opr_user_todo_note_modify_visibility,
    &C::opr_user_todo_note_modify_top,
    &C::opr_user_todo_note_move_to_user,
    &C::opr_user_todo_note_delete,
    &C::opr_user_todo_note_new,
    &C::opr_user_todo_datas_new,
    &DataDB::SetUserTodoNoteDeleteAt,
    &DataDB::ShiftUserTodoNoteLocalSorts,
    &DataDB::SetUserTodoNoteLocalSort,
    &DataDB::DeleteUserTodoNote,
    &DataDB::SetUserTodoItemsDeleteAtOfNote,
    &DataDB::DeleteUserTodoItemsOfNote,
};

const UserNoteKind kUserRemindNoteKind = {
    "user_remind_notes",
    "user_remind_items",
    &C::note_type_remind,
    u"个人提醒便签",
    u"个人提醒事项",
    &C::opr_user_remind_note_modify_theme,
    &C::opr_user_remind_note_modify_privacy,
    &C::opr_user_remind_note_modify_title,
    &C::opr_user_remind_note_modify_visibility,
    &C::opr_user_remind_note_modify_top,
    &C::opr_user_remind_note_move_to_user,
    &C::opr_user_remind_note_delete,
    &C::opr_user_remind_note_new,
    &C::opr_user_remind_datas_new,
    &DataDB::SetUserRemindNoteDeleteAt,
    &DataDB::ShiftUserRemindNoteLocalSorts,
    &DataDB::SetUserRemindNoteLocalSort,
    &DataDB::DeleteUserRemindNote,
    &DataDB::SetUserRemindItemsDeleteAtOfNote,
    &DataDB::DeleteUserRemindItemsOfNote,
};

const UserNoteKind kUserTimeAxisNoteKind = {
    "user_timeaxis_notes",
    "user_timeaxis_items",
    &C::note_type_timeaxis,
    u"个人时间轴便签",
    u"个人时间轴事项",
    &C::opr_user_timeaxis_note_modify_theme,
    &C::opr_user_timeaxis_note_modify_privacy,
    &C::opr_user_timeaxis_note_modify_title,
    &C::opr_user_timeaxis_note_modify_visibility,
    &C::opr_user_timeaxis_note_modify_top,
    &C::opr_user_timeaxis_note_move_to_user,
    &C::opr_user_timeaxis_note_delete,
    &C::opr_user_timeaxis_note_new,
    &C::opr_user_timeaxis_datas_new,
    &DataDB::SetUserTimeAxisNoteDeleteAt,
    &DataDB::ShiftUserTimeAxisNoteLocalSorts,
    &DataDB::SetUserTimeAxisNoteLocalSort,
    &DataDB::DeleteUserTimeAxisNote,
    &DataDB::SetUserTimeAxisItemsDeleteAtOfNote,
    &DataDB::DeleteUserTimeAxisItemsOfNote,
};

const ItemKind kUserTodoItemKind = {"user_todo_items", u"个人待办事项", u"个人待办数据块"};
const ItemKind kUserRemindItemKind = {"user_remind_items", u"个人提醒事项", u"个人提醒数据块"};
const ItemKind kUserTimeAxisItemKind = {"user_timeaxis_items", u"个人时间轴事项",
                                        u"个人时间轴数据块"};
const ItemKind kTeamTodoItemKind = {"team_todo_items", u"团队待办事项", u"团队待办数据块"};
const ItemKind kTeamRemindItemKind = {"team_remind_items", u"团队提醒事项", u"团队提醒数据块"};
const ItemKind kTeamTimeAxisItemKind = {"team_timeaxis_items", u"团队时间轴事项",
                                        u"团队时间轴数据块"};

const TeamNoteKind kTeamNormalNoteKind = {"team_normal_notes", u"团队普通便签"};
const TeamNoteKind kTeamTodoNoteKind = {"team_todo_notes", u"团队待办便签"};
const TeamNoteKind kTeamRemindNoteKind = {"team_remind_notes", u"团队提醒便签"};
const TeamNoteKind kTeamTimeAxisNoteKind = {"team_timeaxis_notes", u"团队时间轴便签"};

}  // namespace zettrapad
