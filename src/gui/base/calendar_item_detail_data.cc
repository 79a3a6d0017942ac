/*
 * Builds the to-do item copy the calendar item window works on, and derives from it how the
 * setting buttons look. Both preparers of new items start from PrepareNewItem and then set the
 * fields in which they differ; a stored item is read from the database and loses its reminder,
 * repeat and assignees if it is no longer open. The preparers fill a local copy and move it to
 * |out| as the last step, so a false leaves the caller's data untouched.
 */
#include "src/gui/base/calendar_item_detail_data.h"

#include "kit/base/format.h"
#include "kit/base/string_util.h"
#include "kit/base/thread_checker.h"
#include "src/core/app_constants.h"
#include "src/module/data/team_data/user_id_list.h"
#include "src/module/data/todo_item_data/set_todo_item_data.h"
#include "src/module/data/todo_item_data/todo_constant_notify.h"
#include "src/module/data/todo_item_data/todo_item_data.h"
#include "src/module/data/todo_item_data/todo_item_texts.h"
#include "src/runtime/runtime.h"
#include "src/tool/random_ids.h"
#include "src/tool/time/date_ids.h"
#include "src/tool/time/local_time.h"

namespace zettrapad {
namespace {

// The black name marks a setting that is in effect, the gray one a button that shows only its
// prompt text.
constexpr char16_t kBlack[] = u"calendar_item_detail_form_black_textcolor";
constexpr char16_t kGray[] = u"calendar_item_detail_form_gray_textcolor";

// Flags are kept as text, and anything but exactly "on", an empty string included, counts as off.
bool IsOn(const std::u16string& value) { return value == u"on"; }

// An empty id means a personal item and succeeds with no name and no members. Otherwise |out| is
// written only after both reads have succeeded.
bool ReadTeam(const std::u16string& team_id, CalendarItemDetailData* out) {
  if (team_id.empty()) {
    out->team_name.clear();
    out->team_members.clear();
    return true;
  }
  TeamRecord team;
  if (!Runtime::GetInstance().data_db().GetTeam(team_id, &team)) return false;
  std::vector<TeamCrewData> members;
  if (!GetTeamCrews(team_id, &members)) return false;
  out->team_name = team.team_name;
  out->team_members = std::move(members);
  return true;
}

// Steps shared by both new items: defaults, order, ids, team.
bool PrepareNewItem(const NoteIdInfoExType& target, CalendarItemDetailData* out) {
  int64_t sort = 0;
  if (!GetTodoNoteNextSort(target, &sort)) return false;
  CalendarItemDetailData data;
  InitNewTodoItemData(&data.item, sort);
  ItemIdInfoType& id = data.item.item;
  // A team item has its new id in the last slot, next to the team id; a personal one has it in the
  // second slot and an empty team id. ReadTeam below can therefore take id.team_id in both cases.
  if (IsTeamNoteIdInfoEx(target)) {
    id = {true, u"", GetTeamIdOfNoteIdInfoEx(target), CreateUuidString()};
  } else {
    id = {false, CreateUuidString(), u"", u""};
  }
  if (!ReadTeam(id.team_id, &data)) return false;
  data.create_time = GetCurrentSeconds();
  *out = std::move(data);
  return true;
}

}  // namespace

bool IsTodoItemOpen(const TodoItemData::TodoItemCommonData& item) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  return !IsOn(item.done) && !IsOn(item.closed);
}

void ResetTodoItemNotify(TodoItemData::ItemCommonExData* item) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  ResetTodoConstantAndNotifyInfo(item);
}

// Touches only the finished state. Reminder, repeat and assignees cleared by PrepareTodoItemDetail
// do not come back, so they have to be set anew.
void ReopenTodoItemCopy(TodoItemData::ItemCommonExData* item) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  item->done = u"off";
  item->closed = u"off";
  item->done_at = 0;
  item->doer_id.clear();
  item->doer_username.clear();
  item->doer_nickname.clear();
}

bool PrepareNewTodoItemOnDate(const NoteIdInfoExType& target, const DateIdInfo& date,
                              CalendarItemDetailData* out) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  CalendarItemDetailData data;
  if (!PrepareNewItem(target, &data)) return false;
  // Padded to fixed width: year 2024, month 3, day 5 gives "2024-03-05". As the sole entry in
  // constant_dates it also earns the calendar icon in ComputeItemSettingButtons.
  const std::u16string day =
      nbase::FormatWideString(u"%04d-%02d-%02d", date.year, date.month, date.day);
  data.item.constant_pattern = gAppConstants->constant_pattern_date;
  data.item.constant_dates = day;
  data.item.constant_at = day;
  const int64_t now = GetCurrentSeconds();
  const int64_t midnight = LocalMidnight(date.year, date.month, date.day);
  const int64_t today_midnight = [&] {
    const DateIdInfo today = GetTodayDate();
    return LocalMidnight(today.year, today.month, today.day);
  }();
  // Seconds since today's local midnight, 34200 at 09:30. Added to the chosen day's midnight they
  // give a new item there the present time of day, and the factor turns seconds into microseconds.
  const int64_t time_of_day = now - today_midnight;
  data.item.create_at = (midnight + time_of_day) * 1'000'000;
  // In seconds, unlike create_at, and without the time of day unless the date is today. It
  // replaces the value PrepareNewItem set.
  data.create_time = IsToday(date) ? now : midnight;
  *out = std::move(data);
  return true;
}

bool PrepareNewTodoItemWithPriority(const NoteIdInfoExType& target, const std::u16string& priority,
                                    CalendarItemDetailData* out) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  CalendarItemDetailData data;
  if (!PrepareNewItem(target, &data)) return false;
  data.item.priority = priority;
  *out = std::move(data);
  return true;
}

bool PrepareTodoItemDetail(const ItemIdInfoType& item, const DateIdInfo& date,
                           CalendarItemDetailData* out) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  CalendarItemDetailData data;
  if (!GetTodoItemData(item, &data.item)) return false;
  // The stripping happens on the local copy only; nothing is written back to the database here.
  if (!IsTodoItemOpen(data.item)) {
    ResetTodoItemNotify(&data.item);
    data.item.notify_user_ids.clear();
    data.item.over_user_ids.clear();
  }
  if (!ReadTeam(item.is_team ? item.team_id : std::u16string(), &data)) return false;
  data.date = date;
  *out = std::move(data);
  return true;
}

ItemSettingButtonsInfo ComputeItemSettingButtons(const TodoItemData::ItemCommonExData& item,
                                                 bool team_item) {
  ZP_DCHECK_ON_THREAD(nbase::kThreadUI);
  const AppConstants& k = *gAppConstants;
  const bool open = IsTodoItemOpen(item);
  ItemSettingButtonsInfo info;
  if (open && HasTodoItemRepeat(item)) {
    info.constant_enabled = true;
    info.constant_color = kBlack;
    const std::u16string& pattern = item.constant_pattern;
    bool calendar = false;
    if (pattern == k.constant_pattern_once) {
      info.constant_text = GetTodoItemDateLabel(item);
      calendar = true;
    } else if (pattern == k.constant_pattern_date) {
      info.constant_text = GetTodoItemDateLabel(item);
      // One date such as "2024-03-05" is shown as a calendar day; two or more separated by spaces
      // count as a repeat and get the other icon.
      calendar = nbase::SplitNonEmpty(item.constant_dates, u" ").size() < 2;
    } else if (pattern == k.constant_pattern_every_day) {
      info.constant_text = u"每天";
    } else if (pattern == k.constant_pattern_every_week) {
      info.constant_text = u"每周";
    } else if (pattern == k.constant_pattern_every_month) {
      info.constant_text = u"每月";
    } else if (pattern == k.constant_pattern_every_lunar_year) {
      info.constant_text = u"每年农历";
    } else {
      // The fallback: a pattern that matched none of the tests above is also labelled as yearly by
      // the solar calendar.
      info.constant_text = u"每年阳历";
    }
    info.constant_calendar_icon = calendar;
    info.constant_repeat_icon = !calendar;
  } else {
    info.constant_text = u"设置重复";
    info.constant_color = kGray;
    info.constant_calendar_icon = true;
  }
  // One channel switched on is enough. Hour 7 and minute 5 become "07:05".
  if (open && (IsOn(item.notify_sms) || IsOn(item.notify_desktop_popup) ||
               IsOn(item.notify_mobile_popup))) {
    info.remind_text = nbase::FormatWideString(u"%02d:%02d", static_cast<int>(item.notify_hour),
                                               static_cast<int>(item.notify_minute));
    info.remind_color = kBlack;
    info.remind_enabled = true;
  } else {
    info.remind_text = u"设置提醒";
    info.remind_color = kGray;
  }
  // The assign text below is filled in even when this is false, so visibility must be read from
  // this flag and not from the text.
  info.assign_visible = team_item && open;
  bool all = false;
  std::vector<std::u16string> ids;
  SplitUserIdList(item.notify_user_ids, &all, &ids);
  // Three ids give "指派3人"; an empty list gives the gray prompt and leaves assign_enabled false.
  if (!ids.empty()) {
    info.assign_text = nbase::FormatWideString(u"指派%d人", static_cast<int>(ids.size()));
    info.assign_color = kBlack;
    info.assign_enabled = true;
  } else {
    info.assign_text = u"设置指派";
    info.assign_color = kGray;
  }
  info.priority = item.priority;
  return info;
}

}  // namespace zettrapad
