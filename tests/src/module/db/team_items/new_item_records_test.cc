// The records new personal items become: whatever the source held of the
// service's ids, a deletion or a pending edit, a new item starts without them,
// and its reminder times are computed anew.
#include "src/module/db/new_item_records.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "src/module/db/records/record_remind_times.h"
#include "tests/src/tool/time/time_test_util.h"

namespace zettrapad {
namespace {

// What every builder must give, whatever it started from.
struct Built {
  std::u16string remote_item_id;
  std::u16string remote_note_id;
  int64_t delete_at;
  std::u16string local_item_id;
  std::u16string local_note_id;
  std::u16string user_id;
  std::u16string content;
  int64_t next_remind_at;
  int64_t expected_next_remind_at;
};

template <class R>
Built Facts(const R& r, int64_t expected_next) {
  return {r.remote_item_id, r.remote_note_id, r.delete_at,      r.local_item_id, r.local_note_id,
          r.user_id,        r.content,        r.next_remind_at, expected_next};
}

TEST(NewItemRecordsTest, NewItemsStartCleanWithFreshReminderTimes) {
  ScopedTimeZone pinned(kZoneShanghai);
  struct Case {
    const char* name;
    std::function<Built()> build;
  };
  const std::vector<Case> cases = {
      {"to-do entry, every channel off",
       [] {
         TodoItemInfo entry;
         entry.local_item_id = u"li";
         entry.content = u"body";
         entry.notify_sms = entry.notify_desktop_popup = entry.notify_mobile_popup = u"off";
         entry.notify_year = 2099;
         entry.notify_month = 1;
         entry.notify_day = 1;
         UserTodoItemRecord r;
         MakeNewUserTodoItemRecord(entry, u"me", u"ln", r);
         EXPECT_TRUE(r.original_content.empty());
         EXPECT_EQ(r.original_content_save_at, 0);
         return Facts(r, 0);
       }},
      {"to-do copy of a synced, deleted record with a pending edit",
       [] {
         UserTodoItemRecord source;
         source.local_item_id = u"li";
         source.remote_item_id = u"ri";
         source.remote_note_id = u"rn";
         source.local_note_id = u"old";
         source.user_id = u"someone";
         source.content = u"body";
         source.delete_at = 5;
         source.original_content = u"before";
         source.original_content_save_at = 9;
         source.notify_desktop_popup = u"on";
         source.notify_year = 2099;
         source.notify_month = 6;
         source.notify_day = 1;
         source.notify_hour = 8;
         source.next_remind_at = 12345;  // stale
         UserTodoItemRecord r;
         MakeNewUserTodoItemRecordFromRecord(source, u"me", u"ln", r);
         EXPECT_TRUE(r.original_content.empty());
         EXPECT_EQ(r.original_content_save_at, 0);
         int64_t expected = 0;
         CalcUserTodoItemNextRemindAt(r, &expected);
         EXPECT_NE(expected, 12345);
         return Facts(r, expected);
       }},
      {"remind entry, every channel off",
       [] {
         RemindItemInfoRecord entry;
         entry.local_item_id = u"li";
         entry.content = u"body";
         entry.remind_sms = entry.remind_desktop_popup = entry.remind_mobile_popup = u"off";
         entry.remind_year = 2099;
         UserRemindItemRecord r;
         MakeNewUserRemindItemRecord(entry, u"me", u"ln", r);
         return Facts(r, 0);
       }},
      {"time-axis entry, every channel off, still placed on the axis",
       [] {
         TimeAxisItemInfoRecord entry;
         entry.local_item_id = u"li";
         entry.content = u"body";
         entry.remind_sms = entry.remind_desktop_popup = entry.remind_mobile_popup = u"off";
         entry.remind_year = 2026;
         entry.remind_month = 12;
         entry.remind_day = 17;
         entry.remind_hour = 9;
         entry.remind_minute = 30;
         UserTimeAxisItemRecord r;
         MakeNewUserTimeAxisItemRecord(entry, u"me", u"ln", r);
         EXPECT_EQ(r.complete_at, T(2026, 12, 17, 9, 30));
         return Facts(r, 0);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Built b = c.build();
    EXPECT_TRUE(b.remote_item_id.empty());
    EXPECT_TRUE(b.remote_note_id.empty());
    EXPECT_EQ(b.delete_at, 0);
    EXPECT_EQ(b.local_item_id, u"li");
    EXPECT_EQ(b.local_note_id, u"ln");
    EXPECT_EQ(b.user_id, u"me");
    EXPECT_EQ(b.content, u"body");
    EXPECT_EQ(b.next_remind_at, b.expected_next_remind_at);
  }
}

}  // namespace
}  // namespace zettrapad
