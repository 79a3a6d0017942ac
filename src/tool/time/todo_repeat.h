// The calendar searches of repeating to-do items: the next notification time of
// a repeat pattern (every day, week, month, lunar year, solar year) and the date
// of the occurrence an item currently stands for.
//
// Every search is bounded: by the range's end, by the latest schedulable time
// (kLatestTime), by the year 2099, or by the number of days in which a pattern
// must recur; a pattern that cannot occur gives 0 or false. Stateless; any thread.
#pragma once

#include <cstdint>
#include <set>
#include <span>
#include <string>
#include <string_view>

namespace zettrapad {

// Range settings of the daily, weekly and monthly patterns.
struct TodoRepeatRange {
  std::u16string_view over_pattern;  // "never", "times" or "date"
  int year_from = 0;
  int month_from = 0;
  int day_from = 0;
  int year_to = 0;
  int month_to = 0;
  int day_to = 0;
  // Periods for "times": days (daily), weeks (weekly) or years (monthly).
  int64_t times = 0;
};

// When, relative to an occurrence day, the item notifies, and from when on.
struct TodoNotifyTiming {
  int hour = 0;    // 0-23, checked by the caller
  int minute = 0;  // 0-59, checked by the caller
  // Days before this local midnight are skipped (the date of constant_at).
  int64_t anchor = 0;
  // Lead times in seconds, largest first (ParseNotifyAheads).
  std::span<const int64_t> leads;
  int64_t now = 0;
};

// The earliest notification of one local date still to come: the date at
// hour:minute less each lead in turn, the first strictly later than now; 0 when
// none is.
int64_t FirstLeadCandidate(int year, int month, int day, const TodoNotifyTiming& timing);

// Next notification: the first lead candidate (day's hour:minute less a lead)
// strictly later than now, of the first day the pattern selects; 0 for none.
int64_t NextDailyNotifyTime(const TodoRepeatRange& range, const TodoNotifyTiming& timing);
// |days_of_week|: bit 0 Monday ... bit 6 Sunday; higher bits are ignored.
int64_t NextWeeklyNotifyTime(const TodoRepeatRange& range, int64_t days_of_week,
                             const TodoNotifyTiming& timing);
// |months_of_year|: bit 0 January ... bit 11 December; |days_of_month|: bit 0 the
// 1st ... bit 30 the 31st.
int64_t NextMonthlyNotifyTime(const TodoRepeatRange& range, int64_t months_of_year,
                              int64_t days_of_month, const TodoNotifyTiming& timing);
// |keys| are "%02d-%02d" month-day keys; lunar keys name the lunar month (a leap
// month matches its ordinary number) and day. The yearly patterns have no range.
int64_t NextLunarYearlyNotifyTime(const std::set<std::u16string>& keys,
                                  const TodoNotifyTiming& timing);
int64_t NextSolarYearlyNotifyTime(const std::set<std::u16string>& keys,
                                  const TodoNotifyTiming& timing);

// The occurrence date: the first selected day from the from-date, or from the
// day after constant_at's date when constant_at is set. False when there is
// none, the settings are refused, or constant_at does not read as a valid date.
bool DailyOccurrenceDate(const TodoRepeatRange& range, std::u16string_view constant_at, int* year,
                         int* month, int* day);
bool WeeklyOccurrenceDate(const TodoRepeatRange& range, int64_t days_of_week,
                          std::u16string_view constant_at, int* year, int* month, int* day);
bool MonthlyOccurrenceDate(const TodoRepeatRange& range, int64_t months_of_year,
                           int64_t days_of_month, std::u16string_view constant_at, int* year,
                           int* month, int* day);
// |constant_at| must name a valid date; the search starts the day after it.
bool LunarYearlyOccurrenceDate(const std::set<std::u16string>& keys,
                               std::u16string_view constant_at, int* year, int* month, int* day);
bool SolarYearlyOccurrenceDate(const std::set<std::u16string>& keys,
                               std::u16string_view constant_at, int* year, int* month, int* day);

// The non-empty parts of a constant_days_of_year text split at spaces.
std::set<std::u16string> ParseDayOfYearKeys(std::u16string_view text);

}  // namespace zettrapad
