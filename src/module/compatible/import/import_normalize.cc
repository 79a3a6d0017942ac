/*
 * Repairs one imported record at a time, in place: a value the program could not use is replaced
 * by a default, a clamped value or the current date, and nothing is reported back. Folders, notes
 * and items all leave with the importing owner's user id, a local id, an empty remote id and a
 * zero delete time. The three note kinds share one templated path for header and identity. Items
 * first have their schedule repaired, then their next reminder time computed from it, so that
 * order must stay. Missing times come from one clock that a test can pin, while fallback dates
 * come from the caller's |today|.
 */
#include "src/module/compatible/import/import_normalize.h"

#include <algorithm>
#include <mutex>
#include <set>
#include <vector>

#include "kit/base/format.h"
#include "kit/base/string_util.h"
#include "src/core/app_constants.h"
#include "src/module/data/normal_note_data/set_normal_note_data.h"
#include "src/module/data/note_data/note_data.h"
#include "src/module/data/remind_item_data/remind_item_data.h"
#include "src/module/db/records/record_remind_times.h"
#include "src/tool/random_ids.h"
#include "src/tool/time/calendar.h"
#include "src/tool/time/local_time.h"
#include "src/tool/time/lunar_calendar.h"

namespace zettrapad {
namespace {

constexpr int64_t kDefaultCustomBgColor = 4278190080LL;
constexpr int64_t kFirstRemindYear = 2000;
constexpr int64_t kLastRemindYear = 2099;

// Guards PinnedClock(); both accessors keep their object in a function-local static, so it exists
// by the first use, whichever thread comes first.
std::mutex& ClockMutex() {
  static std::mutex mutex;
  return mutex;
}
std::function<int64_t()>& PinnedClock() {
  static std::function<int64_t()> clock;
  return clock;
}

bool IsOn(const std::u16string& text) { return IsSettingOn(text); }
bool IsSwitch(const std::u16string& text) { return IsSettingOn(text) || IsSettingOff(text); }
// A text that is neither on nor off counts as off, so a damaged switch cannot turn a notification
// on.
void RepairSwitch(std::u16string* text) {
  if (!IsSwitch(*text)) *text = gAppConstants->setting_off;
}
// Moves a stray value to the nearer bound: with 1 to 127, 0 becomes 1 and 200 becomes 127.
// ResetOutside instead drops a stray value for a fixed one, so month 13 becomes 1, not 12.
void ClampInto(int64_t* value, int64_t low, int64_t high) {
  *value = std::clamp(*value, low, high);
}
// Out of [low, high] becomes |fallback|.
void ResetOutside(int64_t* value, int64_t low, int64_t high, int64_t fallback) {
  if (*value < low || *value > high) *value = fallback;
}
// Zero and negative times both count as unset; a positive one is kept, even if it lies in the
// future.
void NowIfUnset(int64_t* value, int64_t now) {
  if (*value <= 0) *value = now;
}

bool IsPriority(const std::u16string& text) {
  return text == u"ui" || text == u"nui" || text == u"uni" || text == u"nuni";
}

// The padded form is also the key by which RepairRepeatDates finds duplicates and looks up the
// date of constant_at, so both sides must go through this function.
std::u16string DateText(int64_t year, int64_t month, int64_t day) {
  return nbase::FormatWideString(u"%04d-%02d-%02d", year, month, day);
}

// A whole text of decimal digits.
bool ReadWholeInt(const std::u16string& text, int64_t* out) {
  // Nine digits at most keep the value at 999999999 or below, so the loop cannot overflow. A sign
  // or a blank fails too, and |out| is written only on success.
  if (text.empty() || text.size() > 9) return false;
  int64_t value = 0;
  for (char16_t c : text) {
    if (c < u'0' || c > u'9') return false;
    value = value * 10 + (c - u'0');
  }
  *out = value;
  return true;
}

template <class Note>
void NormalizeHeader(Note* note, int64_t now) {
  const AppConstants& c = *gAppConstants;
  // The switch decides which fields count. On: an unknown style resets style and background colour
  // together. Off: a theme name outside the built-in list becomes the default theme. Neither on
  // nor off: nothing about the look can be relied on, so all four fields are reset.
  if (IsSettingOn(note->custom_theme)) {
    if (note->custom_style != c.custom_style_black && note->custom_style != c.custom_style_white) {
      note->custom_bg_color = kDefaultCustomBgColor;
      note->custom_style = c.custom_style_white;
    }
  } else if (IsSettingOff(note->custom_theme)) {
    const std::vector<std::u16string>& themes = GetBuiltinThemeNames();
    if (std::find(themes.begin(), themes.end(), note->theme) == themes.end()) {
      note->theme = c.default_theme_normal_note;
    }
  } else {
    note->custom_theme = c.setting_off;
    note->theme = c.default_theme_normal_note;
    note->custom_bg_color = kDefaultCustomBgColor;
    note->custom_style = c.custom_style_white;
  }
  if (note->display != c.display_combination && note->display != c.display_solo) {
    note->display = c.display_combination;
  }
  // Set whatever the archive says, like delete_at, edge_hide and single_show below: an imported
  // note arrives visible and not deleted.
  note->visibility = c.setting_on;
  if (note->top_at < 0) note->top_at = 0;
  NowIfUnset(&note->create_at, now);
  NowIfUnset(&note->update_at, now);
  NowIfUnset(&note->fold_at, now);
  note->delete_at = 0;
  if (note->pos_width <= 0) note->pos_width = c.note_form_default_width;
  if (note->pos_height <= 0) note->pos_height = c.note_form_default_height;
  note->edge_hide = c.edge_hide_auto;
  // The fallback here is on, which is why RepairSwitch, whose fallback is off, is not used.
  if (!IsSwitch(note->fixed)) note->fixed = c.setting_on;
  note->single_show = c.setting_off;
  NowIfUnset(&note->local_sort, now);
}

// The remote ids are dropped because they tie the note to another copy of the data, and privacy is
// switched off. What differs between note kinds is left to the callers.
template <class Note>
void NormalizeNoteIdentity(const ImportOwner& owner, Note* note) {
  NormalizeHeader(note, ImportNowMicros());
  note->remote_note_id.clear();
  note->remote_folder_id.clear();
  note->user_id = owner.id;
  // An id already present is kept, since items still refer to their note by it; RenewImportIds
  // replaces the ids and rewrites those references together afterwards.
  if (note->local_note_id.empty()) note->local_note_id = CreateUuidString();
  note->privacy = gAppConstants->setting_off;
}

// The link to the parent note is left as read. It cannot be repaired here, where just the item is
// known; RenewImportIds refuses a set in which the parent is missing.
template <class Item>
void NormalizeItemIdentity(const ImportOwner& owner, Item* item) {
  if (item->local_item_id.empty()) item->local_item_id = CreateUuidString();
  item->remote_item_id.clear();
  item->remote_note_id.clear();
  item->user_id = owner.id;
}

bool AnyNotifyOn(const UserTodoItemRecord& item) {
  return IsOn(item.notify_sms) || IsOn(item.notify_desktop_popup) || IsOn(item.notify_mobile_popup);
}

// Gives the date alone, or date and time when some notification is on: 5 March 2024 with 9:30
// gives "2024-03-05", or "2024-03-05 09:30:00". The switches, hour and minute must therefore be
// repaired before this is called.
std::u16string FormatTodoConstantAt(const UserTodoItemRecord& item, int64_t year, int64_t month,
                                    int64_t day) {
  std::u16string text = DateText(year, month, day);
  if (AnyNotifyOn(item)) {
    text += nbase::FormatWideString(u" %02d:%02d:%02d", item.notify_hour, item.notify_minute, 0);
  }
  return text;
}

bool IsSupportedDate(int64_t year, int64_t month, int64_t day) {
  // The year is bounded before it is narrowed to int and turned into seconds, so the conversion
  // below sees only a real date within the local calendar's range.
  if (!IsValidDate(year, month, day) || year > kLastLocalYear) return false;
  const int64_t seconds = MakeSecondsFromLocalTime(static_cast<int>(year), static_cast<int>(month),
                                                   static_cast<int>(day), 0, 0, 0);
  return seconds <= gAppConstants->max_time_seconds;
}

// The three parts are kept or replaced together; mixing a stored day with today's month could make
// a date that does not exist.
void RepairStartDate(const DateIdInfo& today, UserTodoItemRecord* item) {
  if (IsSupportedDate(item->constant_year_from, item->constant_month_from,
                      item->constant_day_from)) {
    return;
  }
  item->constant_year_from = today.year;
  item->constant_month_from = today.month;
  item->constant_day_from = today.day;
}

void RepairEndCondition(const DateIdInfo& today, UserTodoItemRecord* item) {
  const std::u16string& over = item->constant_over_pattern;
  if (over == u"never") return;
  if (over == u"times") {
    // A count outside 1 to 100 becomes 1, not the nearer bound: 500 gives one repetition rather
    // than 100.
    ResetOutside(&item->constant_times, 1, 100, 1);
  } else if (over == u"date") {
    if (!IsSupportedDate(item->constant_year_to, item->constant_month_to, item->constant_day_to)) {
      item->constant_year_to = today.year;
      item->constant_month_to = today.month;
      item->constant_day_to = today.day;
    }
  } else {
    item->constant_over_pattern = u"never";
  }
}

void RepairRepeatOnce(const DateIdInfo& today, UserTodoItemRecord* item) {
  ClampInto(&item->notify_year, kFirstRemindYear, kLastRemindYear);
  ResetOutside(&item->notify_month, 1, 12, 1);
  ResetOutside(&item->notify_day, 1, 31, 1);
  // Each part can be in range while the date is not: 2023-02-31 passes the three checks above,
  // fails here and becomes today. In contrast 1990-13-05 is already 2000-01-05 by now and stays
  // so.
  if (!IsValidDate(item->notify_year, item->notify_month, item->notify_day)) {
    item->notify_year = today.year;
    item->notify_month = today.month;
    item->notify_day = today.day;
  }
  // Rebuilt even when the date was good, so this text cannot disagree with the notify fields it is
  // derived from.
  item->constant_at =
      FormatTodoConstantAt(*item, item->notify_year, item->notify_month, item->notify_day);
}

// |constant_dates| is a list parted by blanks and |constant_at| is one moment out of it. They are
// judged as a pair: one invalid or repeated date, or a moment that does not fit, discards both.
void RepairRepeatDates(const DateIdInfo& today, UserTodoItemRecord* item) {
  std::set<std::u16string> dates;
  bool bad = false;
  for (const std::u16string& part : nbase::SplitNonEmpty(item->constant_dates, u" ")) {
    int year = 0, month = 0, day = 0;
    ParseDateFromDateTimeText(part, &year, &month, &day);
    if (!IsValidDate(year, month, day) || !dates.insert(DateText(year, month, day)).second) {
      bad = true;
      break;
    }
  }
  const std::vector<std::u16string> at = nbase::SplitNonEmpty(item->constant_at, u" ");
  // An empty list fails here as well, because no date can then be found in the set.
  bool accepted = !at.empty() && !bad && dates.count(at[0]) != 0;
  if (accepted) {
    if (AnyNotifyOn(*item)) {
      // With 9:30 set and a notification on, "2024-03-05 09:30:00" is accepted if that date is
      // listed. With all notifications off the same text is refused, as it must then be the date
      // alone.
      accepted =
          at.size() == 2 && at[1] == nbase::FormatWideString(u"%02d:%02d:%02d", item->notify_hour,
                                                             item->notify_minute, 0);
    } else {
      accepted = at.size() == 1;
    }
  }
  if (accepted) return;
  // Today becomes the only listed date and also the moment, so that |constant_at| again names a
  // date of the list.
  item->constant_dates = DateText(today.year, today.month, today.day);
  item->constant_at = FormatTodoConstantAt(*item, today.year, today.month, today.day);
}

void RepairDaysOfYear(const DateIdInfo& today, bool lunar, UserTodoItemRecord* item) {
  std::set<std::u16string> seen;
  bool bad = false;
  for (const std::u16string& part : nbase::SplitNonEmpty(item->constant_days_of_year, u" ")) {
    const size_t dash = part.find(u'-');
    int64_t month = 0, day = 0;
    const bool read = dash != std::u16string::npos && ReadWholeInt(part.substr(0, dash), &month) &&
                      ReadWholeInt(part.substr(dash + 1), &day);
    // Thirty days suit a lunar month and the solar months 4, 6, 9 and 11. February allows 29
    // because the entries carry no year: "02-29" passes, while "02-30" or "04-31" rejects the
    // whole list. A month out of range also gets 30 here and is refused by the check below.
    int64_t limit = 30;
    if (!lunar) {
      if (month == 2) {
        limit = 29;
      } else if (month == 1 || month == 3 || month == 5 || month == 7 || month == 8 ||
                 month == 10 || month == 12) {
        limit = 31;
      }
    }
    if (!read || month < 1 || month > 12 || day < 1 || day > limit || !seen.insert(part).second) {
      bad = true;
      break;
    }
  }
  if (!bad) return;
  item->constant_year_to = today.year;
  item->constant_month_to = today.month;
  item->constant_day_to = today.day;
  int month = today.month, day = today.day;
  // Only the month-day entry is converted to the lunar calendar; the end date above and
  // |constant_at| below keep today's solar date.
  if (lunar) SolarDateToLunar(today.year, today.month, today.day, &month, &day);
  item->constant_days_of_year = nbase::FormatWideString(u"%02d-%02d", month, day);
  item->constant_at = FormatTodoConstantAt(*item, today.year, today.month, today.day);
}

// The order matters: the switches come first because AnyNotifyOn reads them, then hour and minute
// because they are written into |constant_at|, and the pattern's own fields last.
void NormalizeTodoItemRepeat(const DateIdInfo& today, UserTodoItemRecord* item) {
  RepairSwitch(&item->notify_sms);
  RepairSwitch(&item->notify_desktop_popup);
  RepairSwitch(&item->notify_mobile_popup);
  const std::u16string& pattern = item->constant_pattern;
  // Without a repeat pattern there is no moment to notify at, so the three switches go off.
  if (pattern.empty()) {
    item->notify_sms = item->notify_desktop_popup = item->notify_mobile_popup =
        gAppConstants->setting_off;
  }
  if (AnyNotifyOn(*item)) {
    ResetOutside(&item->notify_hour, 0, 23, 0);
    ResetOutside(&item->notify_minute, 0, 59, 0);
  }
  if (pattern.empty()) return;
  if (pattern == u"once") {
    RepairRepeatOnce(today, item);
  } else if (pattern == u"date") {
    RepairRepeatDates(today, item);
  } else if (pattern == u"every_day") {
    RepairStartDate(today, item);
    RepairEndCondition(today, item);
  } else if (pattern == u"every_week") {
    RepairStartDate(today, item);
    ClampInto(&item->constant_days_of_week, 1, 127);
    RepairEndCondition(today, item);
  } else if (pattern == u"every_month") {
    RepairStartDate(today, item);
    ClampInto(&item->constant_days_of_month, 1, 2147483647LL);
    ClampInto(&item->constant_months_of_year, 1, 4095);
    RepairEndCondition(today, item);
  } else if (pattern == u"every_solar_year") {
    RepairDaysOfYear(today, false, item);
  } else if (pattern == u"every_lunar_year") {
    RepairDaysOfYear(today, true, item);
  } else {
    item->constant_pattern.clear();
  }
}

void NormalizeTodoItemAheads(UserTodoItemRecord* item) {
  static const std::set<std::u16string> kAheads = {u"right", u"10m", u"30m", u"1h", u"3h",
                                                   u"6h",    u"1d",  u"2d",  u"3d", u"7d"};
  std::set<std::u16string> seen;
  // One unknown or repeated entry empties the whole list: "10m 1h" stays, while "10m 10m" or "5m"
  // leaves no advance reminder.
  for (const std::u16string& part : nbase::SplitNonEmpty(item->notify_predefined_aheads, u" ")) {
    if (!kAheads.count(part) || !seen.insert(part).second) {
      item->notify_predefined_aheads.clear();
      return;
    }
  }
}

// A one-time reminder moment inside the supported years.
template <class Item>
void RepairRemindOnceTime(const DateIdInfo& today, Item* item) {
  // Ranges are repaired first, then the date as a whole. 2150-02-30 25:10 becomes 2099-02-30
  // 00:10, which is no real date, so today takes its place while the time 00:10 stays.
  ClampInto(&item->remind_year, kFirstRemindYear, kLastRemindYear);
  ResetOutside(&item->remind_month, 1, 12, 1);
  ResetOutside(&item->remind_day, 1, 31, 1);
  ResetOutside(&item->remind_hour, 0, 23, 0);
  ResetOutside(&item->remind_minute, 0, 59, 0);
  if (!IsValidDate(item->remind_year, item->remind_month, item->remind_day)) {
    item->remind_year = today.year;
    item->remind_month = today.month;
    item->remind_day = today.day;
  }
}

void RepairRemindClock(UserRemindItemRecord* item) {
  ResetOutside(&item->remind_hour, 0, 23, 0);
  ResetOutside(&item->remind_minute, 0, 59, 0);
}

void NormalizeRemindItemPattern(const DateIdInfo& today, UserRemindItemRecord* item) {
  RepairSwitch(&item->remind_sms);
  RepairSwitch(&item->remind_desktop_popup);
  RepairSwitch(&item->remind_mobile_popup);
  // A reminder item needs at least one way to show itself, so the desktop popup is switched on
  // when all three are off. To-do and time axis items may stay silent.
  if (!IsOn(item->remind_sms) && !IsOn(item->remind_desktop_popup) &&
      !IsOn(item->remind_mobile_popup)) {
    item->remind_desktop_popup = gAppConstants->setting_on;
  }
  const std::u16string& pattern = item->remind_pattern;
  if (pattern == u"loop") {
    ClampInto(&item->remind_interval, 30, 1439);
    ClampInto(&item->remind_days_of_week, 1, 127);
    ResetOutside(&item->remind_hour_from, 0, 23, 0);
    ResetOutside(&item->remind_hour_to, 0, 23, 0);
    ResetOutside(&item->remind_minute_from, 0, 59, 0);
    ResetOutside(&item->remind_minute_to, 0, 59, 0);
  } else if (pattern == u"every_day") {
    RepairRemindClock(item);
  } else if (pattern == u"every_week") {
    ClampInto(&item->remind_days_of_week, 1, 127);
    RepairRemindClock(item);
  } else if (pattern == u"every_month") {
    ClampInto(&item->remind_days_of_month, 1, 2147483647LL);
    RepairRemindClock(item);
  } else if (pattern == u"every_solar_year" || pattern == u"every_lunar_year") {
    // The month is repaired before the day because the day's limit depends on it. In a solar year
    // month 2 with day 31 becomes day 1, and day 29 is kept since no year is given; a lunar month
    // allows 30.
    ResetOutside(&item->remind_month, 1, 12, 1);
    int64_t limit = 30;
    if (pattern == u"every_solar_year") {
      const int64_t m = item->remind_month;
      limit = m == 2 ? 29 : (m == 4 || m == 6 || m == 9 || m == 11) ? 30 : 31;
    }
    ResetOutside(&item->remind_day, 1, limit, 1);
    RepairRemindClock(item);
  } else {
    // Reached by "once" itself and by an empty or unknown pattern alike, so a reminder item always
    // ends up with a known pattern, whereas a to-do item's unknown pattern is cleared.
    item->remind_pattern = u"once";
    RepairRemindOnceTime(today, item);
  }
}

}  // namespace

// A pinned clock runs while the mutex is held, so it must not call this function or
// SetImportClockForTesting, which take the same lock.
int64_t ImportNowMicros() {
  std::lock_guard<std::mutex> hold(ClockMutex());
  return PinnedClock() ? PinnedClock()() : GetCurrentTimeMicros();
}

// An empty function brings the real clock back.
void SetImportClockForTesting(std::function<int64_t()> now_micros) {
  std::lock_guard<std::mutex> hold(ClockMutex());
  PinnedClock() = std::move(now_micros);
}

void NormalizeImportedFolder(const ImportOwner& owner, UserFolderRecord* folder) {
  const int64_t now = ImportNowMicros();
  NowIfUnset(&folder->create_at, now);
  NowIfUnset(&folder->fold_at, now);
  folder->delete_at = 0;
  folder->user_id = owner.id;
  // As with notes, an existing id is kept because note records may still refer to the folder by
  // it.
  if (folder->local_folder_id.empty()) folder->local_folder_id = CreateUuidString();
  folder->remote_folder_id.clear();
}

void NormalizeImportedNormalNote(const ImportOwner& owner, UserNormalNoteRecord* note) {
  NormalizeNoteIdentity(owner, note);
  // Empty content is replaced by the JSON of an empty text, so that later readers find a
  // well-formed document.
  if (note->content.empty()) note->content = BuildNormalNoteContentJson(std::u16string());
  NowIfUnset(&note->local_at, ImportNowMicros());
  note->original_content.clear();
  note->original_content_save_at = 0;
  if (note->vscroll_pos < 0) note->vscroll_pos = 0;
}

void NormalizeImportedTodoNote(const ImportOwner& owner, UserTodoNoteRecord* note) {
  NormalizeNoteIdentity(owner, note);
}

void NormalizeImportedTimeAxisNote(const ImportOwner& owner, UserTimeAxisNoteRecord* note) {
  NormalizeNoteIdentity(owner, note);
}

void NormalizeImportedTodoItem(const ImportOwner& owner, const DateIdInfo& today,
                               UserTodoItemRecord* item) {
  const AppConstants& c = *gAppConstants;
  const int64_t now = ImportNowMicros();
  if (item->content.empty()) item->content = MakeItemContentJson(std::u16string());
  item->original_content.clear();
  item->original_content_save_at = 0;
  if (!IsPriority(item->priority)) item->priority = c.default_item_quadrant;
  RepairSwitch(&item->done);
  RepairSwitch(&item->closed);
  // Negative times become 0 first, so that the done or closed branch below sees them as missing
  // and fills in the current time.
  if (item->done_at < 0) item->done_at = 0;
  // An item neither done nor closed must not carry a completion time or a doer. Otherwise the doer
  // becomes the importing owner, whoever the archive names, and a known completion time is kept.
  if (IsSettingOff(item->done) && IsSettingOff(item->closed)) {
    item->done_at = 0;
    item->doer_id.clear();
    item->doer_username.clear();
    item->doer_nickname.clear();
  } else {
    if (item->done_at == 0) item->done_at = now;
    item->doer_id = owner.id;
    item->doer_username = owner.username;
    item->doer_nickname = owner.nickname;
  }
  item->creater_id = owner.id;
  item->creater_username = owner.username;
  item->creater_nickname = owner.nickname;
  NormalizeTodoItemRepeat(today, item);
  NormalizeTodoItemAheads(item);
  if (item->top_at < 0) item->top_at = 0;
  if (item->sort < 0) item->sort = 0;
  NowIfUnset(&item->create_at, now);
  NowIfUnset(&item->update_at, now);
  item->delete_at = 0;
  // Must follow the repeat and advance repairs above, since the next reminder is worked out from
  // the repaired item rather than taken from the archive.
  CalcUserTodoItemNextRemindAt(*item, &item->next_remind_at);
  NormalizeItemIdentity(owner, item);
}

void NormalizeImportedRemindItem(const ImportOwner& owner, const DateIdInfo& today,
                                 UserRemindItemRecord* item) {
  const int64_t now = ImportNowMicros();
  if (item->content.empty()) item->content = MakeItemContentJson(std::u16string());
  NormalizeRemindItemPattern(today, item);
  if (item->top_at < 0) item->top_at = 0;
  if (item->sort < 0) item->sort = 0;
  NowIfUnset(&item->create_at, now);
  NowIfUnset(&item->update_at, now);
  item->delete_at = 0;
  // Computed after NormalizeRemindItemPattern, so the calculation meets only known patterns and
  // values in range.
  CalcUserRemindItemNextRemindAt(*item, &item->next_remind_at);
  NormalizeItemIdentity(owner, item);
}

void NormalizeImportedTimeAxisItem(const ImportOwner& owner, const DateIdInfo& today,
                                   UserTimeAxisItemRecord* item) {
  const int64_t now = ImportNowMicros();
  if (item->content.empty()) item->content = MakeItemContentJson(std::u16string());
  if (!IsPriority(item->priority)) item->priority = gAppConstants->default_item_quadrant;
  RepairSwitch(&item->remind_sms);
  RepairSwitch(&item->remind_desktop_popup);
  RepairSwitch(&item->remind_mobile_popup);
  // Done whether or not a reminder is switched on, because the completion time computed below is
  // derived from the item as well.
  RepairRemindOnceTime(today, item);
  NowIfUnset(&item->create_at, now);
  NowIfUnset(&item->update_at, now);
  item->delete_at = 0;
  CalcUserTimeAxisItemRemindTimes(*item, &item->next_remind_at, &item->complete_at);
  NormalizeItemIdentity(owner, item);
}

}  // namespace zettrapad
