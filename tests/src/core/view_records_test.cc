/*
 * Checks the starting values of the plain view records and the two helpers that fill them.
 * MakePickedDateRange must put two dates in order and drop a previous name, and MakeConstantData
 * must carry an item's reminder and repeat fields over. Both write into a record the caller passes
 * by pointer, so the tests build the record, call the helper and then read it back.
 */
#include "src/core/view_records.h"

#include <gtest/gtest.h>

namespace zettrapad {
namespace {

// Compares year, month and day one by one; a difference in anything else the struct might hold
// would go unnoticed.
bool SameDate(const DateIdInfo& a, const DateIdInfo& b) {
  return a.year == b.year && a.month == b.month && a.day == b.day;
}

TEST(ViewRecordsTest, FreshRecordsShowNoDateChosen) {
  DateRangeSelection range;
  EXPECT_TRUE(SameDate(range.begin, {2002, 1, 1}));
  EXPECT_TRUE(SameDate(range.end, {2002, 1, 1}));
  EXPECT_FALSE(range.is_named);
  EXPECT_TRUE(range.label.empty());

  ItemSettingPartA calendar;
  EXPECT_TRUE(SameDate(calendar.begin_date, {2002, 1, 1}));
  EXPECT_TRUE(SameDate(calendar.end_date, {2002, 1, 1}));
  ItemSettingPartB quadrant;
  EXPECT_TRUE(SameDate(quadrant.range.begin, {2002, 1, 1}));
  EXPECT_TRUE(SameDate(quadrant.range.end, {2002, 1, 1}));

  ConstantData constant;
  EXPECT_EQ(constant.notify_year, 0);
  EXPECT_EQ(constant.constant_times, 0);
  TodoItemData::ItemCommonExData todo;
  EXPECT_EQ(todo.next_remind_at, 0);
  EXPECT_FALSE(todo.item.is_team);
}

TEST(ViewRecordsTest, PickedDatesGiveTheEarlierAsBegin) {
  // The reversed rows rule out comparing a single part of the date. 2025-1-1 has both a smaller
  // month and a smaller day than 2024-12-31, so the year has to decide first.
  struct Case {
    const char* name;
    DateIdInfo first, second, begin, end;
  } cases[] = {
      {"in order", {2024, 1, 5}, {2024, 2, 1}, {2024, 1, 5}, {2024, 2, 1}},
      {"reversed by day", {2024, 3, 9}, {2024, 3, 2}, {2024, 3, 2}, {2024, 3, 9}},
      {"reversed by month", {2024, 12, 1}, {2024, 2, 28}, {2024, 2, 28}, {2024, 12, 1}},
      {"reversed by year", {2025, 1, 1}, {2024, 12, 31}, {2024, 12, 31}, {2025, 1, 1}},
      {"one day", {2024, 6, 6}, {2024, 6, 6}, {2024, 6, 6}, {2024, 6, 6}},
  };
  for (const Case& c : cases) {
    DateRangeSelection range;
    // A fresh range is already unnamed with an empty label, so it is filled here first; otherwise
    // the last two checks would pass even if the helper left both fields alone.
    range.is_named = true;
    range.label = u"今天";
    MakePickedDateRange(c.first, c.second, &range);
    EXPECT_TRUE(SameDate(range.begin, c.begin)) << c.name;
    EXPECT_TRUE(SameDate(range.end, c.end)) << c.name;
    EXPECT_FALSE(range.is_named) << c.name;
    EXPECT_TRUE(range.label.empty()) << c.name;
  }
}

TEST(ViewRecordsTest, ConstantDataCopiesTheItemsReminderAndRepeat) {
  TodoItemCommonData item;
  item.notify_sms = u"on";
  item.notify_minute = 45;
  item.notify_custom_aheads = u"15m";
  item.constant_pattern = u"every_week";
  item.constant_days_of_week = 0x22;
  item.constant_day_to = 31;
  item.constant_over_pattern = u"times";
  item.constant_times = 3;
  item.constant_at = u"2024-01-01";
  item.content = u"not copied";

  ConstantData data;
  // The user ids come from the second argument and not from the item.
  MakeConstantData(item, u"U1,U2", &data);
  EXPECT_EQ(data.notify_sms, u"on");
  EXPECT_EQ(data.notify_minute, 45);
  EXPECT_EQ(data.notify_custom_aheads, u"15m");
  EXPECT_EQ(data.constant_pattern, u"every_week");
  EXPECT_EQ(data.constant_days_of_week, 0x22);
  EXPECT_EQ(data.constant_day_to, 31);
  EXPECT_EQ(data.constant_over_pattern, u"times");
  EXPECT_EQ(data.constant_times, 3);
  EXPECT_EQ(data.constant_at, u"2024-01-01");
  EXPECT_EQ(data.notify_user_ids, u"U1,U2");
}

}  // namespace
}  // namespace zettrapad
