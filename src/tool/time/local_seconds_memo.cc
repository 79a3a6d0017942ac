/*
 * Looks the six fields up in an ordered map and converts only on a miss, so a failed conversion's
 * 0 is remembered like any other result; text of spaces returns 0 without touching the map.
 */
#include "src/tool/time/local_seconds_memo.h"

#include "src/tool/time/local_time.h"

namespace zettrapad {

int64_t LocalSecondsMemo::Seconds(int year, int month, int day, int hour, int minute, int second) {
  const auto [it, fresh] = seen_.try_emplace({year, month, day, hour, minute, second}, 0);
  if (fresh) it->second = MakeSecondsFromLocalTime(year, month, day, hour, minute, second);
  return it->second;
}

int64_t LocalSecondsMemo::TextSeconds(std::u16string_view text) {
  int y, mo, d, h, mi, s;
  if (!ParseDateTimeText(text, &y, &mo, &d, &h, &mi, &s)) return 0;
  return Seconds(y, mo, d, h, mi, s);
}

}  // namespace zettrapad
