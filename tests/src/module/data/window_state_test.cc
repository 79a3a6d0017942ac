// Window state by kind: written at once, no manager, no log row; the single
// window's follow-up steps, the manual order and its edges.
#include <gtest/gtest.h>

#include "src/module/data/note_data/note_operations.h"
#include "tests/src/module/data/data_test_fixture.h"

namespace zettrapad::test {
namespace {

using Events = std::vector<std::string>;

// Checks window state of normal, remind and time-axis notes by reading the tables right after each
// call, since these changes are written at once and need no UI loop. The store helpers insert rows
// with chosen order keys. events_ shows which window steps followed a change, and raw SQL shows
// that nothing else in the rows or the operation log moved.
class WindowStateTest : public DataTest {
 protected:
  void StoreNormal(const std::u16string& id, int64_t local_sort) {
    UserNormalNoteRecord row = UserRow(UserNormalNoteTable(), id);
    row.local_sort = local_sort;
    // Known starting values: update_at must still be 5 after a window change, and fixed and
    // edge_hide differ from what turning the single window on writes.
    row.update_at = 5;
    row.fixed = u"off";
    row.edge_hide = u"none";
    ASSERT_TRUE(Db().InsertUserNormalNote(row));
  }
  void StoreRemind(const std::u16string& id, int64_t local_sort) {
    UserRemindNoteRecord row = UserRow(UserRemindNoteTable(), id);
    row.local_sort = local_sort;
    ASSERT_TRUE(Db().InsertUserRemindNote(row));
  }
  void StoreTimeAxis(const std::u16string& id, int64_t local_sort) {
    UserTimeAxisNoteRecord row = UserRow(UserTimeAxisNoteTable(), id);
    row.local_sort = local_sort;
    ASSERT_TRUE(Db().InsertUserTimeAxisNote(row));
  }
  // Lists the tables in a fixed order and the ids sorted within each. Every entry ends in a space,
  // which is why the expected strings do too.
  std::string Sorts() {
    std::string all;
    for (const char* table : {"user_normal_notes", "user_remind_notes", "user_timeaxis_notes"}) {
      for (const std::string& row :
           Raw(std::string("SELECT local_note_id || '=' || local_sort FROM ") + table +
               " ORDER BY local_note_id")) {
        all += row + " ";
      }
    }
    return all;
  }
};

TEST_F(WindowStateTest, SingleShowStepsAndNoLogRow) {
  StoreNormal(u"n", 1);
  const NoteIdInfoType note = UserId(u"normal_note", u"n");
  // Turning the single window on also fixes it and sets edge hiding to auto, but update_at stays
  // 5: window state does not count as an edit of the note.
  ASSERT_TRUE(SetNoteSingleShow(note, true));
  EXPECT_EQ(Raw("SELECT single_show, fixed, edge_hide, update_at FROM user_normal_notes"),
            std::vector<std::string>{"on|on|auto|5"});
  EXPECT_EQ(events_, Events{"notify user:n"}) << "turned on: nothing opens";
  events_.clear();
  ASSERT_TRUE(SetNoteSingleShow(note, false));
  // The order matters: the note's change is announced first, then its window is opened and
  // revealed.
  EXPECT_EQ(events_, (Events{"notify user:n", "open user:n reveal"}));
  EXPECT_EQ(Raw("SELECT count(*) FROM operations_v1"), std::vector<std::string>{"0"});

  events_.clear();
  EXPECT_FALSE(SetNoteSingleShow(UserId(u"normal_note", u"missing"), true));
  EXPECT_TRUE(events_.empty()) << "a failed switch is followed by nothing";

  ASSERT_TRUE(SetNotePosition(note, {1, 2, 3, 4}));
  EXPECT_EQ(Raw("SELECT pos_left, pos_top, pos_width, pos_height FROM user_normal_notes"),
            std::vector<std::string>{"1|2|3|4"});
}

TEST_F(WindowStateTest, PlacementShiftsEveryKindOrNothing) {
  StoreNormal(u"a", 10);
  StoreRemind(u"b", 11);
  StoreTimeAxis(u"c", 12);
  // c moves to 10, so a goes from 10 to 11 and b from 11 to 12, each in a different table.
  ASSERT_TRUE(PlaceNoteInLocalSort(UserId(u"timeline_note", u"c"), true, 10));
  EXPECT_EQ(Sorts(), "a=11 b=12 c=10 ");

  // c now sits at 10, so putting a there needs a shift in the time-axis table. That update fails,
  // and b's shift must vanish with it.
  FailOn("UPDATE", "user_timeaxis_notes");
  EXPECT_FALSE(PlaceNoteInLocalSort(UserId(u"normal_note", u"a"), true, 10));
  EXPECT_EQ(Sorts(), "a=11 b=12 c=10 ") << "the earlier shifts were rolled back";
}

TEST_F(WindowStateTest, MovingToTheFrontTakesTheSmallestLiveKeyLessOne) {
  struct Case {
    const char* name;
    // normal needs at least one key, because its first one is given to note "n" and front() on an
    // empty vector is undefined.
    std::vector<int64_t> normal, remind, axis;  // keys of live notes; the note is normal "n"
    bool ok;
    int64_t expected;
  };
  // The first case expects 500 - 1 = 499. Treating the kind without notes as a minimum of 0 would
  // give -1 instead, which is right only in the third case, where a live note really holds 0.
  const Case cases[] = {
      {"kinds without notes drop out", {500}, {}, {800}, true, 499},
      {"a negative key counts", {-5}, {}, {}, true, -6},
      {"a live key of 0 counts", {0}, {500}, {}, true, -1},
      {"the note's own key counts", {7}, {9}, {8}, true, 6},
  };
  for (const Case& c : cases) {
    // Every case starts from empty tables, as ids and keys of the one before would disturb the
    // minimum.
    ClearTables();
    StoreNormal(u"n", c.normal.front());
    for (size_t i = 1; i < c.normal.size(); ++i)
      StoreNormal(u"n" + std::u16string(i, u'x'), c.normal[i]);
    for (int64_t key : c.remind) StoreRemind(u"r" + nbase::Utf8ToWide(std::to_string(key)), key);
    for (int64_t key : c.axis) StoreTimeAxis(u"t" + nbase::Utf8ToWide(std::to_string(key)), key);
    UserRemindNoteRecord dead = UserRow(UserRemindNoteTable(), u"dead");
    // Lower than any live key in the table; if deleted notes counted, every case would end at
    // -101.
    dead.local_sort = -100;
    dead.delete_at = 1;
    ASSERT_TRUE(Db().InsertUserRemindNote(dead));
    EXPECT_EQ(MoveNoteToLocalSortEdge(UserId(u"normal_note", u"n"), false), c.ok) << c.name;
    EXPECT_EQ(Raw("SELECT local_sort FROM user_normal_notes WHERE local_note_id='n'"),
              std::vector<std::string>{std::to_string(c.expected)})
        << c.name;
  }
  ASSERT_TRUE(MoveNoteToLocalSortEdge(UserId(u"normal_note", u"n"), true));
  // 2 to the power of 50 is about 1.1e15, a bound that the present time passes when counted in
  // microseconds but not in milliseconds.
  EXPECT_GT(std::stoll(Raw("SELECT local_sort FROM user_normal_notes WHERE local_note_id='n'")[0]),
            int64_t{1} << 50)
      << "to the back: the current time";
}

TEST_F(WindowStateTest, TeamNotesArePlacedAmongTheirTeamOnly) {
  StoreNormal(u"personal", 10);
  for (const char16_t* team : {u"T1", u"T2"}) {
    // Both teams' notes start at the same key, so a change that ignored the team would show in the
    // other row.
    TeamNormalNoteRecord row = TeamRow(TeamNormalNoteTable(), team, std::u16string(team) + u"-n");
    row.local_sort = 10;
    ASSERT_TRUE(Db().InsertTeamNormalNote(row));
  }
  TeamRemindNoteRecord other = TeamRow(TeamRemindNoteTable(), u"T1", u"T1-r");
  other.local_sort = 3;
  ASSERT_TRUE(Db().InsertTeamRemindNote(other));
  // T1 holds the keys 10 and 3, so its front is 3 - 1 = 2. T2's note keeps its 10.
  ASSERT_TRUE(MoveNoteToLocalSortEdge(TeamId(u"normal_note", u"T1", u"T1-n"), false));
  EXPECT_EQ(Raw("SELECT remote_note_id || '=' || local_sort FROM team_normal_notes ORDER BY 1"),
            (std::vector<std::string>{"T1-n=2", "T2-n=10"}));
  // T1-r already has key 3, but it belongs to another team and need not make room.
  ASSERT_TRUE(PlaceNoteInLocalSort(TeamId(u"normal_note", u"T2", u"T2-n"), false, 3));
  EXPECT_EQ(Raw("SELECT local_sort FROM team_remind_notes"), std::vector<std::string>{"3"});
  EXPECT_EQ(Raw("SELECT local_sort FROM user_normal_notes"), std::vector<std::string>{"10"});
}

}  // namespace
}  // namespace zettrapad::test

namespace zettrapad::test {
namespace {

// Bit n of the number stands for weekday n: 0b1000001 has bits 0 and 6 set and gives {0, 6}, 127
// has all seven, and 0 gives an empty set. The front setting is matched exactly, so "On" with a
// capital counts as off.
TEST_F(WindowStateTest, TheSettingsNoteWindowsConsult) {
  AppConfig& config = Runtime::GetInstance().app_config();
  config.calendar_show_weekdays = 0;
  EXPECT_TRUE(GetCalendarShownWeekdays().empty());
  config.calendar_show_weekdays = 127;
  EXPECT_EQ(GetCalendarShownWeekdays(), (std::set<int>{0, 1, 2, 3, 4, 5, 6}));
  config.calendar_show_weekdays = 0b1000001;
  EXPECT_EQ(GetCalendarShownWeekdays(), (std::set<int>{0, 6}));
  config.new_note_in_front = u"On";
  EXPECT_FALSE(IsNewNoteInFront());
  config.new_note_in_front = u"on";
  EXPECT_TRUE(IsNewNoteInFront());
  config.new_note_in_front = u"off";
}

}  // namespace
}  // namespace zettrapad::test
