// The item lists of a note in display order (to-do, remind, time-axis), the
// to-do views by date around today under zones with daylight saving, the
// pop-up lists and the lists whose statement fails.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/src/module/db/local_dates.h"
#include "tests/src/module/db/user_items/user_items_fixture.h"
#include "tests/src/tool/time/time_test_util.h"

namespace zettrapad {
namespace {

using test::Date;

// Stores user items and compares the ids that each list query returns with lists worked out by
// hand. The first fixture covers the lists of one note, the pop-up and priority lists and failing
// statements; UserTodoViewsTest covers the views by date, which depend on the local time zone.
// Items are built with chosen sort keys, times and deletion marks, so that each rule of order or
// filtering decides the place of at least one item. Some queries replace the caller's vector and
// others append to it, so a vector used twice may need clearing in between.
class UserItemListsTest : public UserItemsTest {
 protected:
  static UserTodoItemRecord Placed(const std::string& id, int64_t top_at, int64_t sort,
                                   int64_t create_at, int64_t done_at = 0) {
    UserTodoItemRecord item = Todo(id);
    item.top_at = top_at;
    item.sort = sort;
    item.create_at = create_at;
    item.done_at = done_at;
    item.delete_at = 0;
    return item;
  }
};

TEST_F(UserItemListsTest, ToDoItemsOfANoteListInDisplayOrder) {
  // Shares sort 5 with the two tie items but is older than both, so it lands right behind them
  // when deleted items are included.
  UserTodoItemRecord deleted = Placed("deleted", 0, 5, 1);
  deleted.delete_at = 9;
  // Pinned items come first, the highest top_at leading: 9, then 5. The rest follow by sort, 3, 5,
  // 5, 7, and the newer of two equal ones goes first, so tie-new (20) stands before tie-old (10).
  Store({Placed("pin5", 5, 0, 1), Placed("pin9", 9, 0, 1), Placed("sort7", 0, 7, 1),
         Placed("sort3", 0, 3, 1), Placed("tie-old", 0, 5, 10), Placed("tie-new", 0, 5, 20),
         Placed("done-pinned", 7, 0, 1, 50), Placed("done", 0, 1, 1, 60), deleted,
         Placed("other-note", 0, 0, 1)});
  // With no pin and sort 0 this item would lead the unpinned ones, so a query that ignored the
  // note would show it at once.
  Exec("UPDATE user_todo_items SET local_note_id='n2' WHERE local_item_id='other-note'");

  struct Case {
    const char* name;
    bool separate_done;
    bool sort_descending;
    bool include_deleted;
    Ids items;
    Ids done;
  };
  // Descending turns the sort and its ties round but not the pins. The done list ignores the pin
  // and puts the latest done_at first, 60 before 50. In the mixed list done items take their
  // normal place: done-pinned with top_at 7 falls between 9 and 5, and done with sort 1 comes
  // before sort3.
  const std::vector<Case> cases = {
      {"split",
       true,
       false,
       false,
       {"pin9", "pin5", "sort3", "tie-new", "tie-old", "sort7"},
       {"done", "done-pinned"}},
      {"split, descending",
       true,
       true,
       false,
       {"pin9", "pin5", "sort7", "tie-old", "tie-new", "sort3"},
       {"done", "done-pinned"}},
      {"mixed",
       false,
       false,
       false,
       {"pin9", "done-pinned", "pin5", "done", "sort3", "tie-new", "tie-old", "sort7"},
       {"untouched"}},
      {"split with deleted",
       true,
       false,
       true,
       {"pin9", "pin5", "sort3", "tie-new", "tie-old", "deleted", "sort7"},
       {"done", "done-pinned"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<UserTodoItemRecord> items;
    // When done items are not split off, this entry must survive, which shows that the second
    // output is left alone.
    std::vector<UserTodoItemRecord> done = {Placed("untouched", 0, 0, 0)};
    if (c.separate_done) done.clear();
    EXPECT_TRUE(db.GetUserTodoItemsOfNoteSplit(u"n1", c.separate_done, c.sort_descending, &items,
                                               &done, c.include_deleted));
    EXPECT_EQ(IdsOf(items), c.items);
    EXPECT_EQ(IdsOf(done), c.done);
  }

  // Gives the same two lists as the ascending split without deleted items.
  std::vector<UserTodoItemRecord> open;
  std::vector<UserTodoItemRecord> done;
  EXPECT_TRUE(db.GetUserTodoItemsOfNoteGrouped(u"n1", &open, &done));
  EXPECT_EQ(IdsOf(open), (Ids{"pin9", "pin5", "sort3", "tie-new", "tie-old", "sort7"}));
  EXPECT_EQ(IdsOf(done), (Ids{"done", "done-pinned"}));
  // The whole list replaces what the caller held.
  std::vector<UserTodoItemRecord> whole = {Placed("stale", 0, 0, 0)};
  EXPECT_TRUE(db.GetUserTodoItemsOfNote(u"n1", &whole, false));
  EXPECT_EQ(IdsOf(whole),
            (Ids{"pin9", "pin5", "sort3", "tie-new", "tie-old", "sort7", "done", "done-pinned"}));
  // The pin and order ranges the managers shift, live items of the note only.
  std::vector<UserTodoItemRecord> from_top;
  // The bound is inclusive and done items count: pin9 and done-pinned, which sits exactly at 7.
  EXPECT_TRUE(db.GetUserTodoItemsFromTopAt(u"n1", 7, &from_top));
  EXPECT_EQ(IdsOf(from_top).size(), 2u);
  std::vector<UserTodoItemRecord> from_sort;
  // Also inclusive: sort7 and the two ties at 5. The deleted item has sort 5 as well and is left
  // out.
  EXPECT_TRUE(db.GetUserTodoItemsFromSort(u"n1", 5, &from_sort));
  EXPECT_EQ(IdsOf(from_sort).size(), 3u);
  // Two ids are expected, so the stale one must be gone: this query replaces the list.
  std::vector<std::u16string> ids = {u"stale"};
  EXPECT_TRUE(db.GetDoneUserTodoItemIdsOfNote(u"n1", &ids));
  EXPECT_EQ(ids.size(), 2u);
  EXPECT_TRUE(lines.empty()) << AllLines();
}

TEST_F(UserItemListsTest, RemindItemsListPinnedThenByDescendingSort) {
  auto remind = [](const std::string& id, int64_t top_at, int64_t sort, int64_t create_at) {
    UserRemindItemRecord item = Remind(id);
    item.top_at = top_at;
    item.sort = sort;
    item.create_at = create_at;
    item.delete_at = 0;
    return item;
  };
  // Sort 4 puts it between the ties at 5 and sort3 once deleted items are asked for.
  UserRemindItemRecord deleted = remind("deleted", 0, 4, 1);
  deleted.delete_at = 3;
  Store({remind("pin5", 5, 0, 1), remind("pin9", 9, 0, 1), remind("sort3", 0, 3, 1),
         remind("sort7", 0, 7, 1), remind("tie-old", 0, 5, 10), remind("tie-new", 0, 5, 20),
         deleted});
  std::vector<UserRemindItemRecord> items = {remind("stale", 0, 0, 0)};
  EXPECT_TRUE(db.GetUserRemindItemsOfNote(u"n1", &items, false));
  EXPECT_EQ(IdsOf(items), (Ids{"pin9", "pin5", "sort7", "tie-new", "tie-old", "sort3"}));
  // Reuses the filled vector without clearing it; the exact list below holds because the query
  // replaces its content.
  EXPECT_TRUE(db.GetUserRemindItemsOfNote(u"n1", &items, true));
  EXPECT_EQ(IdsOf(items), (Ids{"pin9", "pin5", "sort7", "tie-new", "tie-old", "deleted", "sort3"}));
}

TEST_F(UserItemListsTest, TimeAxisItemsFollowTheirTimeThenTheirCreation) {
  auto axis = [](const std::string& id, int64_t complete_at, int64_t create_at) {
    UserTimeAxisItemRecord item = TimeAxis(id);
    item.complete_at = complete_at;
    item.create_at = create_at;
    item.delete_at = 0;
    return item;
  };
  // Time 950 lies between nine (900) and the two items at 1000, so its place is clear in either
  // direction.
  UserTimeAxisItemRecord deleted = axis("deleted", 950, 1);
  deleted.delete_at = 2;
  Store(
      {axis("ten-later", 1000, 20), axis("nine", 900, 30), axis("ten-earlier", 1000, 10), deleted});
  std::vector<UserTimeAxisItemRecord> items;
  EXPECT_TRUE(db.GetUserTimeAxisItemsOfNote(u"n1", false, &items, false));
  EXPECT_EQ(IdsOf(items), (Ids{"nine", "ten-earlier", "ten-later"}));
  // Needed because this query appends. The descending call then reverses the ties too, with
  // creation 20 before 10.
  items.clear();
  EXPECT_TRUE(db.GetUserTimeAxisItemsOfNote(u"n1", true, &items, true));
  EXPECT_EQ(IdsOf(items), (Ids{"ten-later", "ten-earlier", "deleted", "nine"}));
  // The list is appended to.
  EXPECT_TRUE(db.GetUserTimeAxisItemsOfNote(u"n1", true, &items, false));
  // Four items from the call with deleted ones, and three live ones added behind them.
  EXPECT_EQ(items.size(), 7u);
}

TEST_F(UserItemListsTest, PopUpListsTakeExactlyOnOfLiveItems) {
  auto todo = [](const std::string& id, const std::u16string& popup, int64_t delete_at) {
    UserTodoItemRecord item = Todo(id, "n" + id);
    item.notify_desktop_popup = popup;
    item.delete_at = delete_at;
    return item;
  };
  auto remind = [](const std::string& id, const std::u16string& popup, int64_t delete_at) {
    UserRemindItemRecord item = Remind(id, "n" + id);
    item.remind_desktop_popup = popup;
    item.delete_at = delete_at;
    return item;
  };
  auto axis = [](const std::string& id, const std::u16string& popup, int64_t delete_at) {
    UserTimeAxisItemRecord item = TimeAxis(id, "n" + id);
    item.remind_desktop_popup = popup;
    item.delete_at = delete_at;
    return item;
  };
  // A finished item whose pop-up is still on stays in the to-do list, which is why two ids are
  // expected there and one in the other lists.
  UserTodoItemRecord done = todo("done", u"on", 0);
  done.done_at = 5;
  Store({todo("a", u"on", 0), todo("b", u"On", 0), todo("c", u"on", 7), done});
  Store({remind("a", u"on", 0), remind("b", u"On", 0), remind("c", u"on", 7)});
  Store({axis("a", u"on", 0), axis("b", u"ON", 0), axis("c", u"on", 7)});
  std::vector<UserTodoItemRecord> todos;
  std::vector<UserRemindItemRecord> reminds;
  std::vector<UserTimeAxisItemRecord> axes;
  EXPECT_TRUE(db.GetUserTodoItemsByDesktopPopup(&todos));
  EXPECT_TRUE(db.GetUserRemindItemsByDesktopPopup(&reminds));
  EXPECT_TRUE(db.GetUserTimeAxisItemsByDesktopPopup(&axes));
  EXPECT_EQ(IdsOf(todos).size(), 2u);
  EXPECT_EQ(IdsOf(reminds), Ids{"a"});
  EXPECT_EQ(IdsOf(axes), Ids{"a"});
}

TEST_F(UserItemListsTest, PriorityListsMatchTheKeyExactlyAndSkipDeletedItems) {
  UserTodoItemRecord deleted = Todo("deleted");
  deleted.priority = u"ui";
  deleted.delete_at = 1;
  // Differs from the key in case alone, so a comparison that ignores case would list it.
  UserTodoItemRecord upper = Todo("upper", "n2");
  upper.priority = u"UI";
  // Done items are not filtered out here, and the match in note n3 shows that the search is not
  // bound to one note.
  UserTodoItemRecord done = Todo("done", "n3");
  done.priority = u"ui";
  done.done_at = 4;
  Store({deleted, upper, done});
  UserTimeAxisItemRecord axis = TimeAxis("axis");
  axis.priority = u"ui";
  UserTimeAxisItemRecord axis_deleted = TimeAxis("axis-deleted");
  axis_deleted.priority = u"ui";
  axis_deleted.delete_at = 1;
  Store({axis, axis_deleted});
  std::vector<UserTodoItemRecord> todos;
  std::vector<UserTimeAxisItemRecord> axes;
  EXPECT_TRUE(db.GetUserTodoItemsByPriority(u"ui", &todos));
  EXPECT_TRUE(db.GetUserTimeAxisItemsByPriority(u"ui", &axes));
  EXPECT_EQ(IdsOf(todos), Ids{"done"});
  EXPECT_EQ(IdsOf(axes), Ids{"axis"});
}

// Builds items for the views by date. Each item gets a note of its own, so a view must gather
// across notes to find them.
class UserTodoViewsTest : public UserItemsTest {
 protected:
  static UserTodoItemRecord Due(const std::string& id, const std::string& due) {
    UserTodoItemRecord item = Todo(id, "note-of-" + id);
    item.constant_at = U(due);
    item.delete_at = 0;
    return item;
  }
  static UserTodoItemRecord Done(const std::string& id, const std::string& due,
                                 int64_t done_seconds) {
    // Marks the item finished through closed and done_at while done stays off. The argument is in
    // seconds, like the query bounds, and the column holds microseconds.
    UserTodoItemRecord item = Due(id, due);
    item.done = u"off";
    item.closed = u"on";  // abandoned counts as done
    item.done_at = done_seconds * 1000000;
    return item;
  }
};

// Today is the change day itself and the days around it whose weeks hold it.
TEST_F(UserTodoViewsTest, ViewsAroundTodayFileEveryItemOnceAcrossDaylightSaving) {
  // Shanghai keeps one offset all year and serves as the plain case. In New York 8 March 2026 has
  // 23 hours and 1 November 2026 has 25, so adding 86400 seconds to midnight misses the next
  // midnight by an hour.
  const char* zones[] = {kZoneShanghai, kZoneNewYork};
  const Date change_days[] = {{2026, 3, 8}, {2026, 11, 1}};
  for (const char* zone : zones) {
    // Has to be in place before the midnights are computed, since they depend on the local zone.
    ScopedTimeZone pinned(zone);
    for (const Date& change : change_days) {
      // Puts the change on today, on tomorrow, inside the coming week, on yesterday and on the
      // seventh day back, which is the far edge of the past week.
      for (int offset : {0, -1, -6, 1, 7}) {
        const Date today = change.Plus(offset);
        SCOPED_TRACE(std::string(zone) + " " + today.At(""));
        // Each round stores the same ids again, so the rows of the round before must go.
        Exec("DELETE FROM user_todo_items");
        const int64_t midnight = today.Midnight();
        const int64_t next_midnight = today.Plus(1).Midnight();
        const Date last_month = today.Plus(-35);
        // The dated items sit in pairs on both sides of a boundary, one second apart: the coming
        // week ends with day +7 at 23:59:59 and the past week begins with day -7 at 00:00:00. The
        // two items without a usable date must appear in none of the views.
        Store({
            Due("today-last", today.At("23:59:59")),
            Due("today-start", today.At("00:00:00")),
            Due("tomorrow", today.Plus(1).At("00:00:00")),
            Due("week-last", today.Plus(7).At("23:59:59")),
            Due("week-after", today.Plus(8).At("00:00:00")),
            Due("yesterday-last", today.Plus(-1).At("23:59:59")),
            Due("week-ago", today.Plus(-7).At("00:00:00")),
            Due("week-ago-before", today.Plus(-8).At("23:59:59")),
            Due("no-date", ""),
            Due("not-a-date", "soon"),
            Done("done-today", last_month.At("12:00:00"), midnight + 3600),
            Done("done-yesterday", today.At("12:00:00"), midnight - 1),
        });
        std::vector<UserTodoItemRecord> list;
        // Finished items are filed by the day they were finished: done-today is listed although it
        // was due 35 days ago, and done-yesterday is missing although it is due today.
        EXPECT_TRUE(db.GetUserTodoItemsOfToday(midnight, &list));
        EXPECT_EQ(IdsOf(list), (Ids{"today-start", "today-last", "done-today"}));

        std::vector<UserTodoItemRecord> near;
        std::vector<UserTodoItemRecord> later;
        // Takes the first second of tomorrow, whereas the expired view below takes the last second
        // of yesterday.
        EXPECT_TRUE(db.GetComingUserTodoItems(next_midnight, &near, &later));
        EXPECT_EQ(IdsOf(near), (Ids{"tomorrow", "week-last"}));
        EXPECT_EQ(IdsOf(later), Ids{"week-after"});

        std::vector<UserTodoItemRecord> recent;
        std::vector<UserTodoItemRecord> older;
        EXPECT_TRUE(db.GetExpiredUserTodoItems(midnight - 1, &recent, &older));
        EXPECT_EQ(IdsOf(recent), (Ids{"yesterday-last", "week-ago"}));
        EXPECT_EQ(IdsOf(older), Ids{"week-ago-before"});

        std::vector<UserTodoItemRecord> done;
        // Both bounds are the very second in which done-yesterday was finished, so a range of a
        // single instant must still find it.
        EXPECT_TRUE(db.GetDoneUserTodoItemsInRange(midnight - 1, midnight - 1, &done));
        EXPECT_EQ(IdsOf(done), Ids{"done-yesterday"});
      }
    }
  }
  EXPECT_TRUE(lines.empty()) << AllLines();
}

TEST_F(UserItemListsTest, AListWhoseStatementFailsAnswersFalse) {
  Store(std::vector<UserTodoItemRecord>{Todo("a")});
  // With the table gone the statements cannot be prepared, and SQLite answers with its general
  // error, the 1 in the expected lines.
  Exec("DROP TABLE user_todo_items");
  std::vector<UserTodoItemRecord> items;
  std::vector<UserTodoItemRecord> more;
  std::vector<std::u16string> ids;
  // The lists tied to a note name it in their line; the others have no id to name, so their text
  // ends before it.
  ExpectFailures({
      {"note", [&] { return db.GetUserTodoItemsOfNote(u"n1", &items, false); },
       "个人待办便签数据块：获取数据失败，错误码为1，ID为n1"},
      {"ids", [&] { return db.GetUserTodoItemIdsOfNote(u"n1", &ids); },
       "个人待办便签数据块：获取数据失败，错误码为1，ID为n1"},
      {"today", [&] { return db.GetUserTodoItemsOfToday(0, &items); },
       "个人待办便签数据块：获取数据失败，错误码为1，ID为"},
      {"coming", [&] { return db.GetComingUserTodoItems(0, &items, &more); },
       "个人待办便签数据块：获取数据失败，错误码为1，ID为"},
      {"all", [&] { return db.GetUserTodoItems(&items); },
       "个人待办便签数据块：获取数据失败，错误码为1，ID为"},
  });
  // The same vector went through four of the failing calls, so none of them may have added a row.
  EXPECT_TRUE(items.empty());
}

}  // namespace
}  // namespace zettrapad
