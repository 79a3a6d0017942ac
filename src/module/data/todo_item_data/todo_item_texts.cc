/*
 * Turns one to-do item record into the words, colours and times shown for it. The small tests on
 * done, closed, reminders and assignment come first and the larger builders branch on them, so a
 * finished item is described by its done time and doer, an open one by its repeat, reminder and
 * assignees. Stored stamps such as create_at and done_at are divided by 1000000 to get seconds
 * before any local conversion. Items are only read; the results also depend on the signed-in user,
 * the settings, the member lookup and the clock.
 */
#include "src/module/data/todo_item_data/todo_item_texts.h"

#include <set>
#include <vector>

#include "kit/base/format.h"
#include "kit/base/string_util.h"
#include "src/core/app_constants.h"
#include "src/module/data/team_data/team_members.h"
#include "src/module/data/team_data/user_id_list.h"
#include "src/module/data/todo_item_data/assignment_extra_data.h"
#include "src/module/data/todo_item_data/todo_item_data.h"
#include "src/module/data/user_data/account_display.h"
#include "src/module/db/data_db.h"
#include "src/runtime/runtime.h"
#include "src/runtime/runtime_shortcuts.h"
#include "src/tool/time/calendar.h"
#include "src/tool/time/local_seconds_memo.h"
#include "src/tool/time/local_time.h"
#include "src/tool/time/lunar_calendar.h"
#include "src/tool/time/time_format.h"

namespace zettrapad {

namespace {

using runtime_shortcuts::C;
using runtime_shortcuts::Me;

// Both parts are padded to two digits, so 9 and 5 give "09:05". The casts make the arguments match
// %lld on platforms where int64_t is not long long.
std::u16string HourMinuteText(int64_t hour, int64_t minute) {
  return nbase::FormatWideString(u"%02lld:%02lld", static_cast<long long>(hour),
                                 static_cast<long long>(minute));
}

// A creator's or doer's name: the nickname, "我自己", the member's account as
// the viewer may see it, or the masked account.
std::u16string PersonName(const TodoItemData::TodoItemCommonData& item, const std::u16string& id,
                          const std::u16string& username, const std::u16string& nickname) {
  // The order of these tests decides the name. A nickname wins even for the viewer, so "我自己"
  // appears only when the nickname is empty and a username exists.
  if (!nickname.empty()) return nickname;
  if (username.empty()) return u"";
  if (IsCurrentUser(id)) return u"我自己";
  if (item.item.is_team) {
    TeamCrewData member;
    std::u16string role;
    // The account text needs both the member's record and the viewer's own role in the team. If
    // either lookup fails, the name falls through to the masked account below.
    if (GetTeamCrew(item.item.team_id, id, &member) && GetMyTeamRole(item.item.team_id, &role)) {
      return GetCrewAccountText(member, role);
    }
  }
  return MaskAccountForDisplay(username);
}

TodoItemDateTime DateTimeOf(int64_t seconds) {
  TodoItemDateTime time;
  time.date = SecondsToDate(seconds);
  UnixTimeToTimeOfDay(seconds, &time.hour, &time.minute, &time.second);
  return time;
}

}  // namespace

bool IsTodoItemFinished(const TodoItemData::TodoItemCommonData& item) {
  return IsSettingOn(item.done) || IsSettingOn(item.closed);
}

bool IsTodoItemNotifyOn(const TodoItemData::TodoItemCommonData& item) {
  return IsSettingOn(item.notify_sms) || IsSettingOn(item.notify_desktop_popup) ||
         IsSettingOn(item.notify_mobile_popup);
}

// The pattern is compared with the values in AppConstants, and "once" counts as a repeat here.
// Both outputs are reset before the loop, so a pattern that matches nothing leaves false and an
// empty label.
void GetTodoItemRepeatLabel(const TodoItemData::TodoItemCommonData& item, bool* has_repeat,
                            std::u16string* label) {
  const AppConstants& c = C();
  const std::pair<const std::u16string*, const std::u16string*> labels[] = {
      {&c.constant_pattern_once, &c.constant_pattern_once_label},
      {&c.constant_pattern_date, &c.constant_pattern_date_label},
      {&c.constant_pattern_every_day, &c.constant_pattern_every_day_label},
      {&c.constant_pattern_every_week, &c.constant_pattern_every_week_label},
      {&c.constant_pattern_every_month, &c.constant_pattern_every_month_label},
      {&c.constant_pattern_every_lunar_year, &c.constant_pattern_every_lunar_year_label},
      {&c.constant_pattern_every_solar_year, &c.constant_pattern_every_solar_year_label},
  };
  *has_repeat = false;
  label->clear();
  for (const auto& [pattern, text] : labels) {
    if (item.constant_pattern == *pattern) {
      *has_repeat = true;
      *label = *text;
    }
  }
}

bool IsTodoItemAssigned(const TodoItemData::ItemCommonExData& item) {
  return item.item.is_team && !item.notify_user_ids.empty();
}

// With A and B assigned and only A in over_user_ids, the answer is true for A, false for B, and
// false for an unassigned viewer until B is listed too.
bool IsTodoItemAssignmentOver(const TodoItemData::ItemCommonExData& item) {
  if (!IsTodoItemAssigned(item) || IsTodoItemFinished(item)) return false;
  const std::u16string me = Me();
  // An assigned viewer is judged by their own entry alone; the comparison of the two lists below
  // is only for viewers who are not assigned.
  if (IsUserInIdList(item.notify_user_ids, me)) return IsUserInIdList(item.over_user_ids, me);
  bool all = false;
  std::vector<std::u16string> assignees;
  SplitUserIdList(item.notify_user_ids, &all, &assignees);
  bool over_all = false;
  std::set<std::u16string> over;
  ParseUserIdList(item.over_user_ids, &over_all, &over);
  // An empty set has to end here: if the assignee list split into no ids, the loop below would
  // find nothing missing and report true though nobody had finished.
  if (over_all || over.empty()) return false;
  for (const std::u16string& id : assignees) {
    if (!over.contains(id)) return false;
  }
  return true;
}

// When done and closed are both set, done decides and the text is "取消完成".
std::u16string GetTodoItemDoActionText(const TodoItemData::TodoItemCommonData& item) {
  if (!IsTodoItemFinished(item)) return u"完成该事项";
  return IsSettingOn(item.done) ? u"取消完成" : u"取消放弃";
}

std::u16string GetTodoItemDateLabel(const TodoItemData::TodoItemCommonData& item,
                                    const DateIdInfo& today) {
  const DateIdInfo d = GetTodoItemConstantDate(item);
  const std::pair<int64_t, const char16_t*> near[] = {
      {-2, u"前天"}, {-1, u"昨天"}, {0, u"今天"}, {1, u"明天"}, {2, u"后天"}};
  for (const auto& [days, word] : near) {
    // The five nearest days get words whatever the pattern, so a lunar-yearly item due tomorrow
    // reads "明天" and not its lunar day. Stepping with AddDaysToDate keeps this right across month
    // and year ends.
    if (IsSameDate(d, AddDaysToDate(today, days))) return word;
  }
  if (item.constant_pattern == C().constant_pattern_every_lunar_year) {
    int month = 0, day = 0;
    SolarDateToLunar(d.year, d.month, d.day, &month, &day);
    const std::u16string lunar = FormatLunarMonthDay(month, day);
    // The year is compared, and later printed, as the solar year of the date. A January 2026 date
    // seen from 2025 gets "2026年" before its lunar month and day, although the lunar new year has
    // not yet come.
    if (d.year == today.year) return lunar;
    return nbase::FormatWideString(u"%04d年", d.year) + lunar;
  }
  return FormatItemDate(d, false, today);
}

std::u16string GetTodoItemCreatorName(const TodoItemData::TodoItemCommonData& item) {
  return PersonName(item, item.creater_id, item.creater_username, item.creater_nickname);
}

std::u16string GetTodoItemDoerName(const TodoItemData::TodoItemCommonData& item) {
  // Doer fields that are still set on an open item are ignored.
  if (!IsTodoItemFinished(item)) return u"";
  return PersonName(item, item.doer_id, item.doer_username, item.doer_nickname);
}

// The summary starts from its defaults, so flags that do not apply stay false even if the caller
// passes an object used before.
void GetTodoItemSummary(const TodoItemData::ItemCommonExData& item, TodoItemSummary* out) {
  TodoItemSummary summary;
  GetTodoItemRepeatLabel(item, &summary.has_repeat, &summary.repeat_label);
  if (summary.has_repeat) {
    DescribeConstantAt(item.constant_pattern, item.constant_at, &summary.has_date,
                       &summary.date_text, &summary.is_past, &summary.is_near, &summary.has_time,
                       &summary.time_text);
    // The two reminder flags are opposites only inside this branch. Without a repeat both stay
    // false, so neither state is claimed for the row.
    summary.reminder_on = IsTodoItemNotifyOn(item);
    summary.reminder_off = !summary.reminder_on;
  }
  if (!item.notify_user_ids.empty()) {
    summary.is_assigned = true;
    bool all = false;
    std::vector<std::u16string> ids;
    SplitUserIdList(item.notify_user_ids, &all, &ids);
    // An "all" list is worded without a count, since the ids split from it need not name
    // everybody. Otherwise three ids give "3人"; the cast is there because %d takes an int and
    // size() is wider.
    summary.assignee_text =
        all ? u"全部人" : nbase::FormatWideString(u"%d人", static_cast<int>(ids.size()));
    summary.assigned_to_me = IsUserInIdList(item.notify_user_ids, Me());
  }
  *out = std::move(summary);
}

// The first case that applies wins: done_at for a finished item, create_at for one without repeat,
// then an occurrence time read from text. GetTodoItemDescription and the quadrant window both rely
// on this choice.
int64_t GetTodoItemViewTime(const ItemSettingMemberFilter& filter,
                            const TodoItemData::ItemCommonExData& item, LocalSecondsMemo* times) {
  // Only the two text cases at the end go through this helper; the stamps are already numbers. A
  // null memo means the text is converted directly.
  const auto seconds = [times](std::u16string_view text) {
    return times != nullptr ? times->TextSeconds(text) : DateTimeTextToSeconds(text);
  };
  if (IsTodoItemFinished(item)) return item.done_at / 1000000;
  if (!HasTodoItemRepeat(item)) return item.create_at / 1000000;
  // The filter names one member only when none of its four wider choices is set; crew_user_id is
  // not looked at otherwise.
  const bool one_member =
      !filter.is_all && !filter.is_user && !filter.all_crews && !filter.not_assigned;
  // Another member's view uses that member's own occurrence. For the signed-in user, or an item
  // assigned to nobody, the item's constant_at is used.
  if (!item.notify_user_ids.empty() && one_member && !IsCurrentUser(filter.crew_user_id)) {
    return seconds(GetAssignmentConstantAtOfUser(item, filter.crew_user_id));
  }
  return seconds(item.constant_at);
}

TodoItemDescription GetTodoItemDescription(const ItemSettingMemberFilter& filter,
                                           const TodoItemData::ItemCommonExData& item,
                                           const DateIdInfo& today) {
  TodoItemDescription description;
  const int64_t t = GetTodoItemViewTime(filter, item);
  const bool finished = IsTodoItemFinished(item);
  // An open item without repeat shows no date, though t then holds its creation time.
  if (finished || HasTodoItemRepeat(item)) {
    const DateIdInfo date = SecondsToDate(t);
    description.show_date = true;
    // The relative wording is measured from the start of the given today, so it agrees with the
    // colour tests below, which use the same day.
    description.date_text =
        FormatRelativeDateAt(date.year, date.month, date.day, true, DateStartSeconds(today)).label;
    // Finished is tested first, so an old finished item is gray and not red. For an open item with
    // today the 10th, the 9th is red, the 10th to 12th are blue and the 13th is gray.
    if (finished || IsAfterDayAfterTomorrow(date, today)) {
      description.color_key = u"item_description_text_color_gray";
    } else if (IsBeforeToday(date, today)) {
      description.color_key = u"item_description_text_color_red";
    } else {
      description.color_key = u"item_description_text_color_blue";
    }
  }
  if (!finished && IsTodoItemNotifyOn(item)) {
    int32_t hour = 0, minute = 0, second = 0;
    // The time comes from the same t as the date, so both describe one moment.
    UnixTimeToTimeOfDay(t, &hour, &minute, &second);
    description.show_time = true;
    description.time_text = HourMinuteText(hour, minute);
  }
  return description;
}

void UnixTimeToTimeOfDay(int64_t seconds, int32_t* hour, int32_t* minute, int32_t* second) {
  LocalDateTime local;
  SplitSecondsToLocal(seconds, &local);
  *hour = local.hour;
  *minute = local.minute;
  *second = local.second;
}

TodoItemDateTime GetTodoItemCreateDateTime(const TodoItemData::TodoItemCommonData& item) {
  return DateTimeOf(item.create_at / 1000000);
}

TodoItemDateTime GetTodoItemDoneDateTime(const TodoItemData::TodoItemCommonData& item) {
  return DateTimeOf(IsTodoItemFinished(item) ? item.done_at / 1000000 : 0);
}

void GetTodoItemExportTimes(const TodoItemData::TodoItemCommonData& item,
                            std::u16string* create_text, bool* done_out_of_range,
                            std::u16string* done_text) {
  std::u16string date, time;
  // Only the date of creation is exported; the time part is overwritten by the second call, which
  // reuses both strings.
  FormatSecondsAsDateAndTime(item.create_at / 1000000, &date, &time);
  *create_text = date;
  const int64_t done = item.done_at / 1000000;
  *done_out_of_range = done > C().max_time_seconds;
  // This return leaves *done_text as the caller passed it, so the flag must be checked before the
  // text is used.
  if (*done_out_of_range) return;
  FormatSecondsAsDateAndTime(done, &date, &time);
  *done_text = date + u" " + time;
}

// The return value says whether the answer could be determined, and *ask carries the answer.
bool NeedsEarlyDoConfirmation(bool* ask, const TodoItemData::TodoItemCommonData& item) {
  // Any one of these settles the answer as "do not ask" without touching the database: a finished
  // item, the setting off, no repeat, or an occurrence that is not ahead of the current time.
  if (IsTodoItemFinished(item) ||
      !IsSettingOn(Runtime::GetInstance().app_config().can_select_todo_item_before_constant_day) ||
      !HasTodoItemRepeat(item) || DateTextToSeconds(item.constant_at) <= GetCurrentSeconds()) {
    *ask = false;
    return true;
  }
  std::u16string never_show;
  // The literal is the key of the stored choice, so rewording it would lose choices already made.
  // On failure *ask is not written.
  if (!Runtime::GetInstance().data_db().GetReconfirmNeverShow(
          u"select item before constant day for todo note", &never_show)) {
    return false;
  }
  *ask = !IsSettingOn(never_show);
  return true;
}

namespace {

// "a/b/c" of the set bits (bit i is named i + 1, or names[i]), with
// |suffix| when any is set.
std::u16string BitList(int64_t bits, int count, const std::vector<std::u16string>& names,
                       const char16_t* suffix) {
  // With no names, bits 0 and 2 set and the suffix "号重复", the result is "1/3号重复". When names are
  // given there must be at least |count| of them, as names[i] is not checked.
  std::u16string text;
  for (int i = 0; i < count; ++i) {
    if (!(bits & (int64_t{1} << i))) continue;
    if (!text.empty()) text += u"/";
    text += names.empty() ? nbase::FormatWideString(u"%d", i + 1) : names[i];
  }
  // With no bit set the result is empty, not a bare suffix.
  return text.empty() ? text : text + suffix;
}

// The end of a repeat; |times_form| words the count ("%d次后结束" …).
bool RepeatEndText(const TodoItemData::TodoItemCommonData& item, const char16_t* times_form,
                   std::u16string* out) {
  // The same constant_times serves as times, weeks or years depending on the caller's wording: 5
  // with the weekly form gives "5周后结束". |times_form| must hold exactly one %lld to match the
  // argument.
  const AppConstants& c = C();
  if (item.constant_over_pattern == c.over_pattern_never) {
    *out = u"永不结束";
  } else if (item.constant_over_pattern == c.over_pattern_times) {
    *out = nbase::FormatWideString(times_form, static_cast<long long>(item.constant_times));
  } else if (item.constant_over_pattern == c.over_pattern_date) {
    *out = nbase::FormatWideString(u"%04lld年%02lld月%02lld日结束",
                                   static_cast<long long>(item.constant_year_to),
                                   static_cast<long long>(item.constant_month_to),
                                   static_cast<long long>(item.constant_day_to));
  } else {
    return false;
  }
  return true;
}

}  // namespace

bool BuildTodoRepeatDescription(bool* has, TodoRepeatDescription* out,
                                const TodoItemData::TodoItemCommonData& item) {
  if (IsTodoItemFinished(item) || !HasTodoItemRepeat(item)) {
    *has = false;
    return true;
  }
  const AppConstants& c = C();
  const std::u16string& pattern = item.constant_pattern;
  // Lines are collected here and moved out at the end, because several branches can still fail
  // after some lines have been added.
  TodoRepeatDescription made;
  bool repeats = false;
  GetTodoItemRepeatLabel(item, &repeats, &made.title);
  made.title += u"重复";
  std::u16string end;
  if (pattern == c.constant_pattern_once) {
    std::u16string date;
    if (!FormatDateOfDateTimeText(item.constant_at, &date)) return false;
    made.lines.push_back(date);
  } else if (pattern == c.constant_pattern_date || pattern == c.constant_pattern_every_solar_year) {
    // Both patterns keep their days as one space-separated text, and each part becomes a line
    // exactly as stored.
    made.lines = nbase::SplitNonEmpty(
        pattern == c.constant_pattern_date ? item.constant_dates : item.constant_days_of_year,
        u" ");
  } else if (pattern == c.constant_pattern_every_lunar_year) {
    // The field that holds solar days for the solar-yearly pattern holds lunar ones here, so each
    // key is parsed and worded as a lunar day. A key that does not parse is skipped and the rest
    // still show.
    for (const std::u16string& part : nbase::SplitNonEmpty(item.constant_days_of_year, u" ")) {
      int month = 0, day = 0;
      if (ParseMonthDayKey(part, &month, &day))
        made.lines.push_back(FormatLunarMonthDay(month, day));
    }
  } else if (pattern == c.constant_pattern_every_day) {
    made.lines.push_back(nbase::FormatWideString(u"%04lld年%02lld月%02lld日开始",
                                                 static_cast<long long>(item.constant_year_from),
                                                 static_cast<long long>(item.constant_month_from),
                                                 static_cast<long long>(item.constant_day_from)));
    if (!RepeatEndText(item, u"%lld次后结束", &end)) return false;
    made.lines.push_back(end);
  } else if (pattern == c.constant_pattern_every_week) {
    // Bit 0 is Monday, bit 6 Sunday.
    std::vector<std::u16string> names;
    // weekday_short_names starts with Sunday, so the list is rotated by one: bit 0 takes entry 1
    // (Monday) and bit 6 takes entry 0 (Sunday).
    for (int i = 0; i < 7; ++i) names.push_back(c.weekday_short_names[(i + 1) % 7]);
    made.lines.push_back(BitList(item.constant_days_of_week, 7, names, u"重复"));
    if (!RepeatEndText(item, u"%lld周后结束", &end)) return false;
    made.lines.push_back(end);
  } else {
    // Monthly items give months, then days, then the end. Month bits 0 and 6 with day bit 14 read
    // "1/7月重复" and "15号重复".
    made.lines.push_back(BitList(item.constant_months_of_year, 12, {}, u"月重复"));
    made.lines.push_back(BitList(item.constant_days_of_month, 31, {}, u"号重复"));
    if (!RepeatEndText(item, u"%lld年后结束", &end)) return false;
    made.lines.push_back(end);
  }
  *has = true;
  *out = std::move(made);
  return true;
}

void BuildTodoNotifyDescription(bool* has, TodoNotifyDescription* out,
                                const TodoItemData::TodoItemCommonData& item,
                                const DateIdInfo& today) {
  if (IsTodoItemFinished(item) || !IsTodoItemNotifyOn(item)) {
    *has = false;
    return;
  }
  // The order of this table is the order of the lines, whatever the order in the stored text.
  // Stored keys found neither here nor as "right" add no line.
  static const std::pair<const char16_t*, const char16_t*> kAheads[] = {
      {u"10m", u"10分钟"}, {u"30m", u"30分钟"}, {u"1h", u"1小时"},
      {u"3h", u"3小时"},   {u"6h", u"6小时"},   {u"1d", u"1天"},
      {u"2d", u"2天"},     {u"3d", u"3天"},     {u"7d", u"7天"}};
  const std::vector<std::u16string> keys =
      nbase::SplitNonEmpty(item.notify_predefined_aheads, u" ");
  const auto has_key = [&](std::u16string_view key) {
    return std::find(keys.begin(), keys.end(), key) != keys.end();
  };
  TodoNotifyDescription made;
  made.time = HourMinuteText(item.notify_hour, item.notify_minute);
  // The reminder comes on the item's date: named as the rows name it, but today.
  DateIdInfo date = kNoDateChosen;
  // An item for tomorrow with a reminder at 9:05 reads "明天 09:05". If constant_at does not parse,
  // the time stands alone.
  if (ParseTodoDateText(item.constant_at, &date) && !IsSameDate(date, today)) {
    made.time = GetTodoItemDateLabel(item, today) + u" " + made.time;
  }
  if (has_key(u"right")) made.aheads.push_back(u"准时");
  for (const auto& [key, text] : kAheads) {
    if (has_key(key)) made.aheads.push_back(std::u16string(u"提前") + text);
  }
  // These are the same three settings that IsTodoItemNotifyOn tests, so at least one name is added
  // below. A new way has to be added in both places.
  const std::pair<const std::u16string*, const char16_t*> ways[] = {
      {&item.notify_desktop_popup, u"电脑弹窗"},
      {&item.notify_mobile_popup, u"app通知"},
      {&item.notify_sms, u"短信"}};
  for (const auto& [value, name] : ways) {
    if (!IsSettingOn(*value)) continue;
    if (!made.ways.empty()) made.ways += u"+";
    made.ways += name;
  }
  *has = true;
  *out = std::move(made);
}

}  // namespace zettrapad
