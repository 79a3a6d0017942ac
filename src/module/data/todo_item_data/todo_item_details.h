// What a to-do item's row shows under its text (repeat and date, reminder
// time, assignees' progress, creator, times, and in the virtual lists the
// item's note), as the account's display settings choose; and everything the
// item detail view shows (repeat, reminder, assignees with their progress,
// doer, creator, times, place). UI thread.
#pragma once

#include <string>

#include "src/core/view_records.h"
#include "src/module/data/team_data/team_data.h"
#include "src/module/data/todo_item_data/assignment_extra_data.h"
#include "src/module/data/todo_item_data/todo_item_texts.h"
#include "src/tool/time/date_ids.h"

namespace zettrapad {

struct TodoItemUndoneDescription {
  bool show_repeat = false;
  std::u16string repeat_label;
  bool notify_off = false;
  bool notify_on = false;
  bool has_date = false;
  std::u16string date_text;
  std::u16string date_color;  // a theme colour key
  bool show_notify_time = false;
  std::u16string notify_time;  // "HH:MM"
  bool show_progress = false;
  int finished_count = 0;
  std::u16string progress_color;
  int assignee_count = 0;
  bool assigned_to_me = false;
  bool show_creator = false;
  std::u16string creator_name;
  bool show_create_time = false;
  std::u16string create_time;
};

struct TodoItemDoneDescription {
  bool show_create_time = false;
  std::u16string create_time;
  bool show_done_time = false;
  bool is_done = false;  // done; else abandoned
  std::u16string done_time;
  bool show_doer = false;
  std::u16string doer_name;
};

struct TodoItemRowDescription {
  bool is_undone = false;
  TodoItemUndoneDescription undone;
  TodoItemDoneDescription done;
  bool show_note_name = false;
  std::u16string note_name;
  bool note_is_team = false;
  bool note_is_personal = false;
  bool note_is_private = false;
};

void BuildUndoneTodoItemDescription(const TodoItemData::ItemCommonExData& item,
                                    TodoItemUndoneDescription* out,
                                    const DateIdInfo& today = GetTodayDate());
void BuildDoneTodoItemDescription(const TodoItemData::ItemCommonExData& item,
                                  TodoItemDoneDescription* out);
// |list| is what the row is shown in: the virtual lists but the inbox also
// name the item's note.
void BuildTodoItemRowDescription(const TodoItemData::ItemCommonExData& item,
                                 const NoteIdInfoExType& list, TodoItemRowDescription* out,
                                 const DateIdInfo& today = GetTodayDate());

struct TodoItemDetailInfo {
  bool has_repeat = false;
  TodoRepeatDescription repeat;
  bool has_notify = false;
  TodoNotifyDescription notify;
  bool has_assignment = false;
  AssignmentProgress assignment;  // members: every team member and assignee
  bool is_finished = false;
  bool has_doer = false;
  TodoItemMemberInfo doer;
  std::u16string done_time;
  bool has_creator = false;
  TodoItemMemberInfo creator;
  std::u16string create_time;
  std::u16string location;  // the note or list the item lives in
};

// With |use_list_team| the team and the place are those of |list|, else the
// item's own. |date| is the occurrence whose progress is shown. False, |out|
// untouched, when a read fails.
bool BuildTodoItemDetailInfo(bool use_list_team, const NoteIdInfoExType& list,
                             const TodoItemData::ItemCommonExData& item, const DateIdInfo& date,
                             TodoItemDetailInfo* out);
bool BuildTodoItemDetailInfoOfItem(const TodoItemData::ItemCommonExData& item,
                                   const DateIdInfo& date, TodoItemDetailInfo* out);
// Empty for a personal item or list.
std::u16string GetTodoItemTeamId(bool use_list_team, const NoteIdInfoExType& list,
                                 const TodoItemData::ItemCommonExData& item);

// Who a team to-do item may be assigned to: every member of its team, those
// it is assigned to selected, the signed-in user first; with the user's role
// in the team, which the member names depend on.
struct AssignUsersData {
  std::vector<TeamData::MemberSelection> members;
  std::u16string my_team_role;
};
// False for a personal, done or abandoned item, and when the item, its team's
// members or the team cannot be read.
bool LoadAssignableUsers(const ItemIdInfoType& item, AssignUsersData* out);
// The members of |team_id| with |assignee_ids| (comma-separated) selected,
// the current user first. False when the team or its members cannot be read.
bool BuildAssignUsersData(const std::u16string& team_id, const std::u16string& assignee_ids,
                          AssignUsersData* out);

}  // namespace zettrapad
