#include "src/tool/time/time_format.h"

#include <gtest/gtest.h>

#include "kit/base/string_util.h"
#include "src/tool/time/local_time.h"
#include "tests/src/tool/time/time_test_util.h"

namespace zettrapad {
namespace {

class TimeFormatTest : public ::testing::Test {
 protected:
  ScopedTimeZone zone_{kZoneShanghai};
};

TEST_F(TimeFormatTest, FormatsOfATimeValue) {
  const int64_t t = T(2024, 5, 6, 7, 8, 9);
  EXPECT_EQ(FormatSecondsAsDateTime(t), u"2024-05-06 07:08:09");
  EXPECT_EQ(FormatCompactDateTime(t), u"20240506070809");
  EXPECT_EQ(FormatDateWithSeparator(t, u"."), u"2024.5.6");
  EXPECT_EQ(FormatSecondsAsDateWithSeparator(t, u"/"), u"2024/5/6");
  EXPECT_EQ(FormatDateWithWeekday(t, u"."), u"2024.5.6 周一");
  EXPECT_EQ(FormatSecondsAsDateAndWeekday(T(2024, 5, 5), u"-"), u"2024-5-5 周日");

  std::u16string date, time;
  FormatSecondsShort(T(1999, 12, 31, 23, 5), &date, &time);
  EXPECT_EQ(date, u"1999-12-31");
  EXPECT_EQ(time, u"23:05");
  const int64_t now = GetCurrentSeconds();
  FormatSecondsAsDateAndTime(now, &date, &time);
  EXPECT_EQ(date.size(), 5u);  // "%02d-%02d" in the current year
}

TEST_F(TimeFormatTest, TheNullTime) {
  ScopedTimeZone fixed(kZoneFixedPlus8);
  EXPECT_EQ(FormatSecondsAsDateTime(0), u"1601-01-01 08:00:00");
  EXPECT_EQ(FormatCompactDateTime(0), u"16010101080000");
}

TEST_F(TimeFormatTest, NowShort) {
  const std::u16string text = FormatNowShort();
  EXPECT_NE(text.find(u'/'), std::u16string::npos);
  EXPECT_EQ(text.substr(text.size() - 3, 1), u":");
  EXPECT_EQ(FormatNowAsNoteTitle().substr(0, 3), text.substr(0, 3));
}

TEST_F(TimeFormatTest, RelativeDates) {
  const int64_t now = T(2024, 5, 6, 15, 0);
  struct Case {
    int y, m, d;
    bool solar;
    std::u16string label;
    bool past, near;
  } cases[] = {
      {2024, 5, 4, true, u"前天", true, false},
      {2024, 5, 5, true, u"昨天", true, false},
      {2024, 5, 6, true, u"今天", false, true},
      {2024, 5, 7, true, u"明天", false, true},
      {2024, 5, 8, true, u"后天", false, true},
      {2024, 5, 9, true, u"05-09", false, false},
      {2024, 5, 3, true, u"05-03", true, false},
      {2025, 1, 2, true, u"2025-01-02", false, false},
      {2023, 12, 31, true, u"2023-12-31", true, false},
      {2024, 2, 10, false, u"正月 初一", true, false},
      {2025, 1, 29, false, u"2025年 正月初一", false, false},
      {2024, 5, 7, false, u"明天", false, true},
      {2024, 2, 30, true, u"02-30", true, false},
  };
  for (const Case& c : cases) {
    const RelativeDate r = FormatRelativeDateAt(c.y, c.m, c.d, c.solar, now);
    EXPECT_EQ(r.label, c.label) << c.y << "-" << c.m << "-" << c.d;
    EXPECT_EQ(r.past, c.past) << c.y << "-" << c.m << "-" << c.d;
    EXPECT_EQ(r.near, c.near) << c.y << "-" << c.m << "-" << c.d;
  }
}

TEST_F(TimeFormatTest, RelativeDatesAcrossDaylightSaving) {
  ScopedTimeZone zone(kZoneNewYork);
  const int64_t now = T(2024, 3, 9, 23, 30);  // the night before the clocks go forward
  EXPECT_EQ(FormatRelativeDateAt(2024, 3, 10, true, now).label, u"明天");
  EXPECT_EQ(FormatRelativeDateAt(2024, 3, 11, true, now).label, u"后天");
  EXPECT_EQ(FormatRelativeDateAt(2024, 3, 12, true, now).label, u"03-12");
}

TEST_F(TimeFormatTest, TodoDateParts) {
  const int64_t now = T(2024, 5, 6, 15, 0);
  struct Case {
    std::u16string pattern, at;
    bool ok;
    std::u16string label;
    bool has_time;
    std::u16string time;
  } cases[] = {
      {u"every_day", u"2024-05-07 08:05:00", true, u"明天", true, u"08:05"},
      {u"every_day", u"2024-05-20", true, u"05-20", false, u""},
      {u"every_lunar_year", u"2024-06-10 00:00:00", true, u"五月 初五", true, u"00:00"},
      {u"", u"2024-06-10", true, u"五月 初五", false, u""},
      {u"once", u"", false, u"", false, u""},
      {u"once", u"   ", false, u"", false, u""},
  };
  for (const Case& c : cases) {
    const TodoDateParts parts = FormatTodoDatePartsAt(c.pattern, c.at, now);
    EXPECT_EQ(parts.ok, c.ok) << nbase::WideToUtf8(c.at);
    EXPECT_EQ(parts.date.label, c.label) << nbase::WideToUtf8(c.at);
    EXPECT_EQ(parts.has_time, c.has_time) << nbase::WideToUtf8(c.at);
    EXPECT_EQ(parts.time, c.time) << nbase::WideToUtf8(c.at);
  }
  bool has_date = true, past = true, near = true, has_time = true;
  std::u16string date_text = u"x", time_text = u"y";
  DescribeConstantAt(u"once", u"", &has_date, &date_text, &past, &near, &has_time, &time_text);
  EXPECT_FALSE(has_date || past || near || has_time);
  EXPECT_TRUE(date_text.empty() && time_text.empty());
}

TEST_F(TimeFormatTest, TodoItemDueText) {
  const std::u16string pattern = u"every_day";
  const std::u16string over = u"never";
  const std::u16string at = u"2024-05-06 09:00:00";
  const std::u16string on = u"on";
  const std::u16string off = u"off";
  TodoNotifyFields f;
  f.notify_sms = off;
  f.notify_desktop_popup = on;
  f.notify_mobile_popup = off;
  f.notify_hour = 9;
  f.notify_minute = 5;
  f.constant_pattern = pattern;
  f.constant_over_pattern = over;
  f.constant_year_from = 2024;
  f.constant_month_from = 1;
  f.constant_day_from = 1;
  f.constant_at = at;
  std::u16string text;
  EXPECT_TRUE(FormatTodoItemDueText(f, &text));
  EXPECT_EQ(text, u"2024-05-07 09:05:00");
  f.notify_desktop_popup = off;
  EXPECT_TRUE(CalcNextTodoConstantAt(f, &text));
  EXPECT_EQ(text, u"2024-05-07");
  const std::u16string none = u"";
  f.constant_pattern = none;
  EXPECT_FALSE(FormatTodoItemDueText(f, &text));
  EXPECT_EQ(text, at);
}

}  // namespace
}  // namespace zettrapad
