/*
 * Finds the next moment of a reminder or to-do notification, as seconds with 0 for none, and the
 * next date of a to-do item. CalcNextRemindTime chooses a search by pattern name, and each search
 * returns a moment later than now or 0. CalcTodoItemNextNotifyTime checks the item's settings
 * first, then packs its fields into a timing and, for daily, weekly and monthly repeats, a range
 * for the per-pattern functions. CalcTodoItemOccurrenceDateAt makes the same choice of pattern but
 * ignores notification settings and yields a date. Dates advance on the calendar, not by 86400
 * seconds.
 */
#include "src/tool/time/remind_time.h"

#include <algorithm>
#include <functional>
#include <utility>

#include "kit/base/format.h"
#include "kit/base/log.h"
#include "kit/base/string_util.h"
#include "src/tool/time/calendar.h"
#include "src/tool/time/local_time.h"
#include "src/tool/time/lunar_calendar.h"
#include "src/tool/time/time_constants.h"
#include "src/tool/time/todo_repeat.h"

namespace zettrapad {

namespace {

// A non-empty weekday selection recurs within a week, a day of the month
// within two months (the 31st after January 31 is March 31), February 29
// within eight years (2096 to 2104).
constexpr int kWeekSearchDays = 8;
constexpr int kMonthSearchDays = 400;
// The loop covers today's year and the eight after it, so a search in 2096 still reaches 2104.
constexpr int kSolarYearSearchYears = 9;

// Lead numbers beyond this (about 30,000 years in days) are clamped so that
// the products stay in range.
constexpr int64_t kMaxLeadNumber = 1'000'000'000'000LL;

struct RemindDate {
  int year = 0;
  int month = 0;
  int day = 0;
};

RemindDate DaysAfter(const RemindDate& date, int64_t days) {
  RemindDate next;
  CivilFromDays(DaysFromCivil(date.year, date.month, date.day) + days, &next.year, &next.month,
                &next.day);
  return next;
}

bool IsTimeOfDay(int hour, int minute) {
  return hour >= 0 && hour <= 23 && minute >= 0 && minute <= 59;
}

bool LocalDateOf(int64_t seconds, RemindDate* date) {
  return SplitSecondsToDate(seconds, &date->year, &date->month, &date->day);
}

// Gives 0 when hour and minute name no time of day. The searches stop at such a 0, since the same
// hour and minute would fail on later dates too.
int64_t At(const RemindDate& date, int hour, int minute) {
  return MakeSecondsFromLocalTime(date.year, date.month, date.day, hour, minute, 0);
}

// Monday = bit 0 ... Sunday = bit 6.
bool WeekdaySelected(int64_t days_of_week, const RemindDate& date) {
  const int weekday = DayOfWeek(date.year, date.month, date.day);
  // Adding 6 modulo 7 turns Sunday-first numbers into Monday-first bits: 0 goes to bit 6 and 1 to
  // bit 0. A negative weekday selects nothing.
  return weekday >= 0 && (days_of_week & (int64_t{1} << ((weekday + 6) % 7)));
}

int64_t NextEveryDay(int64_t now, int hour, int minute) {
  RemindDate today;
  if (!LocalDateOf(now, &today)) return 0;
  const int64_t t = At(today, hour, minute);
  if (t == 0) return 0;
  // The comparison is strict: when now is exactly the set time, tomorrow's moment is returned, so
  // a reminder that has just fired does not get the same time again.
  return t > now ? t : At(DaysAfter(today, 1), hour, minute);
}

int64_t NextEveryWeek(int64_t now, int hour, int minute, int64_t days_of_week) {
  RemindDate today;
  if ((days_of_week & 0x7f) == 0 || !LocalDateOf(now, &today)) return 0;
  // Seven days would not do: if today is the only selected weekday and its time has passed, the
  // match is at i = 7, the same weekday next week.
  for (int i = 0; i < kWeekSearchDays; ++i) {
    const RemindDate date = DaysAfter(today, i);
    if (!WeekdaySelected(days_of_week, date)) continue;
    const int64_t t = At(date, hour, minute);
    if (t == 0) return 0;
    if (t > now) return t;
  }
  return 0;
}

int64_t NextEveryMonth(int64_t now, int hour, int minute, int64_t days_of_month) {
  RemindDate today;
  // Bits 0 to 30 stand for days 1 to 31; a mask with none of them set could not match any date.
  if ((days_of_month & 0x7fffffff) == 0 || !LocalDateOf(now, &today)) return 0;
  for (int i = 0; i < kMonthSearchDays; ++i) {
    const RemindDate date = DaysAfter(today, i);
    // Walking real dates means a day that a month lacks is skipped, not moved: with only the 31st
    // selected, a search from February 1 ends at March 31.
    if (!(days_of_month & (int64_t{1} << (date.day - 1)))) continue;
    const int64_t t = At(date, hour, minute);
    if (t == 0) return 0;
    if (t > now) return t;
  }
  return 0;
}

int64_t NextEverySolarYear(int64_t now, int month, int day, int hour, int minute) {
  if (month < 1 || month > 12 || day < 1) return 0;
  // Outside February a month has the same length in every year, so 2001 serves for all. February
  // allows 29, and the loop below passes over the years that lack it.
  if (day > (month == 2 ? 29 : DaysInMonth(2001, month))) return 0;
  RemindDate today;
  if (!LocalDateOf(now, &today)) return 0;
  for (int year = today.year; year < today.year + kSolarYearSearchYears; ++year) {
    if (!IsValidDate(year, month, day)) continue;
    const int64_t t = At(RemindDate{year, month, day}, hour, minute);
    if (t == 0) return 0;
    if (t > now) return t;
  }
  return 0;
}

int64_t NextEveryLunarYear(int64_t now, int month, int day, int hour, int minute) {
  if (month < 1 || month > 12 || day < 1 || day > 30) return 0;
  RemindDate today;
  if (!LocalDateOf(now, &today)) return 0;
  // The lunar year that began in the previous solar year runs into this one,
  // so its last months may still lie ahead.
  for (int year = std::max(today.year - 1, kLunarFirstYear); year <= kLunarLastYear; ++year) {
    const int leap_month = LunarLeapMonth(year);
    int available = LunarMonthDays(year, month);
    if (leap_month == month) available = std::max(available, LunarLeapMonthDays(year));
    // Skips a year in which neither the ordinary month nor a leap month of the same number has
    // this day, as happens with day 30.
    if (day > available) continue;
    // The ordinary month comes first, as it does in the calendar. If only the leap month has the
    // day, this conversion gives 0, which is not later than a present-day now, and the leap month
    // is tried next.
    const int64_t t = LunarToSolarSeconds(year, month, day, hour, minute, false);
    if (t > now) return t;
    if (leap_month != 0) {
      // A month that occurs twice in a year can so remind twice. When the leap month is a
      // different one, the flag is ignored and leap_t equals t, which was already found not to be
      // later than now.
      const int64_t leap_t = LunarToSolarSeconds(year, month, day, hour, minute, true);
      if (leap_t > now) return leap_t;
    }
  }
  return 0;
}

// The dates of a constant_dates text as (local midnight, date), ascending.
// Parts that are no valid date are left out: they name no day.
std::vector<std::pair<int64_t, RemindDate>> ParseDateList(std::u16string_view text) {
  std::vector<std::pair<int64_t, RemindDate>> dates;
  for (const std::u16string& part : nbase::SplitNonEmpty(text, u" ")) {
    RemindDate date;
    if (!ParseDateFromDateTimeText(part, &date.year, &date.month, &date.day)) continue;
    // A time written after a date becomes a part of its own and drops out here: "10:00" scans as
    // year 10 with month 0, which has no midnight.
    const int64_t midnight = LocalMidnight(date.year, date.month, date.day);
    if (midnight != 0) dates.emplace_back(midnight, date);
  }
  // The text may list its dates in any order. Both users of the list stop at the first date that
  // fits, so sorting is what makes it the earliest.
  std::stable_sort(dates.begin(), dates.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  return dates;
}

int64_t TodayMidnight(int64_t now) {
  RemindDate today;
  // If now cannot be split, today stays all zero and the midnight below is 0.
  LocalDateOf(now, &today);
  return LocalMidnight(today.year, today.month, today.day);
}

TodoRepeatRange RangeOf(const TodoNotifyFields& fields) {
  TodoRepeatRange range;
  range.over_pattern = fields.constant_over_pattern;
  range.year_from = static_cast<int>(fields.constant_year_from);
  range.month_from = static_cast<int>(fields.constant_month_from);
  range.day_from = static_cast<int>(fields.constant_day_from);
  range.year_to = static_cast<int>(fields.constant_year_to);
  range.month_to = static_cast<int>(fields.constant_month_to);
  range.day_to = static_cast<int>(fields.constant_day_to);
  range.times = fields.constant_times;
  return range;
}

int64_t NextByDateList(const TodoNotifyFields& fields, const TodoNotifyTiming& timing) {
  const int64_t today = TodayMidnight(timing.now);
  for (const auto& [midnight, date] : ParseDateList(fields.constant_dates)) {
    // The dates ascend, so the first one beyond kLatestTime ends the search for the rest as well.
    if (midnight > kLatestTime) return 0;
    // Compares midnights, so today's date still counts however late in the day it is, as does the
    // item's own anchor date.
    if (midnight < today || midnight < timing.anchor) continue;
    const int64_t candidate = FirstLeadCandidate(date.year, date.month, date.day, timing);
    if (candidate != 0) return candidate;
  }
  return 0;
}

bool OccurrenceFromDateList(const TodoNotifyFields& fields, int* year, int* month, int* day) {
  // With no constant_at the first listed date qualifies. Otherwise the date must come after
  // constant_at's day: from 2024-05-01, the list "2024-05-01 2024-05-08" gives May 8.
  int64_t after = INT64_MIN;
  if (!fields.constant_at.empty()) {
    RemindDate at;
    ParseDateOfDateTimeText(fields.constant_at, &at.year, &at.month, &at.day);
    after = LocalMidnight(at.year, at.month, at.day);
  }
  for (const auto& [midnight, date] : ParseDateList(fields.constant_dates)) {
    if (midnight <= after) continue;
    // The day's last second is tested, so the whole day must lie within kLatestTime. The dates
    // ascend, so a later one could not fit either.
    if (MakeSecondsFromLocalTime(date.year, date.month, date.day, 23, 59, 59) > kLatestTime) {
      return false;
    }
    *year = date.year;
    *month = date.month;
    *day = date.day;
    return true;
  }
  return false;
}

}  // namespace

int64_t MakeFutureSeconds(int year, int month, int day, int hour, int minute, int64_t now) {
  if (!IsValidDate(year, month, day)) return 0;
  const int64_t t = MakeSecondsFromLocalTime(year, month, day, hour, minute, 0);
  return t > now ? t : 0;
}

// At 10:15:30 the limit is 10:14:30, so 10:15 is still due and 10:14 is not. The result can
// therefore lie up to 59 seconds before now.
int64_t MakeDueSeconds(int year, int month, int day, int hour, int minute, int64_t now) {
  // The moment has second 0: later than a minute before now is this minute.
  return MakeFutureSeconds(year, month, day, hour, minute, now - 60);
}

int64_t CalcNextRemindTime(std::u16string_view remind_pattern, int64_t now, int64_t year,
                           int64_t month, int64_t day, int64_t hour, int64_t minute,
                           int64_t days_of_month, int64_t days_of_week, int64_t hour_from,
                           int64_t hour_to, int64_t minute_from, int64_t minute_to,
                           int64_t interval_minutes) {
  // Keeps the low 32 bits, so an oversized value wraps instead of saturating: 4294967304 becomes
  // 8. The two day masks below go through uint32_t so that bit 31 is not extended into the upper
  // half.
  const auto low = [](int64_t v) { return static_cast<int32_t>(v); };
  const int64_t dom = static_cast<uint32_t>(days_of_month);
  const int64_t dow = static_cast<uint32_t>(days_of_week);
  if (remind_pattern == kRemindPatternOnce) {
    return MakeFutureSeconds(low(year), low(month), low(day), low(hour), low(minute), now);
  }
  if (remind_pattern == kRemindPatternLoop) {
    // The bounds are passed as hour and minute pairs, while this function receives both hours and
    // then both minutes. The types are alike, so the compiler would not notice a swap.
    return NextLoopRemindTime(low(interval_minutes), dow, now, low(hour_from), low(minute_from),
                              low(hour_to), low(minute_to));
  }
  if (remind_pattern == kRemindPatternEveryDay) return NextEveryDay(now, low(hour), low(minute));
  if (remind_pattern == kRemindPatternEveryWeek) {
    return NextEveryWeek(now, low(hour), low(minute), dow);
  }
  if (remind_pattern == kRemindPatternEveryMonth) {
    return NextEveryMonth(now, low(hour), low(minute), dom);
  }
  if (remind_pattern == kRemindPatternEverySolarYear) {
    return NextEverySolarYear(now, low(month), low(day), low(hour), low(minute));
  }
  if (remind_pattern == kRemindPatternEveryLunarYear) {
    return NextEveryLunarYear(now, low(month), low(day), low(hour), low(minute));
  }
  // Returning a past time here would make the reminder fire at once and forever.
  ZLOG_WAR(u"未知的提醒重复方式：{0}") << remind_pattern;
  return 0;
}

int64_t NextLoopRemindTime(int interval_minutes, int64_t days_of_week, int64_t now, int hour_from,
                           int minute_from, int hour_to, int minute_to) {
  // An impossible bound would make both window ends unknown, and a window
  // whose ends agree is the whole day.
  if ((days_of_week & 0x7f) == 0 || !IsTimeOfDay(hour_from, minute_from) ||
      !IsTimeOfDay(hour_to, minute_to)) {
    return 0;
  }
  // The candidate is one interval from now, and the loop then fits it into the window. With 09:00
  // to 18:00, an interval of 30 and now at 17:45, v is 18:15, past the end, so the result is 09:00
  // on the next selected day. The cast keeps the product from overflowing int.
  int64_t v = now + static_cast<int64_t>(interval_minutes) * 60;
  // Today and the seven days after it: a selected weekday always comes round.
  for (int moves = 0; moves < kWeekSearchDays; ++moves) {
    RemindDate date;
    if (!LocalDateOf(v, &date)) return 0;
    if (WeekdaySelected(days_of_week, date)) {
      const int64_t start = At(date, hour_from, minute_from);
      const int64_t end = At(date, hour_to, minute_to);
      int64_t result = 0;
      if (start == end) {
        result = v;
      } else if (start < end) {
        // Both ends belong to the window: a v exactly at end is still accepted.
        if (v <= start) {
          result = start;
        } else if (v <= end) {
          result = v;
        }
      } else {
        // The window runs past midnight: before its end v lies in the part
        // that began the evening before, after its start in tonight's part.
        result = (v > end && v < start) ? start : v;
      }
      // An interval of 0 inside the window gives v equal to now. Returning it would name a moment
      // that has already come, so the answer is 0.
      if (result != 0) return result > now ? result : 0;
    }
    // Going on from midnight drops the old time of day. A window within one day then gives its
    // start, and a whole-day or overnight window gives midnight itself.
    const RemindDate next = DaysAfter(date, 1);
    v = LocalMidnight(next.year, next.month, next.day);
  }
  return 0;
}

std::vector<int64_t> ParseNotifyAheads(std::u16string_view aheads) {
  std::vector<int64_t> leads;
  for (const std::u16string& part : nbase::SplitNonEmpty(aheads, u" ")) {
    // Must come before the letter search: "right" contains an h and would be taken for a number of
    // hours.
    if (part == u"right") {
      leads.push_back(0);
      continue;
    }
    int64_t unit = 0;
    char16_t letter = 0;
    // The first of m, h and d found anywhere in the part sets the unit, so "30m" is 1800 seconds
    // and "1d" is 86400.
    for (auto [l, u] : {std::pair<char16_t, int64_t>{u'm', 60}, {u'h', 3600}, {u'd', 86400}}) {
      if (part.find(l) != std::u16string::npos) {
        letter = l;
        unit = u;
        break;
      }
    }
    // A part without a unit letter is dropped, not read as 0, so a bare "15" adds no lead.
    if (unit == 0) continue;
    std::u16string number = part;
    std::erase(number, letter);
    // The largest product, 10^12 times 86400, is 8.64 * 10^16 and fits easily in 64 bits; the
    // lower limit does the same for negative numbers.
    const int64_t n =
        std::clamp<int64_t>(nbase::ParseLeadingInt64(number), -kMaxLeadNumber, kMaxLeadNumber);
    leads.push_back(n * unit);
  }
  // Longest lead first, whatever the order in the text: "right 30m 1d" gives 86400, 1800, 0.
  // Repeated leads are kept.
  std::sort(leads.begin(), leads.end(), std::greater<int64_t>());
  return leads;
}

bool AnyWayOn(std::u16string_view sms, std::u16string_view desktop, std::u16string_view mobile) {
  return sms == kSettingOn || desktop == kSettingOn || mobile == kSettingOn;
}

bool HasTodoNotifyWay(const TodoNotifyFields& fields) {
  return AnyWayOn(fields.notify_sms, fields.notify_desktop_popup, fields.notify_mobile_popup);
}

int64_t CalcTodoItemNextNotifyTime(const TodoNotifyFields& fields, int64_t now) {
  if (!HasTodoNotifyWay(fields)) return 0;
  // As unsigned values negative numbers become huge, so one comparison rejects both ends. This has
  // to precede the narrowing to int below, which could turn a bad value into a valid hour or
  // minute.
  if (static_cast<uint64_t>(fields.notify_hour) > 23 ||
      static_cast<uint64_t>(fields.notify_minute) > 59) {
    return 0;
  }
  const std::vector<int64_t> leads = ParseNotifyAheads(fields.notify_predefined_aheads);
  // No lead means no notification at all; a notice without any lead time needs an explicit
  // "right".
  if (leads.empty() || fields.constant_at.empty()) return 0;
  RemindDate at;
  if (!ParseDateOfDateTimeText(fields.constant_at, &at.year, &at.month, &at.day)) return 0;
  TodoNotifyTiming timing;
  timing.hour = static_cast<int>(fields.notify_hour);
  timing.minute = static_cast<int>(fields.notify_minute);
  timing.anchor = LocalMidnight(at.year, at.month, at.day);
  timing.leads = leads;
  timing.now = now;
  const std::u16string_view pattern = fields.constant_pattern;

  if (pattern == kTodoPatternOnce) {
    // Compares days, not moments. On the item's own day the two midnights are equal and
    // FirstLeadCandidate decides; from the next day on the answer is 0.
    if (TodayMidnight(now) > timing.anchor) return 0;
    return FirstLeadCandidate(at.year, at.month, at.day, timing);
  }
  if (pattern == kTodoPatternDate) return NextByDateList(fields, timing);
  // Built only after the single-date and date-list patterns have returned, since neither of them
  // uses a repeat range.
  const TodoRepeatRange range = RangeOf(fields);
  if (pattern == kTodoPatternEveryDay) return NextDailyNotifyTime(range, timing);
  if (pattern == kTodoPatternEveryWeek) {
    return NextWeeklyNotifyTime(range, fields.constant_days_of_week, timing);
  }
  if (pattern == kTodoPatternEveryMonth) {
    return NextMonthlyNotifyTime(range, fields.constant_months_of_year,
                                 fields.constant_days_of_month, timing);
  }
  if (pattern == kTodoPatternEveryLunarYear || pattern == kTodoPatternEverySolarYear) {
    const std::set<std::u16string> keys = ParseDayOfYearKeys(fields.constant_days_of_year);
    // With no day of the year selected there is nothing to search for.
    if (keys.empty()) return 0;
    return pattern == kTodoPatternEveryLunarYear ? NextLunarYearlyNotifyTime(keys, timing)
                                                 : NextSolarYearlyNotifyTime(keys, timing);
  }
  return 0;  // No repeat, or a pattern this version does not know.
}

bool CalcTodoItemOccurrenceDate(const TodoNotifyFields& fields, int* year, int* month, int* day) {
  return CalcTodoItemOccurrenceDateAt(fields, GetCurrentSeconds(), year, month, day);
}

// Here now matters only for the yearly patterns, and only when constant_at is empty; the other
// branches do not read it.
bool CalcTodoItemOccurrenceDateAt(const TodoNotifyFields& fields, int64_t now, int* year,
                                  int* month, int* day) {
  const std::u16string_view pattern = fields.constant_pattern;
  if (pattern == kTodoPatternOnce) {
    // Reads into a local date first, so the outputs stay unchanged if the text is blank or the
    // date lies too late.
    RemindDate at;
    if (!ParseDateOfDateTimeText(fields.constant_at, &at.year, &at.month, &at.day)) return false;
    if (MakeSecondsFromLocalTime(at.year, at.month, at.day, 23, 59, 59) > kLatestTime) {
      return false;
    }
    *year = at.year;
    *month = at.month;
    *day = at.day;
    return true;
  }
  if (pattern == kTodoPatternDate) return OccurrenceFromDateList(fields, year, month, day);
  const TodoRepeatRange range = RangeOf(fields);
  if (pattern == kTodoPatternEveryDay) {
    return DailyOccurrenceDate(range, fields.constant_at, year, month, day);
  }
  if (pattern == kTodoPatternEveryWeek) {
    return WeeklyOccurrenceDate(range, fields.constant_days_of_week, fields.constant_at, year,
                                month, day);
  }
  if (pattern == kTodoPatternEveryMonth) {
    return MonthlyOccurrenceDate(range, fields.constant_months_of_year,
                                 fields.constant_days_of_month, fields.constant_at, year, month,
                                 day);
  }
  if (pattern == kTodoPatternEveryLunarYear || pattern == kTodoPatternEverySolarYear) {
    const std::set<std::u16string> keys = ParseDayOfYearKeys(fields.constant_days_of_year);
    if (keys.empty()) return false;
    std::u16string at(fields.constant_at);
    // The yearly functions take their starting point as text, so a missing one is replaced by
    // today's date at midnight in the same form, such as "2024-05-01 00:00:00".
    if (at.empty()) {
      RemindDate today;
      LocalDateOf(now, &today);
      at = nbase::FormatWideString(u"%04d-%02d-%02d %02d:%02d:%02d", today.year, today.month,
                                   today.day, 0, 0, 0);
    }
    return pattern == kTodoPatternEveryLunarYear
               ? LunarYearlyOccurrenceDate(keys, at, year, month, day)
               : SolarYearlyOccurrenceDate(keys, at, year, month, day);
  }
  return false;
}

}  // namespace zettrapad
