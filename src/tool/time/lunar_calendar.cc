/*
 * Converts between solar and lunar dates by counting days from kEpochDays. Each year's packed
 * entry yields its month lengths, and the year lengths are summed at compile time into
 * kYearStarts. Solar to lunar finds the year by its start and then subtracts month lengths until
 * the day fits; lunar to solar adds the same lengths up. Both place a leap month directly after
 * the ordinary month whose number it shares. The local zone matters only where time values are
 * split or made.
 */
#include "src/tool/time/lunar_calendar.h"

#include <array>

#include "src/tool/time/calendar.h"
#include "src/tool/time/local_time.h"

namespace zettrapad {

namespace {

// One entry per lunar year 1900-2100: the table that Chinese calendar programs
// publish, taken from Debian's python3-lunardate (lunardate.py, yearInfos, for
// 1900-2099) and the published 0x0d520 for 2100. Checked against independent
// sources by the tests: every month start of 1900-2049 agrees with Debian's
// "lunar" program, which carries its own data (lunar_table_test.cc), and every
// month start and leap month of 1979-2100 with months derived from computed new
// moons and solar terms at UTC+8 (lunar_astronomy_test.cc).
constexpr uint32_t kLunarYearInfo[kLunarLastYear - kLunarFirstYear + 1] = {
    0x04bd8, 0x04ae0, 0x0a570, 0x054d5, 0x0d260,
    0x0d950, 0x16554, 0x056a0, 0x09ad0, 0x055d2,  // 1900
    0x04ae0, 0x0a5b6, 0x0a4d0, 0x0d250, 0x1d255,
    0x0b540, 0x0d6a0, 0x0ada2, 0x095b0, 0x14977,  // 1910
    0x04970, 0x0a4b0, 0x0b4b5, 0x06a50, 0x06d40,
    0x1ab54, 0x02b60, 0x09570, 0x052f2, 0x04970,  // 1920
    0x06566, 0x0d4a0, 0x0ea50, 0x06e95, 0x05ad0,
    0x02b60, 0x186e3, 0x092e0, 0x1c8d7, 0x0c950,  // 1930
    0x0d4a0, 0x1d8a6, 0x0b550, 0x056a0, 0x1a5b4,
    0x025d0, 0x092d0, 0x0d2b2, 0x0a950, 0x0b557,  // 1940
    0x06ca0, 0x0b550, 0x15355, 0x04da0, 0x0a5d0,
    0x14573, 0x052d0, 0x0a9a8, 0x0e950, 0x06aa0,  // 1950
    0x0aea6, 0x0ab50, 0x04b60, 0x0aae4, 0x0a570,
    0x05260, 0x0f263, 0x0d950, 0x05b57, 0x056a0,  // 1960
    0x096d0, 0x04dd5, 0x04ad0, 0x0a4d0, 0x0d4d4,
    0x0d250, 0x0d558, 0x0b540, 0x0b5a0, 0x195a6,  // 1970
    0x095b0, 0x049b0, 0x0a974, 0x0a4b0, 0x0b27a,
    0x06a50, 0x06d40, 0x0af46, 0x0ab60, 0x09570,  // 1980
    0x04af5, 0x04970, 0x064b0, 0x074a3, 0x0ea50,
    0x06b58, 0x05ac0, 0x0ab60, 0x096d5, 0x092e0,  // 1990
    0x0c960, 0x0d954, 0x0d4a0, 0x0da50, 0x07552,
    0x056a0, 0x0abb7, 0x025d0, 0x092d0, 0x0cab5,  // 2000
    0x0a950, 0x0b4a0, 0x0baa4, 0x0ad50, 0x055d9,
    0x04ba0, 0x0a5b0, 0x15176, 0x052b0, 0x0a930,  // 2010
    0x07954, 0x06aa0, 0x0ad50, 0x05b52, 0x04b60,
    0x0a6e6, 0x0a4e0, 0x0d260, 0x0ea65, 0x0d530,  // 2020
    0x05aa0, 0x076a3, 0x096d0, 0x04afb, 0x04ad0,
    0x0a4d0, 0x1d0b6, 0x0d250, 0x0d520, 0x0dd45,  // 2030
    0x0b5a0, 0x056d0, 0x055b2, 0x049b0, 0x0a577,
    0x0a4b0, 0x0aa50, 0x1b255, 0x06d20, 0x0ada0,  // 2040
    0x14b63, 0x09370, 0x049f8, 0x04970, 0x064b0,
    0x168a6, 0x0ea50, 0x06aa0, 0x1a6c4, 0x0aae0,  // 2050
    0x092e0, 0x0d2e3, 0x0c960, 0x0d557, 0x0d4a0,
    0x0da50, 0x05d55, 0x056a0, 0x0a6d0, 0x055d4,  // 2060
    0x052d0, 0x0a9b8, 0x0a950, 0x0b4a0, 0x0b6a6,
    0x0ad50, 0x055a0, 0x0aba4, 0x0a5b0, 0x052b0,  // 2070
    0x0b273, 0x06930, 0x07337, 0x06aa0, 0x0ad50,
    0x14b55, 0x04b60, 0x0a570, 0x054e4, 0x0d160,  // 2080
    0x0e968, 0x0d520, 0x0daa0, 0x16aa6, 0x056d0,
    0x04ae0, 0x0a9d4, 0x0a2d0, 0x0d150, 0x0f252,  // 2090
    0x0d520,                                      // 2100
};

// Shifting by the month number puts month 1 at bit 15 and month 12 at bit 4. The entry for 1900,
// 0x04bd8, has bit 15 clear and bit 14 set, so its first month has 29 days and its second 30.
// Month must be 1-12; month 0 would test the leap month's length bit.
constexpr int InfoMonthDays(uint32_t info, int month) {
  return (info & (0x10000u >> month)) ? 30 : 29;
}

constexpr int InfoLeapMonth(uint32_t info) { return static_cast<int>(info & 0xf); }

// The length bit has a meaning only when there is a leap month, so the low four bits are tested
// first.
constexpr int InfoLeapDays(uint32_t info) {
  if (InfoLeapMonth(info) == 0) return 0;
  return (info & 0x10000u) ? 30 : 29;
}

// 348 is twelve months of 29 days, and each set month bit adds a thirtieth day. For 1900 (0x04bd8)
// seven bits are set, giving 355, and the 29-day leap month makes 384. The loop must stop before
// bit 3, where the leap month number begins.
constexpr int InfoYearDays(uint32_t info) {
  int days = 348;
  for (uint32_t bit = 0x8000; bit > 0x8; bit >>= 1) {
    if (info & bit) ++days;
  }
  return days + InfoLeapDays(info);
}

constexpr int kYearCount = kLunarLastYear - kLunarFirstYear + 1;

// Days from lunar 1900-01-01 to the first day of each lunar year.
constexpr std::array<int32_t, kYearCount + 1> MakeYearStarts() {
  // The array has one entry more than there are years: the last one is the first day past the
  // table, which bounds the valid offsets and ends the year search.
  std::array<int32_t, kYearCount + 1> starts{};
  for (int i = 0; i < kYearCount; ++i) starts[i + 1] = starts[i] + InfoYearDays(kLunarYearInfo[i]);
  return starts;
}
constexpr std::array<int32_t, kYearCount + 1> kYearStarts = MakeYearStarts();

bool InTable(int year) { return year >= kLunarFirstYear && year <= kLunarLastYear; }

constexpr int64_t kEpochDays = DaysFromCivil(1900, 1, 31);

constexpr const char16_t* kMonthNumerals[13] = {u"",   u"一", u"二", u"三", u"四",   u"五",  u"六",
                                                u"七", u"八", u"九", u"十", u"十一", u"十二"};
// Months 1, 11 and 12 carry traditional names here, unlike in kMonthNumerals, so the two tables
// are not interchangeable.
constexpr const char16_t* kMonthNames[13] = {u"",     u"正月", u"二月", u"三月", u"四月",
                                             u"五月", u"六月", u"七月", u"八月", u"九月",
                                             u"十月", u"冬月", u"腊月"};
constexpr const char16_t* kDayNames[31] = {
    u"",     u"初一", u"初二", u"初三", u"初四", u"初五", u"初六", u"初七",
    u"初八", u"初九", u"初十", u"十一", u"十二", u"十三", u"十四", u"十五",
    u"十六", u"十七", u"十八", u"十九", u"二十", u"廿一", u"廿二", u"廿三",
    u"廿四", u"廿五", u"廿六", u"廿七", u"廿八", u"廿九", u"三十"};

}  // namespace

uint32_t LunarYearInfo(int year) {
  // The 0 for an unknown year reads as "no leap month", so the leap month functions need no range
  // check. The month and year lengths do need one, because an entry of 0 would count as twelve
  // months of 29 days.
  return InTable(year) ? kLunarYearInfo[year - kLunarFirstYear] : 0;
}

int LunarLeapMonth(int year) { return InfoLeapMonth(LunarYearInfo(year)); }

int LunarMonthDays(int year, int month) {
  if (!InTable(year) || month < 1 || month > 12) return 0;
  return InfoMonthDays(LunarYearInfo(year), month);
}

int LunarLeapMonthDays(int year) { return InfoLeapDays(LunarYearInfo(year)); }

int LunarYearDays(int year) { return InTable(year) ? InfoYearDays(LunarYearInfo(year)) : 0; }

bool SolarDateToLunarDate(int year, int month, int day, LunarDate* out) {
  *out = LunarDate();
  if (month < 1 || month > 12) return false;
  int64_t offset = DaysFromCivil(year, month, day) - kEpochDays;
  // The upper bound also guarantees that the search below stops inside the array.
  if (offset < 0 || offset >= kYearStarts[kYearCount]) return false;
  // Finds the last year start that is not after offset. Offset 384 equals the start of 1901, so
  // index becomes 1 and the remaining offset 0 is the first day of that year.
  int index = 0;
  while (kYearStarts[index + 1] <= offset) ++index;
  offset -= kYearStarts[index];
  const int lunar_year = kLunarFirstYear + index;
  const uint32_t info = kLunarYearInfo[index];
  const int leap_month = InfoLeapMonth(info);
  for (int m = 1; m <= 12; ++m) {
    const int days = InfoMonthDays(info, m);
    if (offset < days) {
      *out = LunarDate{lunar_year, m, static_cast<int>(offset) + 1, false};
      return true;
    }
    offset -= days;
    // The leap month is tried before m moves on. In 1900 months 1 to 8 hold 236 days, so offset
    // 236 is day 1 of leap month 8, not of month 9.
    if (m == leap_month) {
      const int leap_days = InfoLeapDays(info);
      if (offset < leap_days) {
        *out = LunarDate{lunar_year, m, static_cast<int>(offset) + 1, true};
        return true;
      }
      offset -= leap_days;
    }
  }
  return false;  // Unreachable: the year's length covers every offset.
}

void SolarToLunar(int64_t seconds, int* lunar_year, int* lunar_month, int* lunar_day, bool* leap) {
  int year, month, day;
  // The result can be ignored: a failed split gives month 0, which SolarDateToLunarDate rejects
  // with an all-zero date.
  SplitSecondsToDate(seconds, &year, &month, &day);
  LunarDate lunar;
  SolarDateToLunarDate(year, month, day, &lunar);
  *lunar_year = lunar.year;
  *lunar_month = lunar.month;
  *lunar_day = lunar.day;
  *leap = lunar.leap;
}

void SolarDateToLunar(int year, int month, int day, int* lunar_month, int* lunar_day) {
  bool leap = false;
  SolarDateToLunarWithLeap(year, month, day, lunar_month, lunar_day, &leap);
}

void SolarDateToLunarWithLeap(int year, int month, int day, int* lunar_month, int* lunar_day,
                              bool* leap) {
  LunarDate lunar;
  // The result is dropped because the zeros left in lunar already tell the caller that the date is
  // outside the table.
  SolarDateToLunarDate(year, month, day, &lunar);
  *lunar_month = lunar.month;
  *lunar_day = lunar.day;
  *leap = lunar.leap;
}

int64_t LunarToSolarSeconds(int year, int month, int day, int hour, int minute, bool leap) {
  if (!InTable(year) || month < 1 || month > 12 || day < 1 || day > 30) return 0;
  // This direction is narrower than SolarDateToLunarDate, which does return dates in the first
  // month of 1900 and after day 1 of month 12 in 2100. Such dates do not convert back.
  if (year == kLunarLastYear && month == 12 && day > 1) return 0;
  if (year == kLunarFirstYear && month == 1) return 0;
  const uint32_t info = LunarYearInfo(year);
  const int leap_month = InfoLeapMonth(info);
  int64_t offset = 0;
  for (int m = 1; m < month; ++m) offset += InfoMonthDays(info, m);
  if (leap_month != 0 && month == leap_month && leap) {
    if (day > InfoLeapDays(info)) return 0;
    // The leap month begins after its ordinary twin, so the twin's days are added as well.
    offset += InfoMonthDays(info, month);
  } else {
    if (day > InfoMonthDays(info, month)) return 0;
    // Months after the leap month start later by its length: in 1900 month 9 starts at offset 236
    // + 29 = 265. The ordinary twin itself is not moved.
    if (leap_month != 0 && month > leap_month) offset += InfoLeapDays(info);
  }
  const int64_t days = kYearStarts[year - kLunarFirstYear] + offset + day - 1;
  int solar_year, solar_month, solar_day;
  CivilFromDays(kEpochDays + days, &solar_year, &solar_month, &solar_day);
  // An hour or minute out of range names no time of that day, as for solar dates.
  return MakeSecondsFromLocalTime(solar_year, solar_month, solar_day, hour, minute, 0);
}

bool IsValidLunarDay(int year, int month, int day) {
  int length = LunarMonthDays(year, month);
  // In 1906 (0x16554) ordinary month 4 has 29 days and leap month 4 has 30, so day 30 is accepted
  // for month 4.
  if (length > 0 && LunarLeapMonth(year) == month && LunarLeapMonthDays(year) > length) {
    length = LunarLeapMonthDays(year);
  }
  return day <= length;
}

std::u16string GetLunarMonthNumeral(int month) {
  if (month < 1 || month > 12) return std::u16string();
  return kMonthNumerals[month];
}

std::u16string GetLunarDayName(int day) {
  if (day < 1 || day > 30) return std::u16string();
  return kDayNames[day];
}

std::u16string LunarMonthName(int month) {
  if (month < 1 || month > 12) return std::u16string();
  return kMonthNames[month];
}

std::u16string FormatLunarMonthDay(int month, int day) {
  // Both numbers are checked before anything is joined, so a bad day does not leave a bare month
  // name.
  if (month < 1 || month > 12 || day < 1 || day > 30) return std::u16string();
  return std::u16string(kMonthNames[month]) + kDayNames[day];
}

void GetLunarNamesOfSolarDate(int year, int month, int day, std::u16string* month_name,
                              std::u16string* day_name) {
  int lunar_month = 0;
  int lunar_day = 0;
  SolarDateToLunar(year, month, day, &lunar_month, &lunar_day);
  // The zeros of a date outside the table end here, before either output is written: both names
  // are set or neither is.
  if (lunar_month < 1 || lunar_month > 12 || lunar_day < 1 || lunar_day > 30) return;
  *month_name = kMonthNames[lunar_month];
  *day_name = kDayNames[lunar_day];
}

}  // namespace zettrapad
