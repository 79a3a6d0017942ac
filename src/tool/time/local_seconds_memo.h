// MakeSecondsFromLocalTime remembered over one pass through many items, most
// of them on a few days: each conversion asks the C library for the time
// zone, which checks the zone file again every time. Lives for one pass (a
// zone change after it is seen by the next); one thread.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string_view>

namespace zettrapad {

class LocalSecondsMemo {
 public:
  // As MakeSecondsFromLocalTime.
  int64_t Seconds(int year, int month, int day, int hour, int minute, int second);
  // As DateTimeTextToSeconds.
  int64_t TextSeconds(std::u16string_view text);

 private:
  std::map<std::array<int, 6>, int64_t> seen_;
};

}  // namespace zettrapad
