// Derives the lunar months from astronomy and compares them with the lunar year
// table: a month begins on the day (at UTC+8) of a new moon, the month that holds
// the winter solstice is the 11th, and in a year of 13 months from one 11th month
// to the next the first month without a principal solar term is the leap month.
// New moons follow J. Meeus, Astronomical Algorithms, ch. 49 (true phases), the
// sun's apparent longitude ch. 25 (low accuracy), and Delta T the polynomials of
// Espenak and Meeus. From 1979 on every month start and leap month of the table
// agrees; earlier years follow the calendars of their time, computed with older
// ephemerides, and differ by a day in some months.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <tuple>
#include <vector>

#include "src/tool/time/calendar.h"
#include "src/tool/time/local_time.h"
#include "src/tool/time/lunar_calendar.h"
#include "tests/src/tool/time/time_test_util.h"

namespace zettrapad {
namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr int kFirstCheckedYear = 1979;

double Rad(double degrees) { return degrees * kPi / 180.0; }

double DeltaTSeconds(double year) {
  const double t = year - 2000;
  if (year < 2005) {
    return 63.86 + 0.3345 * t - 0.060374 * t * t + 0.0017275 * t * t * t +
           0.000651814 * t * t * t * t + 0.00002373599 * t * t * t * t * t;
  }
  if (year < 2050) return 62.92 + 0.32217 * t + 0.005589 * t * t;
  const double u = (year - 1820) / 100;
  return -20 + 32 * u * u - 0.5628 * (2150 - year);
}

// Julian ephemeris day of true new moon number k (k = 0 near 2000-01-06).
double NewMoon(double k) {
  const double t = k / 1236.85;
  const double t2 = t * t, t3 = t2 * t, t4 = t3 * t;
  const double jde =
      2451550.09766 + 29.530588861 * k + 0.00015437 * t2 - 0.000000150 * t3 + 0.00000000073 * t4;
  const double e = 1 - 0.002516 * t - 0.0000074 * t2;
  const double m = Rad(2.5534 + 29.10535670 * k - 0.0000014 * t2 - 0.00000011 * t3);
  const double mp =
      Rad(201.5643 + 385.81693528 * k + 0.0107582 * t2 + 0.00001238 * t3 - 0.000000058 * t4);
  const double f =
      Rad(160.7108 + 390.67050284 * k - 0.0016118 * t2 - 0.00000227 * t3 + 0.000000011 * t4);
  const double o = Rad(124.7746 - 1.56375588 * k + 0.0020672 * t2 + 0.00000215 * t3);
  double s = -0.40720 * sin(mp) + 0.17241 * e * sin(m) + 0.01608 * sin(2 * mp) +
             0.01039 * sin(2 * f) + 0.00739 * e * sin(mp - m) - 0.00514 * e * sin(mp + m) +
             0.00208 * e * e * sin(2 * m) - 0.00111 * sin(mp - 2 * f) - 0.00057 * sin(mp + 2 * f) +
             0.00056 * e * sin(2 * mp + m) - 0.00042 * sin(3 * mp) + 0.00042 * e * sin(m + 2 * f) +
             0.00038 * e * sin(m - 2 * f) - 0.00024 * e * sin(2 * mp - m) - 0.00017 * sin(o) -
             0.00007 * sin(mp + 2 * m) + 0.00004 * sin(2 * mp - 2 * f) + 0.00004 * sin(3 * m) +
             0.00003 * sin(mp + m - 2 * f) + 0.00003 * sin(2 * mp + 2 * f) -
             0.00003 * sin(mp + m + 2 * f) + 0.00003 * sin(mp - m + 2 * f) -
             0.00002 * sin(mp - m - 2 * f) - 0.00002 * sin(3 * mp + m) + 0.00002 * sin(4 * mp);
  const double planetary[14][3] = {
      {299.77, 0.107408, 0.000325},  {251.88, 0.016321, 0.000165}, {251.83, 26.651886, 0.000164},
      {349.42, 36.412478, 0.000126}, {84.66, 18.206239, 0.000110}, {141.74, 53.303771, 0.000062},
      {207.14, 2.453732, 0.000060},  {154.84, 7.306860, 0.000056}, {34.52, 27.261239, 0.000047},
      {207.19, 0.121824, 0.000042},  {291.34, 1.844379, 0.000040}, {161.72, 24.198154, 0.000037},
      {239.56, 25.513099, 0.000035}, {331.55, 3.592518, 0.000023}};
  for (int i = 0; i < 14; ++i) {
    double angle = planetary[i][0] + planetary[i][1] * k;
    if (i == 0) angle -= 0.009173 * t2;
    s += planetary[i][2] * sin(Rad(angle));
  }
  return jde + s;
}

double SunApparentLongitude(double jde) {
  const double t = (jde - 2451545) / 36525;
  const double l0 = 280.46646 + 36000.76983 * t + 0.0003032 * t * t;
  const double m = Rad(357.52911 + 35999.05029 * t - 0.0001537 * t * t);
  const double c = (1.914602 - 0.004817 * t - 0.000014 * t * t) * sin(m) +
                   (0.019993 - 0.000101 * t) * sin(2 * m) + 0.000289 * sin(3 * m);
  const double o = Rad(125.04 - 1934.136 * t);
  return std::fmod(std::fmod(l0 + c - 0.00569 - 0.00478 * sin(o), 360) + 360, 360);
}

// The moment the sun's apparent longitude reaches |angle|, starting near |jde|.
double SolarTerm(double jde, double angle) {
  for (int i = 0; i < 60; ++i) {
    const double d =
        std::fmod(std::fmod(angle - SunApparentLongitude(jde) + 180, 360) + 360, 360) - 180;
    if (std::fabs(d) < 1e-7) break;
    jde += d * 365.2422 / 360;
  }
  return jde;
}

// Day number (days since 1970-01-01) of a moment's date at UTC+8.
int64_t DayAtUtcPlus8(double jde) {
  const double year = 2000 + (jde - 2451545) / 365.25;
  const double jd = jde - DeltaTSeconds(year) / 86400 + 8.0 / 24;
  return static_cast<int64_t>(std::floor(jd - 2440587.5));
}

struct Month {
  int year, month;
  bool leap;
  int64_t start;
  bool operator==(const Month&) const = default;
};

std::vector<Month> AstronomicalMonths(int first_year, int last_year) {
  std::vector<int64_t> moons;
  for (double k = std::floor((first_year - 2002) * 12.3685);; ++k) {
    moons.push_back(DayAtUtcPlus8(NewMoon(k)));
    if (moons.back() > DaysFromCivil(last_year + 2, 1, 1)) break;
  }
  std::vector<int64_t> principal_terms;
  std::vector<int64_t> solstices;  // index: year - (first_year - 2)
  for (int year = first_year - 2; year <= last_year + 1; ++year) {
    const double mid_year = 2451545 + 365.2422 * (year - 2000) + 182;
    for (int angle = 0; angle < 360; angle += 30) {
      principal_terms.push_back(DayAtUtcPlus8(SolarTerm(mid_year + (angle - 100) * 1.0146, angle)));
    }
    solstices.push_back(DayAtUtcPlus8(SolarTerm(mid_year + 174, 270)));
  }
  std::sort(principal_terms.begin(), principal_terms.end());
  const auto eleventh_month = [&](int year) {
    const int64_t solstice = solstices[year - (first_year - 2)];
    return std::upper_bound(moons.begin(), moons.end(), solstice) - moons.begin() - 1;
  };
  std::vector<Month> months;
  for (int year = first_year - 1; year <= last_year + 1; ++year) {
    const auto from = eleventh_month(year - 1);
    const auto to = eleventh_month(year);
    const bool leap_year = to - from == 13;
    bool leap_done = false;
    int number = 11;
    int lunar_year = year - 1;
    months.push_back({lunar_year, number, false, moons[from]});
    for (auto i = from + 1; i < to; ++i) {
      const auto term = std::lower_bound(principal_terms.begin(), principal_terms.end(), moons[i]);
      const bool has_term = term != principal_terms.end() && *term < moons[i + 1];
      if (leap_year && !leap_done && !has_term) {
        months.push_back({lunar_year, number, true, moons[i]});
        leap_done = true;
        continue;
      }
      if (++number == 13) {
        number = 1;
        lunar_year = year;
      }
      months.push_back({lunar_year, number, false, moons[i]});
    }
  }
  return months;
}

TEST(LunarAstronomyTest, TableMonthsFollowNewMoonsAndSolarTerms) {
  ScopedTimeZone zone(kZoneShanghai);
  const std::vector<Month> months = AstronomicalMonths(kFirstCheckedYear, kLunarLastYear);
  int checked = 0;
  for (const Month& m : months) {
    if (m.year < kFirstCheckedYear || m.year > kLunarLastYear) continue;
    if (m.year == kLunarLastYear && m.month == 12) continue;  // refused after its first day
    int y, mo, d;
    SplitSecondsToDate(LunarToSolarSeconds(m.year, m.month, 1, 0, 0, m.leap), &y, &mo, &d);
    EXPECT_EQ(DaysFromCivil(y, mo, d), m.start)
        << "lunar " << m.year << "-" << m.month << (m.leap ? " leap" : "");
    if (m.leap) {
      EXPECT_EQ(LunarLeapMonth(m.year), m.month) << m.year;
    }
    ++checked;
  }
  // Every year of the range took part, leap months included.
  int table_months = 0;
  for (int year = kFirstCheckedYear; year <= kLunarLastYear; ++year) {
    table_months += 12 + (LunarLeapMonth(year) != 0 ? 1 : 0);
  }
  EXPECT_EQ(checked, table_months - 1);
}

}  // namespace
}  // namespace zettrapad
