// Helpers of the time tests: a pinned local time zone and local times.
#pragma once

#include <stdlib.h>
#include <time.h>

#include <cstdint>
#include <optional>
#include <string>

#include "src/tool/time/local_time.h"

namespace zettrapad {

inline constexpr char kZoneShanghai[] = "Asia/Shanghai";
inline constexpr char kZoneNewYork[] = "America/New_York";
// A fixed UTC+8 without history, for the null time of 1601.
inline constexpr char kZoneFixedPlus8[] = "CST-8";

// Pins the process's local time zone for one test and restores it afterwards.
class ScopedTimeZone {
 public:
  explicit ScopedTimeZone(const char* zone) {
    if (const char* old = getenv("TZ")) old_ = old;
    setenv("TZ", zone, 1);
    tzset();
  }
  ~ScopedTimeZone() {
    if (old_) {
      setenv("TZ", old_->c_str(), 1);
    } else {
      unsetenv("TZ");
    }
    tzset();
  }
  ScopedTimeZone(const ScopedTimeZone&) = delete;
  ScopedTimeZone& operator=(const ScopedTimeZone&) = delete;

 private:
  std::optional<std::string> old_;
};

// A local date and time in the pinned zone (0 when it is no valid time).
inline int64_t T(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) {
  return MakeSecondsFromLocalTime(y, mo, d, h, mi, s);
}

}  // namespace zettrapad
