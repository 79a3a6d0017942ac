// Whole calendar dates (DateIdInfo) and inclusive date ranges: conversions to
// and from seconds, tests and comparisons, the days of a range and the display
// forms of a date. A date's start is its local midnight; steps between dates
// are calendar days, so a day that daylight saving shortens still counts once.
// 2002-01-01 (and 2002-01-01..2002-01-01) stands for "no date" and is what a
// conversion that fails gives. Stateless; any thread.
//
// Functions that depend on today take it as a last argument that defaults to
// the clock's today, so callers holding one (and tests) can pass it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "src/core/id_info.h"
#include "src/tool/time/local_time.h"

namespace zettrapad {

struct DateIdRange {
  DateIdInfo start = kNoDateChosen;
  DateIdInfo end = kNoDateChosen;  // included
};

// A moment of an item's time, in local fields (the weekday is not read).
using DateTimeIdInfo = LocalDateTime;

// The local date of a time. 0 is the null time (1601-01-01 UTC), as every
// missing time shows; a time outside the convertible range gives 0-0-0.
// Always true.
bool UnixTimeToDate(DateIdInfo* out, int64_t seconds);
DateIdInfo SecondsToDate(int64_t seconds);
// Local midnight and 23:59:59 of the date; 0 for a date that is not valid.
int64_t DateStartSeconds(const DateIdInfo& date);
int64_t DateEndSeconds(const DateIdInfo& date);
int64_t DateTimeToMicros(const DateTimeIdInfo& time);
// The date at the local clock time of |now|.
int64_t DateAtCurrentTimeMicros(const DateIdInfo& date, int64_t now);
int64_t DateAtCurrentTimeMicros(const DateIdInfo& date);
// The date of a "%d-%d-%d %d:%d:%d" text (the time optional); false for an
// empty text or one that names no valid date.
bool ParseDateText(std::u16string_view text, DateIdInfo* out);
// |days| calendar days later (earlier when negative).
DateIdInfo AddDaysToDate(const DateIdInfo& date, int64_t days);

// 2002-01-01 when the clock cannot be converted.
DateIdInfo GetTodayDate();
DateIdInfo GetClockDate();
bool IsToday(const DateIdInfo& date, const DateIdInfo& today = GetTodayDate());
bool IsTomorrow(const DateIdInfo& date, const DateIdInfo& today = GetTodayDate());
bool IsDayAfterTomorrow(const DateIdInfo& date, const DateIdInfo& today = GetTodayDate());
bool IsBeforeToday(const DateIdInfo& date, const DateIdInfo& today = GetTodayDate());
bool IsAfterDayAfterTomorrow(const DateIdInfo& date, const DateIdInfo& today = GetTodayDate());

bool IsSameDate(const DateIdInfo& a, const DateIdInfo& b);
// Month 1-12, year from 0, a day the month has.
bool IsValidDateId(const DateIdInfo& date);
// Both ends valid, the end not before the start.
bool IsValidDateRange(const DateIdRange& range);
bool IsDateInRange(const DateIdInfo& date, const DateIdRange& range);
bool IsRangeStart(const DateIdInfo& date, const DateIdRange& range);
// Later or earlier by their starts; a date is neither later nor earlier than
// itself.
bool IsDateLater(const DateIdInfo& a, const DateIdInfo& b);
bool IsDateEarlier(const DateIdInfo& a, const DateIdInfo& b);
// Days from start to end, both counted; 0 when the end is before the start.
int64_t CountDaysInRange(const DateIdRange& range);
// Every date the two ranges share, ascending (none when they do not meet).
bool GetRangeIntersectionDates(std::vector<DateIdInfo>* out, const DateIdRange& a,
                               const DateIdRange& b);

// Relative to today's year: "MM-DD" (or "MM月DD日") in this year, else with the
// year: "YYYY-MM-DD" or "YYYY年MM月DD日".
std::u16string FormatItemDate(const DateIdInfo& date, bool chinese,
                              const DateIdInfo& today = GetTodayDate());
// FormatItemDate without chinese, a blank and "HH:MM".
std::u16string FormatItemDateTime(const DateTimeIdInfo& time,
                                  const DateIdInfo& today = GetTodayDate());
// "YYYY-MM-DD" of the time's local date; empty when it cannot be converted.
std::u16string FormatSecondsAsDate(int64_t seconds);

}  // namespace zettrapad
