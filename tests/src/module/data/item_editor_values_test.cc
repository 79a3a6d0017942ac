// The reminder rules of the remind and time-axis item editors: next reminders
// per pattern, the numbers a pattern starts with, and the repairs that keep
// every shown number inside its combo box.
#include <gtest/gtest.h>

#include "src/module/data/remind_item_data/remind_item_values.h"
#include "src/module/data/timeaxis_item_data/timeaxis_item_values.h"
#include "src/tool/time/item_remind.h"
#include "src/tool/time/local_time.h"
#include "src/tool/time/lunar_calendar.h"

namespace zettrapad {
namespace {

int64_t At(int y, int mo, int d, int h, int mi) {
  return MakeSecondsFromLocalTime(y, mo, d, h, mi, 0);
}

// Wednesday 10 April 2024, 09:30.
const int64_t kNow = At(2024, 4, 10, 9, 30);

RemindItemInfoRecord Item(const char16_t* pattern, const char16_t* desktop = u"on") {
  RemindItemInfoRecord item;
  item.remind_sms = u"off";
  item.remind_desktop_popup = desktop;
  item.remind_mobile_popup = u"off";
  item.remind_pattern = pattern;
  return item;
}

int64_t Next(const RemindItemInfoRecord& item, int64_t now = kNow) {
  return RemindRecordNextRemindAt(item, [now] { return now; });
}

TEST(RemindItemNextRemind, PerPattern) {
  struct Case {
    const char* name;
    RemindItemInfoRecord item;
    int64_t now;
    int64_t expected;
  };
  auto once = [](int y, int mo, int d, int h, int mi, const char16_t* desktop = u"on") {
    RemindItemInfoRecord item = Item(u"once", desktop);
    item.remind_year = y;
    item.remind_month = mo;
    item.remind_day = d;
    item.remind_hour = h;
    item.remind_minute = mi;
    return item;
  };
  auto daily = [](int h, int mi) {
    RemindItemInfoRecord item = Item(u"every_day");
    item.remind_hour = h;
    item.remind_minute = mi;
    return item;
  };
  auto monthly = [](int64_t days, int h, int mi) {
    RemindItemInfoRecord item = Item(u"every_month");
    item.remind_days_of_month = days;
    item.remind_hour = h;
    item.remind_minute = mi;
    return item;
  };
  auto yearly = [](int mo, int d) {
    RemindItemInfoRecord item = Item(u"every_solar_year");
    item.remind_month = mo;
    item.remind_day = d;
    item.remind_hour = 8;
    return item;
  };
  RemindItemInfoRecord mobile_only = once(2024, 4, 11, 8, 0, u"off");
  mobile_only.remind_mobile_popup = u"on";
  RemindItemInfoRecord sunday = Item(u"every_week");
  sunday.remind_days_of_week = 64;
  sunday.remind_hour = 8;
  const Case cases[] = {
      {"channels off", once(2024, 4, 11, 8, 0, u"off"), kNow, 0},
      {"ON is off", once(2024, 4, 11, 8, 0, u"ON"), kNow, 0},
      {"mobile only", mobile_only, kNow, At(2024, 4, 11, 8, 0)},
      {"once a minute past", once(2024, 4, 10, 9, 29), kNow, 0},
      {"once a minute ahead", once(2024, 4, 10, 9, 31), kNow, At(2024, 4, 10, 9, 31)},
      {"every day at now", daily(9, 30), kNow, At(2024, 4, 11, 9, 30)},
      {"every day later today", daily(18, 0), kNow, At(2024, 4, 10, 18, 0)},
      {"sunday only, sunday after the time", sunday, At(2024, 4, 14, 9, 0), At(2024, 4, 21, 8, 0)},
      {"the 31st from April", monthly(int64_t{1} << 30, 8, 0), kNow, At(2024, 5, 31, 8, 0)},
      {"29 February", yearly(2, 29), kNow, At(2028, 2, 29, 8, 0)},
      {"30 February", yearly(2, 30), kNow, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(Next(c.item, c.now), c.expected) << c.name;
}

TEST(RemindItemNextRemind, TeamAndPersonalRecordsAgree) {
  RemindItemInfoRecord personal = Item(u"once");
  personal.remind_year = 2090;
  personal.remind_month = 6;
  personal.remind_day = 1;
  personal.remind_hour = 7;
  TeamRemindItemRecord team;
  static_cast<RemindItemRemindData&>(team) = personal;
  int64_t a = -1;
  int64_t b = -1;
  ComputeRemindItemInfoNextRemindAt(personal, &a);
  ComputeRemindItemInfoNextRemindAt(team, &b);
  EXPECT_EQ(a, At(2090, 6, 1, 7, 0));
  EXPECT_EQ(b, a);
}

RemindItemModifyInfo Values(const char16_t* pattern) {
  RemindItemModifyInfo v;
  v.remind_pattern = pattern;
  return v;
}

TEST(RemindPatternDefaults, PerPattern) {
  int ly = 0, lm = 0, ld = 0;
  bool leap = false;
  SolarToLunar(kNow, &ly, &lm, &ld, &leap);
  struct Case {
    const char16_t* pattern;
    RemindItemRemindData expected;
  };
  auto numbers = [](auto fill) {
    RemindItemRemindData d;
    fill(d);
    return d;
  };
  const Case cases[] = {
      {u"once", numbers([](auto& d) {
         d.remind_year = 2024, d.remind_month = 4, d.remind_day = 10, d.remind_hour = 9,
         d.remind_minute = 30;
       })},
      {u"loop", numbers([](auto& d) {
         d.remind_days_of_week = 31, d.remind_hour_to = 23, d.remind_minute_to = 59,
         d.remind_interval = 30;
       })},
      {u"every_day", numbers([](auto& d) { d.remind_hour = 9, d.remind_minute = 30; })},
      {u"every_week", numbers([](auto& d) {
         d.remind_days_of_week = 4, d.remind_hour = 9, d.remind_minute = 30;
       })},
      {u"every_month", numbers([](auto& d) {
         d.remind_days_of_month = 1 << 9, d.remind_hour = 9, d.remind_minute = 30;
       })},
      {u"every_solar_year", numbers([](auto& d) {
         d.remind_month = 4, d.remind_day = 10, d.remind_hour = 9, d.remind_minute = 30;
       })},
      {u"every_lunar_year", numbers([&](auto& d) {
         d.remind_month = lm, d.remind_day = ld, d.remind_hour = 9, d.remind_minute = 30;
       })},
  };
  for (const Case& c : cases) {
    RemindItemModifyInfo v = Values(c.pattern);
    v.remind_interval = 99;
    v.remind_year = 1999;
    ResetRemindPatternDefaultsAt(&v, kNow);
    RemindItemRemindData expected = c.expected;
    expected.remind_pattern = c.pattern;
    EXPECT_EQ(static_cast<RemindItemRemindData&>(v), expected)
        << std::string(c.pattern, c.pattern + 4);
  }
}

TEST(RemindItemRepair, KeepsEveryNumberInsideItsCombo) {
  struct Case {
    const char* name;
    RemindItemModifyInfo in;
    RemindItemRemindData out;
  };
  auto make = [](const char16_t* pattern, auto fill) {
    RemindItemModifyInfo v = Values(pattern);
    fill(v);
    return v;
  };
  auto data = [](const RemindItemModifyInfo& v) {
    return static_cast<const RemindItemRemindData&>(v);
  };
  const auto once_ok = make(u"once", [](auto& v) {
    v.remind_year = 2030, v.remind_month = 2, v.remind_day = 28, v.remind_hour = 23,
    v.remind_minute = 59;
  });
  const Case cases[] = {
      {"once valid stays", once_ok, data(once_ok)},
      {"once 30 February",
       make(u"once",
            [](auto& v) {
              v.remind_year = 2030, v.remind_month = 2, v.remind_day = 30, v.remind_hour = 8;
            }),
       data(make(u"once",
                 [](auto& v) {
                   v.remind_year = 2024, v.remind_month = 4, v.remind_day = 10, v.remind_hour = 8;
                 }))},
      {"once year 2150",
       make(u"once",
            [](auto& v) {
              v.remind_year = 2150, v.remind_month = 1, v.remind_day = 1, v.remind_hour = 8;
            }),
       data(make(u"once",
                 [](auto& v) {
                   v.remind_year = 2024, v.remind_month = 4, v.remind_day = 10, v.remind_hour = 8;
                 }))},
      {"once minute 60",
       make(u"once",
            [](auto& v) {
              v.remind_year = 2030, v.remind_month = 1, v.remind_day = 1, v.remind_hour = 8,
              v.remind_minute = 60;
            }),
       data(make(u"once",
                 [](auto& v) {
                   v.remind_year = 2030, v.remind_month = 1, v.remind_day = 1, v.remind_hour = 9,
                   v.remind_minute = 30;
                 }))},
      {"loop negative bounds",
       make(u"loop",
            [](auto& v) {
              v.remind_days_of_week = 0, v.remind_hour_from = -1, v.remind_minute_from = -5,
              v.remind_hour_to = -1, v.remind_minute_to = -1, v.remind_interval = 0;
            }),
       data(make(u"loop",
                 [](auto& v) {
                   v.remind_days_of_week = 31, v.remind_hour_to = 23, v.remind_minute_to = 59,
                   v.remind_interval = 30;
                 }))},
      {"loop too large",
       make(u"loop",
            [](auto& v) {
              v.remind_days_of_week = 3, v.remind_hour_from = 24, v.remind_minute_from = 60,
              v.remind_hour_to = 24, v.remind_minute_to = 60, v.remind_interval = 24 * 60;
            }),
       data(make(u"loop",
                 [](auto& v) {
                   v.remind_days_of_week = 3, v.remind_hour_to = 23, v.remind_minute_to = 59,
                   v.remind_interval = 30;
                 }))},
      {"every week empty", make(u"every_week", [](auto& v) { v.remind_hour = 25; }),
       data(make(
           u"every_week",
           [](auto& v) { v.remind_days_of_week = 4, v.remind_hour = 9, v.remind_minute = 30; }))},
      {"every month empty", make(u"every_month", [](auto& v) { v.remind_hour = 7; }),
       data(make(u"every_month",
                 [](auto& v) { v.remind_days_of_month = 1 << 9, v.remind_hour = 7; }))},
      {"solar month 13",
       make(u"every_solar_year", [](auto& v) { v.remind_month = 13, v.remind_day = 5; }),
       data(make(u"every_solar_year", [](auto& v) { v.remind_month = 4, v.remind_day = 5; }))},
      {"solar 30 February",
       make(u"every_solar_year", [](auto& v) { v.remind_month = 2, v.remind_day = 30; }),
       data(make(u"every_solar_year", [](auto& v) { v.remind_month = 2, v.remind_day = 10; }))},
      {"unknown pattern", make(u"hourly", [](auto& v) { v.remind_hour = 99; }),
       data(make(u"hourly", [](auto& v) { v.remind_hour = 99; }))},
  };
  for (const Case& c : cases) {
    RemindItemModifyInfo v = c.in;
    RepairRemindItemValuesAt(&v, kNow);
    EXPECT_EQ(data(v), c.out) << c.name;
  }
}

TEST(RemindItemRepair, SolarDayNeverPassesItsMonth) {
  // On the 31st, February's impossible day becomes its last, not the 31st.
  RemindItemModifyInfo v = Values(u"every_solar_year");
  v.remind_month = 2;
  v.remind_day = 30;
  RepairRemindItemValuesAt(&v, At(2024, 1, 31, 10, 0));
  EXPECT_EQ(v.remind_day, 29);
  v.remind_month = 4;
  v.remind_day = 0;
  RepairRemindItemValuesAt(&v, At(2024, 1, 31, 10, 0));
  EXPECT_EQ(v.remind_day, 30);
}

TEST(NewRemindItemValues, DesktopPopupOnceAtNow) {
  const RemindItemModifyInfo v = MakeNewRemindItemValues(kNow);
  EXPECT_EQ(v.remind_desktop_popup, u"on");
  EXPECT_EQ(v.remind_sms, u"off");
  EXPECT_EQ(v.remind_mobile_popup, u"off");
  EXPECT_EQ(v.remind_pattern, u"once");
  EXPECT_EQ(v.remind_year, 2024);
  EXPECT_EQ(v.remind_day, 10);
  EXPECT_EQ(v.remind_minute, 30);
  EXPECT_EQ(v.remind_interval, 0);
}

TimeAxisItemInfoRecord AxisItem(int y, int mo, int d, int h, int mi, const char16_t* desktop) {
  TimeAxisItemInfoRecord item;
  item.remind_sms = u"off";
  item.remind_desktop_popup = desktop;
  item.remind_mobile_popup = u"off";
  item.remind_year = y;
  item.remind_month = mo;
  item.remind_day = d;
  item.remind_hour = h;
  item.remind_minute = mi;
  return item;
}

TEST(TimeAxisItemTimes, ReminderAndAxisTime) {
  struct Case {
    const char* name;
    TimeAxisItemInfoRecord item;
    int64_t next;
    int64_t complete;
  };
  const Case cases[] = {
      {"channels off", AxisItem(2024, 4, 11, 8, 0, u"off"), 0, At(2024, 4, 11, 8, 0)},
      {"On is off", AxisItem(2024, 4, 11, 8, 0, u"On"), 0, At(2024, 4, 11, 8, 0)},
      {"ahead", AxisItem(2024, 4, 11, 8, 0, u"on"), At(2024, 4, 11, 8, 0), At(2024, 4, 11, 8, 0)},
      // The minute under way is due at once, not passed over.
      {"now exactly", AxisItem(2024, 4, 10, 9, 30, u"on"), kNow, kNow},
      {"29 February 2023", AxisItem(2023, 2, 29, 8, 0, u"on"), 0, At(2023, 2, 29, 8, 0)},
      {"month 13 off", AxisItem(2024, 13, 1, 8, 0, u"off"), 0, 0},
  };
  for (const Case& c : cases) {
    int64_t next = -1;
    int64_t complete = -1;
    TimeAxisRecordRemindTimes(
        c.item, [] { return kNow; }, &next, &complete);
    EXPECT_EQ(next, c.next) << c.name;
    EXPECT_EQ(complete, c.complete) << c.name;
  }
  // The team row gives what the personal record gives, recipients aside.
  TimeAxisItemInfoRecord personal = AxisItem(2090, 1, 2, 3, 4, u"on");
  TeamTimeAxisItemRecord team;
  static_cast<TimeAxisItemRemindData&>(team) = personal;
  int64_t n1 = 0, c1 = 0, n2 = 0, c2 = 0;
  ComputeTimeAxisItemInfoRemindAt(personal, &n1, &c1);
  ComputeTimeAxisItemRemindAt(team, &n2, &c2);
  EXPECT_EQ(n1, At(2090, 1, 2, 3, 4));
  EXPECT_EQ(std::pair(n1, c1), std::pair(n2, c2));
}

TEST(TimeAxisItemRepair, DateAndTimeApart) {
  struct Case {
    const char* name;
    int in[5];
    int out[5];
  };
  const Case cases[] = {
      {"29 February 2023 at 25:10", {2023, 2, 29, 25, 10}, {2024, 4, 10, 9, 30}},
      {"29 February 2024 at 10:61", {2024, 2, 29, 10, 61}, {2024, 2, 29, 9, 30}},
      {"year 2150", {2150, 1, 1, 8, 0}, {2024, 4, 10, 8, 0}},
      {"negative minute", {2030, 5, 5, 8, -1}, {2030, 5, 5, 9, 30}},
      {"valid", {2030, 5, 5, 8, 1}, {2030, 5, 5, 8, 1}},
  };
  for (const Case& c : cases) {
    TimeAxisItemModifyInfo v;
    v.remind_year = c.in[0];
    v.remind_month = c.in[1];
    v.remind_day = c.in[2];
    v.remind_hour = c.in[3];
    v.remind_minute = c.in[4];
    RepairItemDateTimeAt(&v, kNow);
    const int64_t got[5] = {v.remind_year, v.remind_month, v.remind_day, v.remind_hour,
                            v.remind_minute};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(got[i], c.out[i]) << c.name << " field " << i;
  }
}

}  // namespace
}  // namespace zettrapad
