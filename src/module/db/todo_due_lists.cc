/*
 * Moves a time by whole calendar days through its local date fields instead of adding 86400
 * seconds, which stays as the fallback when a time cannot be split or rebuilt.
 */
#include "src/module/db/todo_due_lists.h"

#include "src/tool/time/calendar.h"
#include "src/tool/time/local_time.h"

namespace zettrapad {

int64_t ShiftLocalDays(int64_t seconds, int days) {
  LocalDateTime t;
  if (!SplitUnixSecondsToLocal(seconds, &t)) return seconds + days * int64_t{86400};
  int year = 0;
  int month = 0;
  int day = 0;
  CivilFromDays(DaysFromCivil(t.year, t.month, t.day) + days, &year, &month, &day);
  const int64_t shifted = MakeSecondsFromLocalTime(year, month, day, t.hour, t.minute, t.second);
  return shifted ? shifted : seconds + days * int64_t{86400};
}

int64_t NextLocalMidnight(int64_t day_start) {
  LocalDateTime t;
  if (!SplitUnixSecondsToLocal(day_start, &t)) return day_start + 86400;
  int year = 0;
  int month = 0;
  int day = 0;
  NextDate(t.year, t.month, t.day, &year, &month, &day);
  const int64_t midnight = LocalMidnight(year, month, day);
  // A midnight not later than |day_start| would make the day empty or backward.
  return midnight > day_start ? midnight : day_start + 86400;
}

}  // namespace zettrapad
