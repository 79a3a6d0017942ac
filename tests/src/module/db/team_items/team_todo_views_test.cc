// The today, coming and expired views of team to-do items under zones with and
// without daylight saving: due times are local texts, and the views' days and
// weeks are calendar days, 23 or 25 hours long on the change days.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/src/module/db/local_dates.h"
#include "tests/src/module/db/team_items/team_items_fixture.h"
#include "tests/src/tool/time/time_test_util.h"

namespace zettrapad {
namespace {

using Ids = std::vector<std::string>;

using test::Date;

class TeamTodoViewsTest : public TeamItemsTest {
 protected:
  // An open item due at |due| (a local date-time text, or anything else).
  TeamTodoItemRecord Due(const std::string& id, const std::string& due) {
    TeamTodoItemRecord item = TodoItem(id);
    item.constant_at = U(due);
    return item;
  }
  TeamTodoItemRecord Done(const std::string& id, int64_t done_seconds) {
    TeamTodoItemRecord item = TodoItem(id);
    item.constant_at = u"2000-01-01 00:00:00";
    item.done_at = done_seconds * 1000000;
    return item;
  }
};

// Each day is looked at as today, two days before (its coming week holds the
// change day) and three days after it (its expired week holds it).
TEST_F(TeamTodoViewsTest, ViewsFollowCalendarDaysAcrossDaylightSavingChanges) {
  const char* zones[] = {kZoneShanghai, kZoneNewYork};
  const Date change_days[] = {{2026, 3, 8}, {2026, 11, 1}};
  for (const char* zone : zones) {
    ScopedTimeZone pinned(zone);
    for (const Date& change : change_days) {
      for (int offset : {0, -2, 3}) {
        const Date today = change.Plus(offset);
        SCOPED_TRACE(std::string(zone) + " " + today.At(""));
        Exec("DELETE FROM team_todo_items");
        const int64_t midnight = today.Midnight();
        const int64_t next_midnight = today.Plus(1).Midnight();
        Insert({
            Due("today-start", today.At("00:00:00")),
            Due("today-last", today.At("23:59:59")),
            Due("tomorrow", today.Plus(1).At("00:00:00")),
            Due("week-last", today.Plus(7).At("23:59:59")),
            Due("week-after", today.Plus(8).At("00:00:00")),
            Due("yesterday-last", today.Plus(-1).At("23:59:59")),
            Due("week-ago-first", today.Plus(-7).At("00:00:00")),
            Due("week-ago-before", today.Plus(-8).At("23:59:59")),
            Due("no-date", ""),
            Due("not-a-date", "soon"),
            Done("done-at-start", midnight),
            Done("done-at-next", next_midnight),
        });

        std::vector<TeamTodoItemRecord> list;
        EXPECT_TRUE(db.GetTeamTodoItemsOfToday(u"t1", midnight, &list));
        EXPECT_EQ(IdsOf(list), (Ids{"today-start", "today-last", "done-at-start"}));

        std::vector<TeamTodoItemRecord> near;
        std::vector<TeamTodoItemRecord> later;
        EXPECT_TRUE(db.GetComingTeamTodoItems(u"t1", next_midnight, &near, &later));
        EXPECT_EQ(IdsOf(near), (Ids{"tomorrow", "week-last"}));
        EXPECT_EQ(IdsOf(later), Ids{"week-after"});

        std::vector<TeamTodoItemRecord> recent;
        std::vector<TeamTodoItemRecord> older;
        EXPECT_TRUE(db.GetExpiredTeamTodoItems(u"t1", midnight - 1, &recent, &older));
        EXPECT_EQ(IdsOf(recent), (Ids{"yesterday-last", "week-ago-first"}));
        EXPECT_EQ(IdsOf(older), Ids{"week-ago-before"});
      }
    }
  }
  EXPECT_TRUE(lines.empty()) << AllLines();
}

// At a fixed offset the bounds are whole days and weeks of seconds.
TEST_F(TeamTodoViewsTest, AtAFixedOffsetBoundsAreWholeDaysOfSeconds) {
  ScopedTimeZone pinned(kZoneFixedPlus8);
  const int64_t s = Date{2026, 3, 8}.Midnight();
  Insert({Due("at-s", "2026-03-08 00:00:00"), Due("before-day-end", "2026-03-08 23:59:59"),
          Due("day-end", "2026-03-09 00:00:00"), Due("week-end", "2026-03-15 00:00:00"),
          Due("week-back", "2026-03-01 00:00:00")});
  std::vector<TeamTodoItemRecord> list;
  EXPECT_TRUE(db.GetTeamTodoItemsOfToday(u"t1", s, &list));
  EXPECT_EQ(IdsOf(list), (Ids{"at-s", "before-day-end"}));
  std::vector<TeamTodoItemRecord> near;
  std::vector<TeamTodoItemRecord> later;
  EXPECT_TRUE(db.GetComingTeamTodoItems(u"t1", s, &near, &later));
  EXPECT_EQ(IdsOf(near), (Ids{"at-s", "before-day-end", "day-end"}));
  EXPECT_EQ(IdsOf(later), Ids{"week-end"});
  std::vector<TeamTodoItemRecord> recent;
  std::vector<TeamTodoItemRecord> older;
  EXPECT_TRUE(db.GetExpiredTeamTodoItems(u"t1", s, &recent, &older));
  EXPECT_EQ(IdsOf(recent), Ids{"at-s"});
  EXPECT_EQ(IdsOf(older), Ids{"week-back"});
}

}  // namespace
}  // namespace zettrapad
