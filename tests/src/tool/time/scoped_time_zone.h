// Pins the process's local time zone for one test and restores it afterwards.
#pragma once

#include <stdlib.h>
#include <time.h>

#include <optional>
#include <string>

namespace zettrapad {

inline constexpr char kZoneShanghai[] = "Asia/Shanghai";
inline constexpr char kZoneNewYork[] = "America/New_York";
// A fixed UTC+8 without history, for the null time of 1601.
inline constexpr char kZoneFixedPlus8[] = "CST-8";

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

}  // namespace zettrapad
