/*
 * Works out the days on which a to-do item occurs. To list them, the item's pattern picks a branch
 * that reads the repeat's fields. The weekly, monthly and yearly branches then walk day by day and
 * keep the days that fit, starting from a base date that can be an assigned member's instead of
 * the item's own. The questions about a single day and about the last day take another path: they
 * step from date to date with NextTodoItemConstantAt. Results are collected in locals, so a
 * listing that fails leaves the caller's dates untouched.
 */
#include "src/module/data/todo_item_data/todo_item_occurrences.h"

#include <functional>

#include "kit/base/format.h"
#include "kit/base/string_util.h"
#include "src/core/app_constants.h"
#include "src/module/data/todo_item_data/assignment_extra_data.h"
#include "src/module/data/todo_item_data/todo_item_data.h"
#include "src/runtime/runtime_shortcuts.h"
#include "src/tool/time/calendar.h"
#include "src/tool/time/item_remind.h"
#include "src/tool/time/lunar_calendar.h"
#include "src/tool/time/time_format.h"
#include "src/tool/time/todo_repeat.h"

namespace zettrapad {

namespace {

using runtime_shortcuts::C;

// The repeat never ends before this day.
constexpr DateIdInfo kLastRepeatDay{2099, 12, 31};

// Closed counts like done. Either one reduces a repeating item to the single date in constant_at
// when its days are listed.
bool IsFinished(const TodoItemData::TodoItemCommonData& item) {
  return IsSettingOn(item.done) || IsSettingOn(item.closed);
}

// Gives the fields as they stand, valid or not. The weekly and monthly ends check the date
// themselves, the daily range leaves that to its caller.
DateIdInfo FromDate(const TodoItemData::TodoItemCommonData& item) {
  return {static_cast<int32_t>(item.constant_year_from),
          static_cast<int32_t>(item.constant_month_from),
          static_cast<int32_t>(item.constant_day_from)};
}

DateIdInfo ToDate(const TodoItemData::TodoItemCommonData& item) {
  return {static_cast<int32_t>(item.constant_year_to), static_cast<int32_t>(item.constant_month_to),
          static_cast<int32_t>(item.constant_day_to)};
}

// The first day a walk looks at: the base's date, the range start without one.
bool WalkStart(const DateIdRange& range, const std::u16string& base, DateIdInfo* start) {
  if (base.empty()) {
    *start = range.start;
    return true;
  }
  // A base that cannot be parsed fails the listing; it does not fall back to the range start.
  return ParseDateText(base, start);
}

// Days from the walk's start while neither past |end| (seconds) nor past the
// range end, those that |keep| accepts.
bool WalkDays(const DateIdRange& range, const std::u16string& base, int64_t end,
              const std::function<bool(const DateIdInfo&)>& keep, std::vector<DateIdInfo>* out) {
  DateIdInfo day = kNoDateChosen;
  if (!WalkStart(range, base, &day)) return false;
  std::vector<DateIdInfo> dates;
  // |end| is the last second of a day and is compared with a day's first second, so the end day
  // itself is still walked. With |end| on 10 May and the range ending on 12 May, 10 May is the
  // last day looked at.
  for (; DateStartSeconds(day) <= end && !IsDateLater(day, range.end);
       day = AddDaysToDate(day, 1)) {
    if (keep(day)) dates.push_back(day);
  }
  *out = std::move(dates);
  return true;
}

// Bit 0 stands for 1, so bits 5 (binary 101) give {1, 3}. Bits from |count| upwards are ignored.
std::set<int> BitsOf(int64_t bits, int count) {
  std::set<int> set;
  for (int i = 0; i < count; ++i) {
    if (bits & (int64_t{1} << i)) set.insert(i + 1);
  }
  return set;
}

// Two digits each, so 3 July is "07-03". Days are looked up as text, so this form has to match the
// keys from ParseDayOfYearKeys.
std::u16string MonthDayKey(int month, int day) {
  return nbase::FormatWideString(u"%02d-%02d", month, day);
}

bool GetYearDays(const TodoItemData::TodoItemCommonData& item, const std::u16string& pattern,
                 std::set<std::u16string>* out) {
  if (item.constant_pattern != pattern) return false;
  *out = ParseDayOfYearKeys(item.constant_days_of_year);
  return true;
}

// A yearly repeat has no end of its own here: the last second of the range is passed as the end,
// so the range alone stops the walk.
bool ListYearDays(const DateIdRange& range, const std::set<std::u16string>& days,
                  const std::u16string& base, bool lunar, std::vector<DateIdInfo>* out) {
  if (!IsValidDateRange(range) || days.empty()) return false;
  return WalkDays(
      range, base, DateEndSeconds(range.end),
      [&](const DateIdInfo& d) {
        int month = d.month, day = d.day;
        // The walk goes over solar dates, and for a lunar repeat the lunar month and day replace
        // the solar ones before the lookup. 17 September 2024 becomes month 8, day 15, and so
        // matches "08-15".
        if (lunar) SolarDateToLunar(d.year, d.month, d.day, &month, &day);
        return days.contains(MonthDayKey(month, day));
      },
      out);
}

// The end of a weekly or monthly repeat that ends on its "to" date or never.
bool EndByDateOrNever(const TodoItemData::TodoItemCommonData& item, int64_t* end) {
  // A repeat that ends after a number of times is not handled here, because its unit differs. The
  // weekly and monthly callers work that out before they come here.
  if (item.constant_over_pattern == C().over_pattern_date) {
    const DateIdInfo to = ToDate(item);
    if (!IsValidDateId(to)) return false;
    *end = DateEndSeconds(to);
    return true;
  }
  // The walk needs a limit even for an endless repeat, so it gets the last second of 31 December
  // 2099.
  if (item.constant_over_pattern == C().over_pattern_never) {
    *end = DateEndSeconds(kLastRepeatDay);
    return true;
  }
  return false;
}

}  // namespace

bool ListSingleOccurrence(const DateIdRange& range, const std::u16string& base,
                          std::vector<DateIdInfo>* out) {
  DateIdInfo date = kNoDateChosen;
  // Unlike the walks, this needs a base: without one there is no date to list.
  if (!IsValidDateRange(range) || base.empty() || !ParseDateText(base, &date)) return false;
  out->clear();
  // A date outside the range is not a failure: the result is true with an empty list.
  if (IsDateInRange(date, range)) out->push_back(date);
  return true;
}

bool ListDateListOccurrences(const DateIdRange& range, const std::vector<DateIdInfo>& dates,
                             const std::u16string& base, std::vector<DateIdInfo>* out) {
  if (!IsValidDateRange(range) || dates.empty()) return false;
  // Without a base the first entry takes its place. With a base of 12 May, the dates 10, 15 and 20
  // May give 15 and 20, in the order of |dates|.
  DateIdInfo start = dates.front();
  if (!base.empty() && !ParseDateText(base, &start)) return false;
  std::vector<DateIdInfo> listed;
  for (const DateIdInfo& date : dates) {
    if (!IsDateEarlier(date, start) && IsDateInRange(date, range)) listed.push_back(date);
  }
  *out = std::move(listed);
  return true;
}

bool GetEveryDayRepeatRange(const TodoItemData::TodoItemCommonData& item, DateIdRange* out) {
  if (item.constant_pattern != C().constant_pattern_every_day) return false;
  const DateIdInfo start = FromDate(item);
  DateIdInfo end = kNoDateChosen;
  if (item.constant_over_pattern == C().over_pattern_date) {
    end = ToDate(item);
  } else if (item.constant_over_pattern == C().over_pattern_times) {
    // The start day counts as the first time, so 3 times from 10 May end on 12 May. A count of 0
    // puts the end before the start; the range is not checked here.
    end = AddDaysToDate(start, item.constant_times - 1);
  } else if (item.constant_over_pattern == C().over_pattern_never) {
    end = kLastRepeatDay;
  } else {
    return false;
  }
  *out = {start, end};
  return true;
}

bool GetEveryWeekDays(const TodoItemData::TodoItemCommonData& item, std::set<int>* out) {
  if (item.constant_pattern != C().constant_pattern_every_week) return false;
  out->clear();
  // BitsOf numbers the days 1 to 7 and the remainder turns 7 into 0, the numbering that is
  // compared with DayOfWeek. Bits 65 (binary 1000001) give 1 and 7, and so the set {0, 1}.
  for (int bit : BitsOf(item.constant_days_of_week, 7)) out->insert(bit % 7);
  return true;
}

bool GetEveryWeekRepeatEnd(const TodoItemData::TodoItemCommonData& item, int64_t* end) {
  if (item.constant_pattern != C().constant_pattern_every_week) return false;
  const DateIdInfo start = FromDate(item);
  if (!IsValidDateId(start)) return false;
  // The count is of weeks, not of occurrences: 2 times from 1 May end on 14 May, 13 days later,
  // however many weekdays are chosen.
  if (item.constant_over_pattern == C().over_pattern_times) {
    if (item.constant_times <= 0) return false;
    *end = DateEndSeconds(AddDaysToDate(start, item.constant_times * 7 - 1));
    return true;
  }
  return EndByDateOrNever(item, end);
}

bool ListEveryWeekOccurrences(const DateIdRange& range, const std::set<int>& weekdays,
                              const std::u16string& base, int64_t end,
                              std::vector<DateIdInfo>* out) {
  // An empty set could match no day, so it counts as bad input instead of giving an empty list.
  if (!IsValidDateRange(range) || weekdays.empty()) return false;
  return WalkDays(
      range, base, end,
      [&](const DateIdInfo& d) { return weekdays.contains(DayOfWeek(d.year, d.month, d.day)); },
      out);
}

// In the months bit 0 is January, in the days it is the 1st. Empty sets pass here and are refused
// by ListEveryMonthOccurrences.
bool GetEveryMonthSets(const TodoItemData::TodoItemCommonData& item, std::set<int>* months,
                       std::set<int>* days) {
  if (item.constant_pattern != C().constant_pattern_every_month) return false;
  *months = BitsOf(item.constant_months_of_year, 12);
  *days = BitsOf(item.constant_days_of_month, 31);
  return true;
}

bool GetEveryMonthRepeatEnd(const TodoItemData::TodoItemCommonData& item, int64_t* end) {
  if (item.constant_pattern != C().constant_pattern_every_month) return false;
  const DateIdInfo start = FromDate(item);
  if (!IsValidDateId(start)) return false;
  // Here the count is of years, and the anniversary itself is included: 3 times from 15 May 2024
  // end on 15 May 2027.
  if (item.constant_over_pattern == C().over_pattern_times) {
    if (item.constant_times < 1) return false;
    DateIdInfo last{static_cast<int32_t>(start.year + item.constant_times), start.month, start.day};
    // From 29 February 2024, once gives 29 February 2025, which does not exist, so the end becomes
    // the 28th.
    if (!IsValidDateId(last)) --last.day;  // 29 February of a common year
    *end = DateEndSeconds(last);
    return true;
  }
  return EndByDateOrNever(item, end);
}

bool ListEveryMonthOccurrences(const DateIdRange& range, const std::set<int>& months,
                               const std::set<int>& days, const std::u16string& base, int64_t end,
                               std::vector<DateIdInfo>* out) {
  if (!IsValidDateRange(range) || months.empty() || days.empty()) return false;
  // A day that a month lacks is simply never met: day 31 with February and March chosen gives 31
  // March alone.
  return WalkDays(
      range, base, end,
      [&](const DateIdInfo& d) { return months.contains(d.month) && days.contains(d.day); }, out);
}

bool GetEverySolarYearDays(const TodoItemData::TodoItemCommonData& item,
                           std::set<std::u16string>* out) {
  return GetYearDays(item, C().constant_pattern_every_solar_year, out);
}

bool GetEveryLunarYearDays(const TodoItemData::TodoItemCommonData& item,
                           std::set<std::u16string>* out) {
  return GetYearDays(item, C().constant_pattern_every_lunar_year, out);
}

// A key of "02-29" matches in leap years only, since the walk does not meet that date in others.
bool ListEverySolarYearOccurrences(const DateIdRange& range, const std::set<std::u16string>& days,
                                   const std::u16string& base, std::vector<DateIdInfo>* out) {
  return ListYearDays(range, days, base, false, out);
}

// Only |days| is lunar; the range, the base and the listed dates are solar.
bool ListEveryLunarYearOccurrences(const DateIdRange& range, const std::set<std::u16string>& days,
                                   const std::u16string& base, std::vector<DateIdInfo>* out) {
  return ListYearDays(range, days, base, true, out);
}

// A member's date matters only for an unfinished, repeating team item with users to notify;
// otherwise the item's own constant_at is the base. For all members together one picked user's
// date stands for the group, and if none can be picked the item's date is used again.
std::u16string GetTodoItemOccurrenceBase(const TodoItemData::ItemCommonExData& item,
                                         const TodoOccurrenceMember& member) {
  if (item.constant_pattern.empty() || IsFinished(item) || !item.item.is_team ||
      item.notify_user_ids.empty()) {
    return item.constant_at;
  }
  if (member.all_members) {
    std::u16string user_id;
    if (!PickAssignmentUser(item, &user_id)) return item.constant_at;
    return GetAssignmentConstantAtOfUser(item, user_id);
  }
  if (member.member_id.empty()) return item.constant_at;
  return GetAssignmentConstantAtOfUser(item, member.member_id);
}

bool ListTodoItemOccurrenceDates(std::vector<DateIdInfo>* out,
                                 const TodoItemData::ItemCommonExData& item,
                                 const DateIdRange& range, const TodoOccurrenceMember& member) {
  const AppConstants& c = C();
  const std::u16string& pattern = item.constant_pattern;
  std::vector<DateIdInfo> dates;
  bool ok = false;
  if (pattern.empty()) {
    // An item without a pattern occurs once, on the day it was created. create_at counts
    // microseconds, hence the division below.
    if (!IsValidDateRange(range) || item.create_at <= 0) return false;
    const DateIdInfo created = SecondsToDate(item.create_at / 1000000);
    if (IsDateInRange(created, range)) dates.push_back(created);
    ok = true;
  } else if (!HasTodoItemRepeat(item)) {
    return false;
  } else {
    const std::u16string base = GetTodoItemOccurrenceBase(item, member);
    // Finished items are caught before the patterns are looked at, so their repeat fields are not
    // read and just the one date is listed.
    if (pattern == c.constant_pattern_once || IsFinished(item)) {
      ok = ListSingleOccurrence(range, base, &dates);
    } else if (pattern == c.constant_pattern_date) {
      std::vector<DateIdInfo> listed;
      for (const std::u16string& part : nbase::SplitNonEmpty(item.constant_dates, u" ")) {
        DateIdInfo date = kNoDateChosen;
        // Parts that do not parse are skipped. If none is left, the empty list makes
        // ListDateListOccurrences fail.
        if (ParseDateText(part, &date)) listed.push_back(date);
      }
      ok = ListDateListOccurrences(range, listed, base, &dates);
    } else if (pattern == c.constant_pattern_every_day) {
      DateIdRange repeat;
      if (!GetEveryDayRepeatRange(item, &repeat)) return false;
      // The base moves only the start. The end was already counted from the item's "from" date, so
      // a repeat of 10 times does not begin its count again at the base.
      if (!base.empty() && !ParseDateText(base, &repeat.start)) return false;
      ok = IsValidDateRange(range) && IsValidDateRange(repeat) &&
           GetRangeIntersectionDates(&dates, range, repeat);
    } else if (pattern == c.constant_pattern_every_week) {
      std::set<int> weekdays;
      int64_t end = 0;
      // The order matters: the set and the end must be filled before the listing reads them, and
      // && ensures that and stops at the first failure.
      ok = GetEveryWeekDays(item, &weekdays) && GetEveryWeekRepeatEnd(item, &end) &&
           ListEveryWeekOccurrences(range, weekdays, base, end, &dates);
    } else if (pattern == c.constant_pattern_every_month) {
      std::set<int> months, days;
      int64_t end = 0;
      ok = GetEveryMonthSets(item, &months, &days) && GetEveryMonthRepeatEnd(item, &end) &&
           ListEveryMonthOccurrences(range, months, days, base, end, &dates);
    } else {
      std::set<std::u16string> days;
      // What is left is either lunar or tried as solar. GetYearDays compares the pattern name
      // again, so an unknown pattern ends as a failure.
      ok = pattern == c.constant_pattern_every_lunar_year
               ? GetEveryLunarYearDays(item, &days) &&
                     ListEveryLunarYearOccurrences(range, days, base, &dates)
               : GetEverySolarYearDays(item, &days) &&
                     ListEverySolarYearOccurrences(range, days, base, &dates);
    }
  }
  if (!ok) return false;
  *out = std::move(dates);
  return true;
}

namespace {

// Parsed dates are valid ones, whose order is that of their first seconds:
// compared as dates, a walk over many occurrences asks the C library for the
// time zone (a check of the zone file) far less often.
bool IsEarlierDate(const DateIdInfo& a, const DateIdInfo& b) {
  if (a.year != b.year) return a.year < b.year;
  if (a.month != b.month) return a.month < b.month;
  return a.day < b.day;
}

}  // namespace

bool NextTodoItemConstantAt(const TodoItemData::TodoItemCommonData& item,
                            const std::u16string& current, std::u16string* next) {
  // The step is calculated on a copy with |current| put in, so it can begin at any date and the
  // caller's item stays unchanged.
  TodoItemData::TodoItemCommonData at = item;
  at.constant_at = current;
  std::u16string text;
  const bool found = CalcNextTodoConstantAt(TodoNotifyFieldsOf(at), &text);
  // A pattern whose "next" is the same day (a single date) has none later.
  DateIdInfo from = kNoDateChosen, to = kNoDateChosen;
  // A result counts only when it is later than |current|. The loops below rely on this to end: a
  // pattern that keeps answering with the same day would hold them forever. On false |next| gets
  // |current| back.
  if (!found || !ParseDateText(text, &to) ||
      (ParseDateText(current, &from) && !IsEarlierDate(from, to))) {
    *next = current;
    return false;
  }
  *next = std::move(text);
  return true;
}

bool IsTodoItemOccurrenceDate(const TodoItemData::TodoItemCommonData& item,
                              const DateIdInfo& date) {
  if (IsFinished(item)) return false;
  // Without a pattern every date is accepted, whatever constant_at holds.
  if (item.constant_pattern.empty()) return true;
  std::u16string text = item.constant_at;
  if (text.empty()) return false;
  // The comparison by fields needs a valid date, so any other is turned into seconds and back
  // first.
  const DateIdInfo target = IsValidDateId(date) ? date : SecondsToDate(DateStartSeconds(date));
  // Steps forward from constant_at until the target is met or passed. For a weekly repeat from 1
  // May and a target of 10 May it sees 1, 8 and 15 May and then gives false. A target before
  // constant_at fails at the first look.
  for (;;) {
    DateIdInfo at = kNoDateChosen;
    if (!ParseDateText(text, &at) || IsEarlierDate(target, at)) return false;
    if (IsSameDate(at, target)) return true;
    std::u16string next;
    if (!NextTodoItemConstantAt(item, text, &next) || next.empty()) return false;
    text = std::move(next);
  }
}

// Without a pattern there is no last day to find, so the answer is the caller's |today|. A
// finished item, or a repeating one without a date, has none.
bool GetTodoItemLastOccurrenceDate(const TodoItemData::TodoItemCommonData& item, DateIdInfo* out,
                                   const DateIdInfo& today) {
  if (IsFinished(item)) return false;
  if (item.constant_pattern.empty()) {
    *out = today;
    return true;
  }
  std::u16string text = item.constant_at;
  if (text.empty()) return false;
  // |text| changes only after a successful step, so when no later date exists it still holds the
  // last one found. A repeat with three dates left, the current one included, takes two steps.
  std::u16string next;
  while (NextTodoItemConstantAt(item, text, &next)) text = std::move(next);
  return ParseDateText(text, out);
}

}  // namespace zettrapad
