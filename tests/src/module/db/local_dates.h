// Calendar dates in the pinned local zone for the tests of the to-do views:
// date-time texts as constant_at holds them and local midnights.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

#include "src/tool/time/calendar.h"
#include "src/tool/time/local_time.h"

namespace zettrapad::test {

struct Date {
  int year;
  int month;
  int day;

  Date Plus(int days) const {
    Date d{};
    CivilFromDays(DaysFromCivil(year, month, day) + days, &d.year, &d.month, &d.day);
    return d;
  }
  std::string At(const char* time) const {
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %s", year, month, day, time);
    return text;
  }
  int64_t Midnight() const { return LocalMidnight(year, month, day); }
};

}  // namespace zettrapad::test
