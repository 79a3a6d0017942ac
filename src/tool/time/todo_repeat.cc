#include "src/tool/time/todo_repeat.h"

#include <algorithm>
#include <bitset>
#include <climits>

#include "kit/base/string_util.h"
#include "src/tool/time/calendar.h"
#include "src/tool/time/local_time.h"
#include "src/tool/time/lunar_calendar.h"
#include "src/tool/time/time_constants.h"

namespace zettrapad {

namespace {

enum class RangeKind { kDaily, kWeekly, kMonthly };

// Dates are handled as day numbers (DaysFromCivil) inside the walks.
struct Date {
  int year = 0;
  int month = 0;
  int day = 0;
};

Date DateOfDays(int64_t days) {
  Date date;
  CivilFromDays(days, &date.year, &date.month, &date.day);
  return date;
}

int64_t DaysOf(const Date& date) { return DaysFromCivil(date.year, date.month, date.day); }

int64_t EndOfDay(const Date& date) {
  return MakeSecondsFromLocalTime(date.year, date.month, date.day, 23, 59, 59);
}

int64_t Midnight(const Date& date) { return LocalMidnight(date.year, date.month, date.day); }

// Walks stop here whatever the pattern: nothing after 2099 is scheduled.
constexpr int64_t kLastWalkDay = DaysFromCivil(kDefaultEndYear, kDefaultEndMonth, kDefaultEndDay);

// Years of "times" beyond this are past every limit anyway.
constexpr int64_t kFarYear = 9999;

// The end of a range pattern's span, as a time value. False when the settings
// are refused.
bool RangeEnd(const TodoRepeatRange& range, RangeKind kind, int64_t* end) {
  if (!IsValidDate(range.year_from, range.month_from, range.day_from)) return false;
  const Date from{range.year_from, range.month_from, range.day_from};
  if (range.over_pattern == kOverPatternDate) {
    if (!IsValidDate(range.year_to, range.month_to, range.day_to)) return false;
    const Date to{range.year_to, range.month_to, range.day_to};
    if (DaysOf(to) < DaysOf(from)) return false;
    *end = EndOfDay(to);
    return true;
  }
  if (range.over_pattern == kOverPatternTimes) {
    if (range.times < 1) return false;
    if (kind == RangeKind::kMonthly) {
      const int64_t year = range.year_from + std::min<int64_t>(range.times, kFarYear);
      if (year > kFarYear) {
        *end = INT64_MAX;
      } else if (IsValidDate(year, range.month_from, range.day_from)) {
        *end = Midnight(Date{static_cast<int>(year), range.month_from, range.day_from}) - 1;
      } else {
        *end = EndOfDay(Date{static_cast<int>(year), 2, 28});
      }
      return true;
    }
    const int64_t period = kind == RangeKind::kWeekly ? 7 : 1;
    const int64_t days = std::min<int64_t>(range.times, kFarYear * 366) * period;
    const Date after = DateOfDays(DaysOf(from) + days);
    *end = after.year > kFarYear ? INT64_MAX : Midnight(after) - 1;
    return true;
  }
  if (range.over_pattern == kOverPatternNever) {
    *end = EndOfDay(Date{kDefaultEndYear, kDefaultEndMonth, kDefaultEndDay});
    return true;
  }
  return false;
}

// Weekdays selected by a mask with bit 0 Monday ... bit 6 Sunday, indexed by
// DayOfWeek numbers (0 Sunday).
std::bitset<7> WeekdaySet(int64_t days_of_week) {
  std::bitset<7> set;
  for (int i = 1; i <= 7; ++i) {
    if (days_of_week & (int64_t{1} << (i - 1))) set.set(i % 7);
  }
  return set;
}

int64_t FirstLeadCandidate(const Date& date, const TodoNotifyTiming& timing) {
  return zettrapad::FirstLeadCandidate(date.year, date.month, date.day, timing);
}

// The first day number a walk may look at: not before today, nor before the
// anchor. False when now cannot be split.
bool FirstWalkDay(const TodoNotifyTiming& timing, int64_t* first) {
  Date today;
  if (!SplitSecondsToDate(timing.now, &today.year, &today.month, &today.day)) return false;
  *first = DaysOf(today);
  if (timing.anchor != 0) {
    Date anchor;
    if (SplitSecondsToDate(timing.anchor, &anchor.year, &anchor.month, &anchor.day)) {
      int64_t anchor_day = DaysOf(anchor);
      if (Midnight(anchor) < timing.anchor) ++anchor_day;
      *first = std::max(*first, anchor_day);
    }
  }
  return true;
}

int64_t NextDailyOrWeekly(const TodoRepeatRange& range, RangeKind kind, std::bitset<7> weekdays,
                          const TodoNotifyTiming& timing) {
  int64_t end = 0;
  if (!RangeEnd(range, kind, &end)) return 0;
  if (kind == RangeKind::kWeekly && weekdays.none()) return 0;
  int64_t first = 0;
  if (!FirstWalkDay(timing, &first)) return 0;
  // Days before today or the anchor are skipped, and their midnights are
  // earlier than the first day's, so the walk may start there.
  first = std::max(first, DaysFromCivil(range.year_from, range.month_from, range.day_from));
  for (int64_t days = first; days <= kLastWalkDay + 1; ++days) {
    const Date date = DateOfDays(days);
    const int64_t midnight = Midnight(date);
    if (midnight > kLatestTime || midnight > end) return 0;
    if (kind == RangeKind::kWeekly && !weekdays.test(DayOfWeek(date.year, date.month, date.day))) {
      continue;
    }
    const int64_t candidate = FirstLeadCandidate(date, timing);
    if (candidate != 0) return candidate;
  }
  return 0;
}

// Month-day keys as a lookup table of months 1-12 and days 1-31. A key that is
// not exactly "%02d-%02d" of such a month and day never matches a day.
class MonthDaySet {
 public:
  explicit MonthDaySet(const std::set<std::u16string>& keys) {
    for (const std::u16string& key : keys) {
      int month = 0;
      int day = 0;
      if (!ParseMonthDayKey(key, &month, &day)) continue;
      if (FormatMonthDayKey(month, day) != key) continue;
      bits_.set(month * 32 + day);
    }
  }
  bool Contains(int month, int day) const {
    return month >= 1 && month <= 12 && day >= 1 && day <= 31 && bits_.test(month * 32 + day);
  }
  bool Empty() const { return bits_.none(); }
  // Drops the keys that no solar year has (February 30, April 31).
  void KeepSolarDates() {
    for (int month = 1; month <= 12; ++month) {
      for (int day = DaysInMonth(2000, month) + 1; day <= 31; ++day) bits_.reset(month * 32 + day);
    }
  }
  // Drops the keys that no lunar month has (day 31).
  void KeepLunarDates() {
    for (int month = 1; month <= 12; ++month) bits_.reset(month * 32 + 31);
  }

 private:
  std::bitset<13 * 32> bits_;
};

// Steps through consecutive lunar dates.
class LunarCursor {
 public:
  explicit LunarCursor(const LunarDate& start) : date_(start) {}
  const LunarDate& date() const { return date_; }
  void Advance() {
    const int length =
        date_.leap ? LunarLeapMonthDays(date_.year) : LunarMonthDays(date_.year, date_.month);
    if (date_.day < length) {
      ++date_.day;
      return;
    }
    date_.day = 1;
    if (!date_.leap && LunarLeapMonth(date_.year) == date_.month) {
      date_.leap = true;
      return;
    }
    date_.leap = false;
    if (++date_.month > 12) {
      date_.month = 1;
      ++date_.year;
    }
  }

 private:
  LunarDate date_;
};

constexpr int64_t kFirstLunarDay = DaysFromCivil(1900, 1, 31);

// Walks the days from |first| through 2099 and returns the first non-zero value
// that |accept| gives for a day whose (solar or lunar) month and day are in
// |keys|; 0 when there is none.
template <typename Accept>
int64_t WalkYearly(bool lunar, const MonthDaySet& keys, int64_t first, Accept accept) {
  if (keys.Empty()) return 0;
  if (lunar) first = std::max(first, kFirstLunarDay);
  if (!lunar) {
    for (int64_t days = first; days <= kLastWalkDay; ++days) {
      const Date date = DateOfDays(days);
      if (!keys.Contains(date.month, date.day)) continue;
      if (const int64_t result = accept(date)) return result;
    }
    return 0;
  }
  const Date start = DateOfDays(first);
  LunarDate lunar_start;
  if (!SolarDateToLunarDate(start.year, start.month, start.day, &lunar_start)) return 0;
  LunarCursor cursor(lunar_start);
  for (int64_t days = first; days <= kLastWalkDay; ++days, cursor.Advance()) {
    if (!keys.Contains(cursor.date().month, cursor.date().day)) continue;
    if (const int64_t result = accept(DateOfDays(days))) return result;
  }
  return 0;
}

int64_t NextYearly(bool lunar, const std::set<std::u16string>& key_texts,
                   const TodoNotifyTiming& timing) {
  MonthDaySet keys(key_texts);
  if (lunar) {
    keys.KeepLunarDates();
  } else {
    keys.KeepSolarDates();
  }
  int64_t first = 0;
  if (!FirstWalkDay(timing, &first)) return 0;
  return WalkYearly(lunar, keys, first,
                    [&timing](const Date& date) { return FirstLeadCandidate(date, timing); });
}

// The date an occurrence search starts from: the from-date, or the day after
// constant_at's date.
bool OccurrenceStart(const TodoRepeatRange& range, std::u16string_view constant_at, Date* start,
                     bool* from_constant_at) {
  *from_constant_at = !constant_at.empty();
  if (constant_at.empty()) {
    *start = Date{range.year_from, range.month_from, range.day_from};
    return true;
  }
  Date at;
  if (!ParseDateOfDateTimeText(constant_at, &at.year, &at.month, &at.day)) return false;
  if (!IsValidDate(at.year, at.month, at.day)) return false;
  *start = DateOfDays(DaysOf(at) + 1);
  return true;
}

bool Answer(const Date& date, int* year, int* month, int* day) {
  if (EndOfDay(date) > kLatestTime) return false;
  *year = date.year;
  *month = date.month;
  *day = date.day;
  return true;
}

bool YearlyOccurrence(bool lunar, const std::set<std::u16string>& key_texts,
                      std::u16string_view constant_at, int* year, int* month, int* day) {
  Date at;
  if (!ParseDateOfDateTimeText(constant_at, &at.year, &at.month, &at.day)) return false;
  if (!IsValidDate(at.year, at.month, at.day)) return false;
  const MonthDaySet keys(key_texts);
  Date found;
  const bool any = WalkYearly(lunar, keys, DaysOf(at) + 1, [&found](const Date& date) {
    found = date;
    return int64_t{1};
  });
  return any && Answer(found, year, month, day);
}

}  // namespace

int64_t FirstLeadCandidate(int year, int month, int day, const TodoNotifyTiming& timing) {
  const int64_t base = MakeSecondsFromLocalTime(year, month, day, timing.hour, timing.minute, 0);
  if (base == 0) return 0;
  for (int64_t lead : timing.leads) {
    if (base - lead > timing.now) return base - lead;
  }
  return 0;
}

int64_t NextDailyNotifyTime(const TodoRepeatRange& range, const TodoNotifyTiming& timing) {
  return NextDailyOrWeekly(range, RangeKind::kDaily, std::bitset<7>(), timing);
}

int64_t NextWeeklyNotifyTime(const TodoRepeatRange& range, int64_t days_of_week,
                             const TodoNotifyTiming& timing) {
  return NextDailyOrWeekly(range, RangeKind::kWeekly, WeekdaySet(days_of_week), timing);
}

int64_t NextMonthlyNotifyTime(const TodoRepeatRange& range, int64_t months_of_year,
                              int64_t days_of_month, const TodoNotifyTiming& timing) {
  if ((months_of_year & 0xfff) == 0 || (days_of_month & 0x7fffffff) == 0) return 0;
  int64_t end = 0;
  if (!RangeEnd(range, RangeKind::kMonthly, &end)) return 0;
  if (range.year_from > kDefaultEndYear) return 0;
  Date today;
  if (!SplitSecondsToDate(timing.now, &today.year, &today.month, &today.day)) return 0;
  int64_t first_day = 0;
  FirstWalkDay(timing, &first_day);
  // Years before the first day a notification may fall on hold only skipped
  // dates or dates past the end; both give the same result from there on.
  const int first_year = std::max({range.year_from, today.year, DateOfDays(first_day).year});
  for (int year = first_year; year <= kDefaultEndYear; ++year) {
    for (int month = 1; month <= 12; ++month) {
      if (!(months_of_year & (int64_t{1} << (month - 1)))) continue;
      if (year == range.year_from && month < range.month_from) continue;
      if (year == today.year && month < today.month) continue;
      for (int day = 1; day <= 31; ++day) {
        if (!(days_of_month & (int64_t{1} << (day - 1)))) continue;
        if (year == range.year_from && month == range.month_from && day < range.day_from) continue;
        if (year == today.year && month == today.month && day < today.day) continue;
        if (!IsValidDate(year, month, day)) continue;
        const Date date{year, month, day};
        if (Midnight(date) > end) return 0;
        if (DaysOf(date) < first_day) continue;
        const int64_t candidate = FirstLeadCandidate(date, timing);
        if (candidate != 0) return candidate;
      }
    }
  }
  return 0;
}

int64_t NextLunarYearlyNotifyTime(const std::set<std::u16string>& keys,
                                  const TodoNotifyTiming& timing) {
  return NextYearly(true, keys, timing);
}

int64_t NextSolarYearlyNotifyTime(const std::set<std::u16string>& keys,
                                  const TodoNotifyTiming& timing) {
  return NextYearly(false, keys, timing);
}

bool DailyOccurrenceDate(const TodoRepeatRange& range, std::u16string_view constant_at, int* year,
                         int* month, int* day) {
  int64_t end = 0;
  if (!RangeEnd(range, RangeKind::kDaily, &end)) return false;
  Date start;
  bool from_constant_at = false;
  if (!OccurrenceStart(range, constant_at, &start, &from_constant_at)) return false;
  if (from_constant_at && Midnight(start) > end) return false;
  return Answer(start, year, month, day);
}

bool WeeklyOccurrenceDate(const TodoRepeatRange& range, int64_t days_of_week,
                          std::u16string_view constant_at, int* year, int* month, int* day) {
  const std::bitset<7> weekdays = WeekdaySet(days_of_week);
  int64_t end = 0;
  if (weekdays.none() || !RangeEnd(range, RangeKind::kWeekly, &end)) return false;
  Date start;
  bool from_constant_at = false;
  if (!OccurrenceStart(range, constant_at, &start, &from_constant_at)) return false;
  // Every selected weekday comes round within seven days.
  for (int64_t days = DaysOf(start); days < DaysOf(start) + 7; ++days) {
    const Date date = DateOfDays(days);
    if (Midnight(date) > end) return false;
    if (weekdays.test(DayOfWeek(date.year, date.month, date.day))) {
      return Answer(date, year, month, day);
    }
  }
  return false;
}

bool MonthlyOccurrenceDate(const TodoRepeatRange& range, int64_t months_of_year,
                           int64_t days_of_month, std::u16string_view constant_at, int* year,
                           int* month, int* day) {
  if ((months_of_year & 0xfff) == 0 || (days_of_month & 0x7fffffff) == 0) return false;
  int64_t end = 0;
  if (!RangeEnd(range, RangeKind::kMonthly, &end)) return false;
  Date start;
  bool from_constant_at = false;
  if (!OccurrenceStart(range, constant_at, &start, &from_constant_at)) return false;
  if (Midnight(start) > end) return false;
  // Any date after 2100 is past the latest time in every zone.
  for (int y = start.year; y <= kDefaultEndYear + 1; ++y) {
    if (Midnight(Date{y, 1, 1}) > end) return false;
    for (int m = (y == start.year ? start.month : 1); m <= 12; ++m) {
      if (!(months_of_year & (int64_t{1} << (m - 1)))) continue;
      const int first_day = (y == start.year && m == start.month) ? start.day : 1;
      for (int d = first_day; d <= 31; ++d) {
        if (!(days_of_month & (int64_t{1} << (d - 1))) || !IsValidDate(y, m, d)) continue;
        const Date date{y, m, d};
        if (Midnight(date) > end) return false;
        return Answer(date, year, month, day);
      }
    }
  }
  return false;
}

bool LunarYearlyOccurrenceDate(const std::set<std::u16string>& keys,
                               std::u16string_view constant_at, int* year, int* month, int* day) {
  return YearlyOccurrence(true, keys, constant_at, year, month, day);
}

bool SolarYearlyOccurrenceDate(const std::set<std::u16string>& keys,
                               std::u16string_view constant_at, int* year, int* month, int* day) {
  return YearlyOccurrence(false, keys, constant_at, year, month, day);
}

std::set<std::u16string> ParseDayOfYearKeys(std::u16string_view text) {
  std::set<std::u16string> keys;
  for (std::u16string& part : nbase::SplitNonEmpty(text, u" ")) keys.insert(std::move(part));
  return keys;
}

}  // namespace zettrapad
