/*
 * Turns a to-do item record into display data for two places: the short line under a list row and
 * the full detail view. Row builders choose an undone or a done description, check the display
 * settings part by part, and leave a part off when its data cannot be had. The detail builder
 * ignores those settings and gives up with false on a failed read. Both fill a local struct and
 * move it to the output last, so a caller doesn't see a half-built result. The assignable-users
 * functions at the end supply the team member list for choosing assignees.
 */
#include "src/module/data/todo_item_data/todo_item_details.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "kit/base/format.h"
#include "src/config/app_config.h"
#include "src/core/app_constants.h"
#include "src/module/data/note_data/note_data.h"
#include "src/module/data/team_data/team_members.h"
#include "src/module/data/todo_item_data/todo_item_data.h"
#include "src/module/data/todo_note_data/todo_note_data.h"
#include "src/module/data/user_data/account_display.h"
#include "src/runtime/runtime.h"

namespace zettrapad {
namespace {

constexpr char16_t kColorRed[] = u"item_description_text_color_red";
constexpr char16_t kColorGray[] = u"item_description_text_color_gray";
constexpr char16_t kColorBlue[] = u"item_description_text_color_blue";

// Takes a pointer to the config member, so each call site names its own setting. The value is read
// anew on each call, so a changed setting shows the next time a description is built.
bool SettingOn(std::u16string AppConfig::*key) {
  return IsSettingOn(Runtime::GetInstance().app_config().*key);
}

DateTimeIdInfo ToDateTime(const TodoItemDateTime& time) {
  DateTimeIdInfo out;
  out.year = time.date.year;
  out.month = time.date.month;
  out.day = time.date.day;
  out.hour = time.hour;
  out.minute = time.minute;
  out.second = time.second;
  return out;
}

// A member of |team_id| as the item names them (|id|, nickname and account),
// or as the member table holds them while they are in the team.
bool DescribeMember(const std::u16string& team_id, const std::u16string& id,
                    const std::u16string& nickname, const std::u16string& account,
                    TodoItemMemberInfo* out) {
  // The item's own copy of the names is the fallback for someone who has left the team. A stored
  // member replaces it whole, so a current nickname wins over the one saved in the item. Failing
  // to find the member is no error; failing to read the signed-in user's role is, because the
  // display name depends on it.
  TeamCrewData member;
  member.user_id = id;
  member.nickname = nickname;
  member.username = MaskAccountForDisplay(account);
  member.raw_username = account;
  TeamCrewData stored;
  if (GetTeamCrew(team_id, id, &stored)) member = std::move(stored);
  std::u16string role;
  if (!GetMyTeamRole(team_id, &role)) return false;
  *out = TodoItemMemberInfo{id, GetMemberDisplayName(member, role), member.avatar};
  return true;
}

// Every member of the team, then every assignee who is not (any more).
bool FillAssignmentMembers(const std::u16string& team_id, AssignmentProgress* progress) {
  std::u16string role;
  std::vector<TeamCrewData> members;
  if (!GetMyTeamRole(team_id, &role) || !GetTeamCrews(team_id, &members)) return false;
  for (const TeamCrewData& member : members) {
    progress->members[member.user_id] =
        TodoItemMemberInfo{member.user_id, GetMemberDisplayName(member, role), member.avatar};
  }
  // try_emplace leaves the entries of current members alone and adds a placeholder name ("unknown
  // account") for the other assignees. Without it, an id in assignees could lack an entry in
  // members.
  for (const std::u16string& id : progress->assignees) {
    progress->members.try_emplace(id, TodoItemMemberInfo{id, u"未知账号", u""});
  }
  return true;
}

}  // namespace

void BuildUndoneTodoItemDescription(const TodoItemData::ItemCommonExData& item,
                                    TodoItemUndoneDescription* out, const DateIdInfo& today) {
  TodoItemUndoneDescription d;
  const bool repeats = HasTodoItemRepeat(item);
  const bool is_team = item.item.is_team;
  // The notify flags are set only in this block: for an item without a repeat, or with the setting
  // off, both stay false, which differs from notify_off.
  if (SettingOn(&AppConfig::show_undone_todo_item_constant_info) && repeats) {
    bool has_repeat = false;
    GetTodoItemRepeatLabel(item, &has_repeat, &d.repeat_label);
    d.show_repeat = true;
    d.notify_on = IsTodoItemNotifyOn(item);
    d.notify_off = !d.notify_on;
    // True when a team item is assigned to people but not to the signed-in user; the date is then
    // left out while the repeat label stays. A team item with no assignees still shows its date.
    const bool others_only =
        is_team && !item.notify_user_ids.empty() && !IsTodoItemAssignedToMe(item);
    DateIdInfo date;
    if (!others_only && ParseTodoDateText(item.constant_at, &date)) {
      d.has_date = true;
      d.date_text = GetTodoItemDateLabel(item, today);
      // The past is tested first, and blue is what remains. With today 2024-05-10, 05-09 is red,
      // 05-10 to 05-12 are blue, and 05-13 onward is gray.
      d.date_color = IsBeforeToday(date, today)             ? kColorRed
                     : IsAfterDayAfterTomorrow(date, today) ? kColorGray
                                                            : kColorBlue;
    }
  }
  if (SettingOn(&AppConfig::show_undone_todo_item_notify_info) && IsTodoItemNotifyOn(item)) {
    d.show_notify_time = true;
    // Zero-padded, so hour 9 and minute 5 give "09:05". The casts make the arguments match %d
    // whatever integer type the record uses.
    d.notify_time = nbase::FormatWideString(u"%02d:%02d", static_cast<int>(item.notify_hour),
                                            static_cast<int>(item.notify_minute));
  }
  AssignmentProgressSummary summary;
  // The cheap checks stand first, so the progress is worked out only for a team item with
  // assignees. If that fails, the row simply has no progress part.
  if (SettingOn(&AppConfig::show_undone_todo_item_notify_user_info) && is_team &&
      !item.notify_user_ids.empty() &&
      GetAssignmentProgressSummary(&summary, item, GetMyAssignmentDate(item, today))) {
    d.show_progress = true;
    d.finished_count = summary.finished_count;
    d.assignee_count = summary.assignee_count;
    d.assigned_to_me = IsTodoItemAssignedToMe(item);
    // Blue from the first finisher on: 0 of 3 is gray, 1 of 3 is blue.
    d.progress_color = summary.finished_count > 0 ? kColorBlue : kColorGray;
  }
  if (SettingOn(&AppConfig::show_undone_todo_item_creater) && is_team) {
    d.creator_name = GetTodoItemCreatorName(item);
    d.show_creator = !d.creator_name.empty();
  }
  // Tied to the lack of a repeat, so a row shows either the repeat part or the creation time, not
  // both.
  if (SettingOn(&AppConfig::show_no_constant_undone_todo_item_create_time) && !repeats) {
    d.show_create_time = true;
    d.create_time = FormatItemDateTime(ToDateTime(GetTodoItemCreateDateTime(item)), today);
  }
  *out = std::move(d);
}

void BuildDoneTodoItemDescription(const TodoItemData::ItemCommonExData& item,
                                  TodoItemDoneDescription* out) {
  TodoItemDoneDescription d;
  if (SettingOn(&AppConfig::show_done_todo_item_create_time)) {
    d.show_create_time = true;
    d.create_time = FormatItemDate(GetTodoItemCreateDateTime(item).date, false);
  }
  if (SettingOn(&AppConfig::show_done_todo_item_done_time)) {
    d.show_done_time = true;
    // A finished item that is not done was abandoned; its time still goes into done_time.
    d.is_done = IsSettingOn(item.done);
    d.done_time = FormatItemDateTime(ToDateTime(GetTodoItemDoneDateTime(item)));
  }
  // No setting governs the doer: every finished team item gets this part, even with an empty name.
  if (item.item.is_team) {
    d.show_doer = true;
    d.doer_name = GetTodoItemDoerName(item);
  }
  *out = std::move(d);
}

void BuildTodoItemRowDescription(const TodoItemData::ItemCommonExData& item,
                                 const NoteIdInfoExType& list, TodoItemRowDescription* out,
                                 const DateIdInfo& today) {
  TodoItemRowDescription d;
  d.is_undone = !IsTodoItemFinished(item);
  if (d.is_undone) {
    BuildUndoneTodoItemDescription(item, &d.undone, today);
  } else {
    BuildDoneTodoItemDescription(item, &d.done);
  }
  NoteIdInfoExType note;
  // In a list that is not virtual the note is already known, so no name is added. An item whose
  // note cannot be found also goes without one, and the row is still built.
  if (IsVirtualTodoListNote(list) && GetTodoItemNoteIdEx(item.item, &note)) {
    NoteViewInfo view;
    // The inbox has no note row to take a title from, so its name is fixed here and its team flag
    // comes from virtual_note instead of note.
    if (IsTodoInboxNote(note)) {
      d.show_note_name = true;
      d.note_name = u"收集箱";
      d.note_is_team = note.virtual_note.is_team;
      d.note_is_personal = !d.note_is_team;
    } else if (!note.is_virtual && GetTodoNoteViewData(note.note, &view)) {
      d.show_note_name = true;
      d.note_name = view.title;
      d.note_is_team = note.note.is_team;
      // Privacy counts for personal notes only, so exactly one of the three kind flags is set: a
      // team note with privacy on is marked as team.
      d.note_is_private = !d.note_is_team && IsSettingOn(view.privacy);
      d.note_is_personal = !d.note_is_team && !d.note_is_private;
    }
  }
  *out = std::move(d);
}

std::u16string GetTodoItemTeamId(bool use_list_team, const NoteIdInfoExType& list,
                                 const TodoItemData::ItemCommonExData& item) {
  if (use_list_team) return IsTeamNoteIdInfoEx(list) ? GetTeamIdOfNoteIdInfoEx(list) : u"";
  return item.item.is_team ? item.item.team_id : u"";
}

bool BuildTodoItemDetailInfo(bool use_list_team, const NoteIdInfoExType& list,
                             const TodoItemData::ItemCommonExData& item, const DateIdInfo& date,
                             TodoItemDetailInfo* out) {
  TodoItemDetailInfo info;
  if (!BuildTodoRepeatDescription(&info.has_repeat, &info.repeat, item)) return false;
  BuildTodoNotifyDescription(&info.has_notify, &info.notify, item);
  const std::u16string team_id = GetTodoItemTeamId(use_list_team, list, item);
  info.is_finished = IsTodoItemFinished(item);
  // Progress belongs to unfinished items; a finished one gets its doer below instead. An empty
  // team_id, as when the list is personal, drops the assignment, doer and creator together.
  if (!team_id.empty() && !info.is_finished && item.item.is_team && !item.notify_user_ids.empty()) {
    info.has_assignment = true;
    // The order matters: the member step reads the assignees that the progress step fills in.
    if (!BuildAssignmentProgress(&info.assignment, item, date) ||
        !FillAssignmentMembers(team_id, &info.assignment)) {
      return false;
    }
  }
  if (info.is_finished) {
    if (!team_id.empty()) {
      if (!DescribeMember(team_id, item.doer_id, item.doer_nickname, item.doer_username,
                          &info.doer)) {
        return false;
      }
      info.has_doer = true;
    }
    info.done_time = FormatItemDateTime(ToDateTime(GetTodoItemDoneDateTime(item)));
  }
  if (!team_id.empty()) {
    if (!DescribeMember(team_id, item.creater_id, item.creater_nickname, item.creater_username,
                        &info.creator)) {
      return false;
    }
    info.has_creator = true;
  }
  info.create_time = FormatItemDateTime(ToDateTime(GetTodoItemCreateDateTime(item)));
  // The list serves as the place only with use_list_team; otherwise the item's own note or inbox
  // replaces it, and failing to find that fails the whole build.
  NoteIdInfoExType place = list;
  if (!use_list_team && !GetTodoItemNoteIdEx(item.item, &place)) return false;
  if (!GetNoteIdInfoExLabel(place, &info.location)) return false;
  *out = std::move(info);
  return true;
}

bool BuildTodoItemDetailInfoOfItem(const TodoItemData::ItemCommonExData& item,
                                   const DateIdInfo& date, TodoItemDetailInfo* out) {
  // The empty list is a mere filler: with false, both team and place come from the item.
  return BuildTodoItemDetailInfo(false, NoteIdInfoExType{}, item, date, out);
}

bool BuildAssignUsersData(const std::u16string& team_id, const std::u16string& assignee_ids,
                          AssignUsersData* out) {
  AssignUsersData loaded;
  if (!TeamData::GetTeamMemberSelection(team_id, assignee_ids, &loaded.members) ||
      !GetMyTeamRole(team_id, &loaded.my_team_role)) {
    return false;
  }
  // Stable, so the others keep their order: A, B, me, C becomes me, A, B, C. If the signed-in user
  // is not among the members, nothing moves.
  std::stable_partition(
      loaded.members.begin(), loaded.members.end(),
      [](const TeamData::MemberSelection& member) { return IsCurrentUser(member.user_id); });
  *out = std::move(loaded);
  return true;
}

bool LoadAssignableUsers(const ItemIdInfoType& item, AssignUsersData* out) {
  TodoItemData::ItemCommonExData data;
  // Reads the item afresh by its id, so the state checks and the selected assignees reflect the
  // stored row, not what a window last showed. A personal item is turned down before any read.
  if (!item.is_team || !GetTodoItemData(item, &data)) return false;
  if (IsSettingOn(data.done) || IsSettingOn(data.closed)) return false;
  return BuildAssignUsersData(data.item.team_id, data.notify_user_ids, out);
}

}  // namespace zettrapad
