// The Chinese lunar calendar for the lunar years 1900 to 2100: conversion of
// local solar dates to lunar dates and back, month lengths and leap months, and
// the Chinese names of lunar months and days.
//
// Lunar 1900-01-01 is solar 1900-01-31. Solar dates are local dates of the
// machine's zone; days are counted on the calendar, so a zone's offset history
// (local mean time before 1901, daylight saving) does not shift any date.
// Stateless (the tables are constant); any thread.
#pragma once

#include <cstdint>
#include <string>

namespace zettrapad {

inline constexpr int kLunarFirstYear = 1900;
inline constexpr int kLunarLastYear = 2100;

// One lunar date; |leap| marks the leap month that follows ordinary month |month|.
struct LunarDate {
  int year = 0;
  int month = 0;
  int day = 0;
  bool leap = false;
};

// The year's table entry (bits 0-3 leap month, bits 4-15 months 1-12 with bit
// 15 for month 1, bit 16 the leap month; a set bit is a 30-day month); 0 for a
// year outside 1900-2100.
uint32_t LunarYearInfo(int year);
// Number of the year's leap month, 0 when it has none or is outside the table.
int LunarLeapMonth(int year);
// Length of ordinary month 1-12 (29 or 30); 0 outside the table or 1-12.
int LunarMonthDays(int year, int month);
// Length of the leap month, 0 when there is none.
int LunarLeapMonthDays(int year);
// Days of the whole lunar year, 0 outside the table.
int LunarYearDays(int year);

// Lunar date of a local solar date. False, with all fields 0, for a date before
// 1900-01-31 or after the last day of lunar 2100.
bool SolarDateToLunarDate(int year, int month, int day, LunarDate* out);

// The lunar date of a time value's local date (see SolarDateToLunarDate).
void SolarToLunar(int64_t seconds, int* lunar_year, int* lunar_month, int* lunar_day, bool* leap);
// Lunar month and day of a local solar date; a leap month gives its ordinary
// number. Outside the table both are 0.
void SolarDateToLunar(int year, int month, int day, int* lunar_month, int* lunar_day);
void SolarDateToLunarWithLeap(int year, int month, int day, int* lunar_month, int* lunar_day,
                              bool* leap);

// The time value of a lunar date at hour:minute local time; |leap| selects the
// leap month when the year's leap month is |month| and is ignored otherwise.
// 0 when the date is impossible or outside the table (every day of lunar
// 1900-01 and lunar 2100-12 from day 2 on count as outside), and when hour:minute
// is no time of day (hours 0-23, minutes 0-59).
int64_t LunarToSolarSeconds(int year, int month, int day, int hour, int minute, bool leap);

// True when |day| is at most the month's length in that year, the longer of the
// ordinary month and its leap twin counting; outside the table or 1-12 the
// length is 0.
bool IsValidLunarDay(int year, int month, int day);
inline bool IsLunarDayInMonth(int year, int month, int day) {
  return IsValidLunarDay(year, month, day);
}

// "一" ... "十二" for 1-12, else the empty text.
std::u16string GetLunarMonthNumeral(int month);
inline std::u16string GetLunarMonthName(int month) { return GetLunarMonthNumeral(month); }
// "初一" ... "三十" for 1-30, else the empty text.
std::u16string GetLunarDayName(int day);
// "正月" ... "腊月" for 1-12, else the empty text.
std::u16string LunarMonthName(int month);
inline std::u16string LunarDayName(int day) { return GetLunarDayName(day); }
// LunarMonthName followed by LunarDayName ("正月初一"); empty when either is out
// of range.
std::u16string FormatLunarMonthDay(int month, int day);
inline std::u16string GetLunarMonthDayText(int month, int day) {
  return FormatLunarMonthDay(month, day);
}
// Read-only views of the name lists by number, for callers that index them as
// tables; a number without a name reads as the empty text and adds nothing.
struct LunarMonthNameTable {
  std::u16string operator[](int month) const { return GetLunarMonthNumeral(month); }
};
struct LunarDayNameTable {
  std::u16string operator[](int day) const { return GetLunarDayName(day); }
};

// The month and day names of a solar date's lunar date; the outputs are left
// unchanged when the date has no lunar month 1-12 and day 1-30.
void GetLunarNamesOfSolarDate(int year, int month, int day, std::u16string* month_name,
                              std::u16string* day_name);

}  // namespace zettrapad
