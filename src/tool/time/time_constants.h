// Keys and limits that the time calculations compare against. They hold the same
// texts and numbers as the program's constants object; the calendar code keeps its
// own copy so that it builds and tests without the application core.
#pragma once

#include <cstdint>
#include <string_view>

namespace zettrapad {

// The value of every on/off switch that is on.
inline constexpr std::u16string_view kSettingOn = u"on";

// Remind patterns of remind items.
inline constexpr std::u16string_view kRemindPatternOnce = u"once";
inline constexpr std::u16string_view kRemindPatternLoop = u"loop";
inline constexpr std::u16string_view kRemindPatternEveryDay = u"every_day";
inline constexpr std::u16string_view kRemindPatternEveryWeek = u"every_week";
inline constexpr std::u16string_view kRemindPatternEveryMonth = u"every_month";
inline constexpr std::u16string_view kRemindPatternEverySolarYear = u"every_solar_year";
inline constexpr std::u16string_view kRemindPatternEveryLunarYear = u"every_lunar_year";

// Repeat patterns of to-do items; the empty text means no repeat.
inline constexpr std::u16string_view kTodoPatternNone = u"";
inline constexpr std::u16string_view kTodoPatternOnce = u"once";
inline constexpr std::u16string_view kTodoPatternDate = u"date";
inline constexpr std::u16string_view kTodoPatternEveryDay = u"every_day";
inline constexpr std::u16string_view kTodoPatternEveryWeek = u"every_week";
inline constexpr std::u16string_view kTodoPatternEveryMonth = u"every_month";
inline constexpr std::u16string_view kTodoPatternEveryLunarYear = u"every_lunar_year";
inline constexpr std::u16string_view kTodoPatternEverySolarYear = u"every_solar_year";

// How a to-do repeat ends.
inline constexpr std::u16string_view kOverPatternNever = u"never";
inline constexpr std::u16string_view kOverPatternTimes = u"times";
inline constexpr std::u16string_view kOverPatternDate = u"date";

// Lead-time token meaning "at the time itself".
inline constexpr std::u16string_view kAheadRight = u"right";

// The latest time value the program schedules: 2099-12-31 23:59:59 at UTC+8.
inline constexpr int64_t kLatestTime = 4102415999LL;
// The end date of repeats that never end.
inline constexpr int kDefaultEndYear = 2099;
inline constexpr int kDefaultEndMonth = 12;
inline constexpr int kDefaultEndDay = 31;

}  // namespace zettrapad
