// The to-do pop-up times an open brings up to date: personal and team items
// whose desktop pop-up is on, each kept when a stored time passed while the
// program was closed (its one pop-up is still to come).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "src/tool/time/local_time.h"
#include "src/tool/time/time_format.h"
#include "tests/src/module/db/user_items/user_items_fixture.h"

namespace zettrapad {
namespace {

// Stores to-do items with a chosen next_remind_at, closes the database, opens it again under a
// clock fixed at noon on 8 May 2024, and checks which times the open rewrote. Tables of Corner
// values hold the inputs and the expected times; StoreCorner writes the rows, Reopen runs the code
// under test, and TimesOf reads the result. The order matters: rows go in before the triggers that
// count or abort updates, and after Reopen reads must go through reopened_, because the fixture's
// own connection is closed by then.
int64_t At(int month, int day, int hour) {
  return MakeSecondsFromLocalTime(2024, month, day, hour, 0, 0);
}

// Wednesday 8 May 2024, noon: the moment of the open.
const int64_t kOpenAt = At(5, 8, 12);
constexpr int64_t kMondayBit = 1;
// One bit per day counted from Monday, so Wednesday is 1 << 2.
constexpr int64_t kWednesdayBit = 4;
// An update by the open stamps its own time into update_at, so a row that still holds this small
// number was not written.
constexpr int64_t kStoredUpdateAt = 7;

// A to-do item popping up at 9:00 on the days of |days| from Monday 6 May.
TodoItemNotifyData Weekly(int64_t days) {
  TodoItemNotifyData block;
  block.notify_sms = u"off";
  block.notify_desktop_popup = u"on";
  block.notify_mobile_popup = u"off";
  block.notify_hour = 9;
  block.notify_predefined_aheads = u"right";
  block.constant_pattern = u"every_week";
  // Seen from noon on 8 May, the Monday bit gives 13 May as the next time. The Wednesday bit gives
  // 15 May, since 9:00 on the 8th passed three hours earlier.
  block.constant_days_of_week = days;
  block.constant_year_from = 2024;
  block.constant_month_from = 1;
  block.constant_day_from = 1;
  block.constant_over_pattern = u"never";
  block.constant_at = u"2024-05-06 09:00:00";
  return block;
}

// Once, on Tuesday 7 May at 9:00: past at the open.
TodoItemNotifyData OnceYesterday() {
  // Takes over the switches and the hour; with the pattern set to once, the single date in
  // constant_at decides.
  TodoItemNotifyData block = Weekly(0);
  block.constant_pattern = u"once";
  block.constant_at = u"2024-05-07 09:00:00";
  return block;
}

// One stored row and what the open must make of it. The name is also the item id and goes into SQL
// text unescaped, so it must hold no single quote and be unique within its table.
struct Corner {
  const char* name;
  bool team;
  TodoItemNotifyData block;
  int64_t stored;
  int64_t expected;  // the time after the open; the stored one: untouched
  int64_t done_at = 0;
  int64_t delete_at = 0;
};

class TodoPopupTimesTest : public UserItemsTest {
 protected:
  static std::string Id(const Corner& c) { return c.name; }

  void StoreCorner(const Corner& c) {
    const std::string table = c.team ? "team_todo_items" : "user_todo_items";
    if (c.team) {
      TeamTodoItemRecord item;
      static_cast<TodoItemNotifyData&>(item) = c.block;
      item.remote_item_id = U(c.name);
      item.remote_note_id = u"n1";
      item.team_id = u"t1";
      item.content = Content(c.name);
      ASSERT_TRUE(db.SaveTeamTodoItemsFromServer({item}, {}, {}));
    } else {
      UserTodoItemRecord item = Todo(c.name);
      static_cast<TodoItemNotifyData&>(item) = c.block;
      Store({item});
    }
    // Runs after the save, so the row holds the corner's times whatever the save itself put there.
    // This is an UPDATE as well, so a trigger on the table would fire for it.
    Exec("UPDATE " + table + " SET next_remind_at=" + std::to_string(c.stored) +
         ", update_at=" + std::to_string(kStoredUpdateAt) +
         ", done_at=" + std::to_string(c.done_at) + ", delete_at=" + std::to_string(c.delete_at) +
         " WHERE " + (c.team ? "remote_item_id" : "local_item_id") + "='" + c.name + "'");
  }

  // Counts the writes to both item tables in the file, across opens.
  void CountWrites() {
    // The table and the triggers are part of the database file, so they outlive the connection
    // that made them. SQLite fires them for each updated row even when the new values equal the
    // old ones, so a needless write is counted too.
    Exec("CREATE TABLE popup_writes(id TEXT NOT NULL)");
    Exec(
        "CREATE TRIGGER user_popup_write AFTER UPDATE ON user_todo_items BEGIN "
        "INSERT INTO popup_writes VALUES(new.local_item_id); END");
    Exec(
        "CREATE TRIGGER team_popup_write AFTER UPDATE ON team_todo_items BEGIN "
        "INSERT INTO popup_writes VALUES(new.remote_item_id); END");
  }

  // Closes the fixture's connection and opens the file again at |kOpenAt|.
  void Reopen() {
    // The first call closes the fixture's connection, later calls the one opened here, so one test
    // can open the file several times.
    if (reopened_)
      ASSERT_TRUE(reopened_->db().Close());
    else
      CloseDb();
    DataDBOptions options = Options();
    // Must be set before the options reach DataDB. The fixed moment keeps the expected times
    // independent of the day the test runs.
    options.reminder_clock = [] { return kOpenAt; };
    reopened_ = std::make_unique<DataDB>(options);
    int32_t code = 0;
    std::u16string message;
    ASSERT_TRUE(reopened_->Open(nbase::Utf8ToWide(dir.File("book.db")), &code, &message))
        << nbase::WideToUtf8(message);
  }
  std::vector<std::string> Reread(const std::string& sql) {
    return ndb::test::Rows(reopened_->db().handle(), sql);
  }
  // "next_remind_at|update_at" of the corner's row, or its next time alone.
  std::string TimesOf(const Corner& c, const std::string& columns = "next_remind_at, update_at") {
    const std::vector<std::string> rows =
        Reread("SELECT " + columns + " FROM " +
               std::string(c.team ? "team_todo_items WHERE remote_item_id='"
                                  : "user_todo_items WHERE local_item_id='") +
               c.name + "'");
    // A missing or doubled row gives a text such as "rows: 0", which equals no expected time and
    // names the cause in the failure message.
    return rows.size() == 1 ? rows[0] : "rows: " + std::to_string(rows.size());
  }

  std::unique_ptr<DataDB> reopened_;
};

TEST_F(TodoPopupTimesTest, AnOpenWritesTheTimesThatDifferAndKeepsAMissedOne) {
  // SMS is on and the desktop pop-up off, which shows that another kind of notice does not bring a
  // pop-up time.
  TodoItemNotifyData sms_only = Weekly(kMondayBit);
  sms_only.notify_desktop_popup = u"off";
  sms_only.notify_sms = u"on";
  // A stored time before the open is kept, as with Monday 6 May. A stored time after it must match
  // the schedule: 13 May becomes 15 May once the item moved to Wednesday, and 9 May becomes 0 for
  // a single date that has already passed.
  const std::vector<Corner> corners = {
      // Missed on Monday while closed: its one pop-up is still to come.
      {"weekly passed while closed", false, Weekly(kMondayBit), At(5, 6, 9), At(5, 6, 9)},
      {"weekly moved to Wednesday while closed", false, Weekly(kWednesdayBit), At(5, 13, 9),
       At(5, 15, 9)},
      {"team weekly with no time yet", true, Weekly(kMondayBit), 0, At(5, 13, 9)},
      {"team weekly passed while closed", true, Weekly(kMondayBit), At(5, 6, 9), At(5, 6, 9)},
      {"once moved to a past day", false, OnceYesterday(), At(5, 9, 9), 0},
      {"done", false, Weekly(kMondayBit), 0, 0, /*done_at=*/5},
      {"deleted", false, Weekly(kMondayBit), 0, 0, 0, /*delete_at=*/5},
      {"team done", true, Weekly(kMondayBit), 0, 0, 5},
      {"team deleted", true, Weekly(kMondayBit), 0, 0, 0, 5},
      {"pop-up off", false, sms_only, 0, 0},
      {"team pop-up off", true, sms_only, 0, 0},
      {"agrees", false, Weekly(kMondayBit), At(5, 13, 9), At(5, 13, 9)},
  };
  for (const Corner& c : corners) StoreCorner(c);
  Reopen();
  for (const Corner& c : corners) {
    // A row whose time stays the same must keep its old update_at too. The clock counts seconds
    // and update_at microseconds, hence the factor.
    const bool written = c.expected != c.stored;
    EXPECT_EQ(TimesOf(c), std::to_string(c.expected) + "|" +
                              std::to_string(written ? kOpenAt * 1000000 : kStoredUpdateAt))
        << c.name << " (" << nbase::WideToUtf8(FormatSecondsAsDateTime(c.expected)) << ")";
  }
}

TEST_F(TodoPopupTimesTest, AnOpenWhereEveryTimeAgreesWritesNothing) {
  const std::vector<Corner> corners = {
      {"stale", false, Weekly(kMondayBit), 0, At(5, 13, 9)},
      {"team stale", true, Weekly(kWednesdayBit), At(5, 13, 9), At(5, 15, 9)},
      {"missed", false, Weekly(kMondayBit), At(5, 6, 9), At(5, 6, 9)},
  };
  for (const Corner& c : corners) StoreCorner(c);
  // Comes after StoreCorner, whose own updates would be counted, and before Reopen, whose writes
  // are the ones to count.
  CountWrites();
  Reopen();
  // Ordering by rowid gives the order of the writes: the personal item before the team item. The
  // missed one is absent.
  EXPECT_EQ(Reread("SELECT id FROM popup_writes ORDER BY rowid"),
            (std::vector<std::string>{"stale", "team stale"}));
  // Forgets the writes of the first open, so the count below is that of the second open alone,
  // under the same clock.
  ASSERT_EQ(ndb::test::Exec(reopened_->db().handle(), "DELETE FROM popup_writes"), 0);
  Reopen();
  EXPECT_EQ(Reread("SELECT count(*) FROM popup_writes")[0], "0");
  for (const Corner& c : corners) {
    EXPECT_EQ(TimesOf(c, "next_remind_at"), std::to_string(c.expected)) << c.name;
  }
}

TEST_F(TodoPopupTimesTest, AFailedWriteIsLoggedAndTheOpenGoesOn) {
  // The failing rows expect their stored 0, since the aborted update leaves them as they were.
  // Each has a neighbour in the same table that must still get 13 May.
  const std::vector<Corner> corners = {
      {"p-fail", false, Weekly(kMondayBit), 0, 0},
      {"p-next", false, Weekly(kMondayBit), 0, At(5, 13, 9)},
      {"t-fail", true, Weekly(kMondayBit), 0, 0},
      {"t-next", true, Weekly(kMondayBit), 0, At(5, 13, 9)},
  };
  for (const Corner& c : corners) StoreCorner(c);
  for (const auto& [table, id] : {std::pair{"user_todo_items", "local_item_id='p-fail'"},
                                  std::pair{"team_todo_items", "remote_item_id='t-fail'"}}) {
    // ABORT undoes the one statement that hit the trigger and leaves earlier writes in place. The
    // triggers come after StoreCorner, because its update of the same rows would abort as well.
    Exec(std::string("CREATE TRIGGER fail_") + table + " BEFORE UPDATE ON " + table + " WHEN old." +
         id + " BEGIN SELECT RAISE(ABORT, 'injected'); END");
  }
  lines.clear();
  Reopen();
  for (const Corner& c : corners) {
    EXPECT_EQ(TimesOf(c, "next_remind_at"), std::to_string(c.expected)) << c.name;
  }
  const std::string monday = nbase::WideToUtf8(FormatSecondsAsDateTime(At(5, 13, 9)));
  std::vector<std::string> failures;
  // The open may log other lines, so those with the failure text are picked out before counting.
  for (const std::string& line : lines) {
    if (line.find("弹窗时间计算失败") != std::string::npos) failures.push_back(line);
  }
  // Fatal, because the checks below index the first two entries.
  ASSERT_EQ(failures.size(), 2u) << AllLines();
  EXPECT_NE(failures[0].find("个人待办弹窗时间计算失败：ID：p-fail，时间：" + monday),
            std::string::npos)
      << failures[0];
  EXPECT_NE(failures[1].find("团队待办弹窗时间计算失败：ID：t-fail，时间：" + monday),
            std::string::npos)
      << failures[1];
}

}  // namespace
}  // namespace zettrapad
