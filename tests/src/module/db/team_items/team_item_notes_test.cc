// The team to-do and time-axis note tables: a note added with its items, the
// setters, the reads, the download save of time-axis notes and the place in
// the team's order shared by the four note tables.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "tests/src/module/db/team_items/team_items_fixture.h"

namespace zettrapad {
namespace {

class TeamItemNotesTest : public TeamItemsTest {};

TEST_F(TeamItemNotesTest, AddingANoteWritesItWithItsItemsOrNothing) {
  struct Kind {
    const char* name;
    const char* notes;
    const char* items;
    std::function<bool(const std::string& note, int item_count)> add;
  };
  const std::vector<Kind> kinds = {
      {"to-do", "team_todo_notes", "team_todo_items",
       [&](const std::string& note, int count) {
         std::vector<TeamTodoItemRecord> items;
         for (int i = 1; i <= count; ++i)
           items.push_back(TodoItem(note + "-i" + std::to_string(i), note));
         return db.AddTeamTodoNote(TodoNote(note), items);
       }},
      {"time-axis", "team_timeaxis_notes", "team_timeaxis_items",
       [&](const std::string& note, int count) {
         std::vector<TeamTimeAxisItemRecord> items;
         for (int i = 1; i <= count; ++i)
           items.push_back(TimeAxisItem(note + "-i" + std::to_string(i), note));
         return db.AddTeamTimeAxisNote(TimeAxisNote(note), items);
       }},
  };
  for (const Kind& k : kinds) {
    SCOPED_TRACE(k.name);
    FailOn("INSERT", k.items, "NEW.remote_item_id='bad-i3'");
    EXPECT_FALSE(k.add("bad", 3));
    EXPECT_EQ(Count(k.notes), "0");
    EXPECT_EQ(Count(k.items), "0");

    EXPECT_TRUE(k.add("alone", 0));
    EXPECT_EQ(Count(k.notes), "1");
    EXPECT_EQ(Count(k.items), "0");

    EXPECT_TRUE(k.add("full", 2));
    EXPECT_EQ(Count(k.items), "2");

    // The same id again: refused, and the first row keeps its items.
    lines.clear();
    EXPECT_FALSE(k.add("full", 0));
    EXPECT_EQ(lines.size(), 1u) << AllLines();
    EXPECT_EQ(Count(k.notes), "2");
    EXPECT_EQ(Count(k.items), "2");
  }
}

TEST_F(TeamItemNotesTest, SettersWriteTheirColumnsAndUpdateTimeOnlyWhereTheyShould) {
  ASSERT_TRUE(db.AddTeamTodoNote(TodoNote("n1"), {}));
  ASSERT_TRUE(db.AddTeamTimeAxisNote(TimeAxisNote("a1"), {}));
  auto flag = [](const std::u16string& id, const char16_t* value) {
    TeamNoteFlagChange c;
    c.remote_note_id = id;
    c.update_at = 999;
    c.new_value = value;
    return c;
  };
  auto text = [](const std::u16string& id, const char16_t* value) {
    TeamNoteTitleChange c;
    c.remote_note_id = id;
    c.update_at = 999;
    c.new_value = value;
    return c;
  };
  auto top = [](const std::u16string& id) {
    TeamNoteTopChange c;
    c.remote_note_id = id;
    c.update_at = 999;
    c.new_value = 77;
    return c;
  };
  auto theme = [](const std::u16string& id) {
    TeamNoteThemeChange c;
    c.remote_note_id = id;
    c.update_at = 999;
    c.new_value = {u"blue", u"mine", 42, u"bold"};
    return c;
  };
  auto move = [](const std::u16string& id) {
    TeamNoteMoveChange c;
    c.remote_note_id = id;
    c.update_at = 999;
    c.new_value = {u"f2", 55};
    return c;
  };
  auto position = [](const std::u16string& id) {
    TeamNotePositionChange c;
    c.remote_note_id = id;
    c.update_at = 999;
    c.new_value = {1, 2, 3, 4};
    return c;
  };
  struct Case {
    const char* name;
    const char* table;
    std::function<bool(const std::u16string& id)> set;
    const char* columns;
    const char* expected;
    bool writes_update_at;
  };
  const std::vector<Case> cases = {
      {"todo theme", "team_todo_notes", [&](auto id) { return db.SetTeamTodoNoteTheme(theme(id)); },
       "theme, custom_theme, custom_bg_color, custom_style", "blue|mine|42|bold", true},
      {"todo title", "team_todo_notes",
       [&](auto id) { return db.SetTeamTodoNoteTitle(text(id, u"new")); }, "title", "new", true},
      {"todo visibility", "team_todo_notes",
       [&](auto id) { return db.SetTeamTodoNoteVisibility(text(id, u"off")); }, "visibility", "off",
       true},
      {"todo top", "team_todo_notes", [&](auto id) { return db.SetTeamTodoNoteTopAt(top(id)); },
       "top_at", "77", true},
      {"todo move", "team_todo_notes", [&](auto id) { return db.MoveTeamTodoNote(move(id)); },
       "remote_folder_id, fold_at", "f2|55", true},
      {"todo single show", "team_todo_notes",
       [&](auto id) { return db.SetTeamTodoNoteSingleShow(flag(id, u"on")); }, "single_show", "on",
       false},
      {"todo position", "team_todo_notes",
       [&](auto id) { return db.SetTeamTodoNotePosition(position(id)); },
       "pos_left, pos_top, pos_width, pos_height", "1|2|3|4", false},
      {"todo edge hide", "team_todo_notes",
       [&](auto id) { return db.SetTeamTodoNoteEdgeHide(flag(id, u"on")); }, "edge_hide", "on",
       false},
      {"todo fixed", "team_todo_notes",
       [&](auto id) { return db.SetTeamTodoNoteFixed(flag(id, u"on")); }, "fixed", "on", false},
      {"axis reversed", "team_timeaxis_notes",
       [&](auto id) { return db.SetTeamTimeAxisNoteReversed(flag(id, u"on")); }, "reversed", "on",
       true},
      {"axis theme", "team_timeaxis_notes",
       [&](auto id) { return db.SetTeamTimeAxisNoteTheme(theme(id)); },
       "theme, custom_theme, custom_bg_color, custom_style", "blue|mine|42|bold", true},
      {"axis title", "team_timeaxis_notes",
       [&](auto id) { return db.SetTeamTimeAxisNoteTitle(text(id, u"new")); }, "title", "new",
       true},
      {"axis visibility", "team_timeaxis_notes",
       [&](auto id) { return db.SetTeamTimeAxisNoteVisibility(text(id, u"off")); }, "visibility",
       "off", true},
      {"axis top", "team_timeaxis_notes",
       [&](auto id) { return db.SetTeamTimeAxisNoteTopAt(top(id)); }, "top_at", "77", true},
      {"axis move", "team_timeaxis_notes",
       [&](auto id) { return db.MoveTeamTimeAxisNote(move(id)); }, "remote_folder_id, fold_at",
       "f2|55", true},
      {"axis single show", "team_timeaxis_notes",
       [&](auto id) { return db.SetTeamTimeAxisNoteSingleShow(flag(id, u"on")); }, "single_show",
       "on", false},
      {"axis position", "team_timeaxis_notes",
       [&](auto id) { return db.SetTeamTimeAxisNotePosition(position(id)); },
       "pos_left, pos_top, pos_width, pos_height", "1|2|3|4", false},
      {"axis edge hide", "team_timeaxis_notes",
       [&](auto id) { return db.SetTeamTimeAxisNoteEdgeHide(flag(id, u"on")); }, "edge_hide", "on",
       false},
      {"axis fixed", "team_timeaxis_notes",
       [&](auto id) { return db.SetTeamTimeAxisNoteFixed(flag(id, u"on")); }, "fixed", "on", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string table(c.table);
    const std::u16string id = table == "team_todo_notes" ? u"n1" : u"a1";
    const std::string all = "SELECT * FROM " + table;
    Exec("UPDATE " + table + " SET update_at=1");
    const std::vector<std::string> before = Raw(all);

    // An id without a row: success, nothing changed.
    EXPECT_TRUE(c.set(u"missing"));
    EXPECT_EQ(Raw(all), before);

    EXPECT_TRUE(c.set(id));
    EXPECT_EQ(Raw(std::string("SELECT ") + c.columns + " FROM " + table)[0], c.expected);
    EXPECT_EQ(Raw("SELECT update_at FROM " + table)[0], c.writes_update_at ? "999" : "1");
  }
  EXPECT_TRUE(lines.empty()) << AllLines();
}

TEST_F(TeamItemNotesTest, ASetterThatFailsWritesNothingAndLogsOnce) {
  ASSERT_TRUE(db.AddTeamTodoNote(TodoNote("n1"), {}));
  FailOn("UPDATE", "team_todo_notes");
  TeamNoteTitleChange c;
  c.remote_note_id = u"n1";
  c.update_at = 999;
  c.new_value = u"new";
  EXPECT_FALSE(db.SetTeamTodoNoteTitle(c));
  EXPECT_TRUE(LoggedOnly("团队待办便签：更新数据出现错误，错误码为19，ID为n1")) << AllLines();
  EXPECT_EQ(Raw("SELECT title FROM team_todo_notes")[0], "title of n1");
}

TEST_F(TeamItemNotesTest, ReadsSkipDeletedAndHiddenNotesAndAppend) {
  TeamTodoNoteRecord shown = TodoNote("shown");
  shown.single_show = u"on";
  TeamTodoNoteRecord hidden = TodoNote("hidden");
  hidden.single_show = u"on";
  hidden.visibility = u"off";
  TeamTodoNoteRecord gone = TodoNote("gone");
  gone.delete_at = 5;
  TeamTodoNoteRecord plain = TodoNote("plain");
  plain.remote_folder_id = u"f1";
  for (const auto& note : {shown, hidden, gone, plain}) ASSERT_TRUE(db.AddTeamTodoNote(note, {}));

  TeamTodoNoteRecord read;
  EXPECT_TRUE(db.GetTeamTodoNote(u"plain", &read, false));
  EXPECT_EQ(read, plain);
  EXPECT_FALSE(db.GetTeamTodoNote(u"gone", &read, false));
  EXPECT_TRUE(db.GetTeamTodoNote(u"gone", &read, true));
  EXPECT_FALSE(db.GetTeamTodoNote(u"missing", &read, true));
  EXPECT_TRUE(lines.empty()) << AllLines();

  std::vector<TeamTodoNoteRecord> list = {TodoNote("kept")};
  EXPECT_TRUE(db.GetTeamTodoNotesShown(true, &list));
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0].remote_note_id, u"kept");
  EXPECT_EQ(list[1].remote_note_id, u"shown");
  list.clear();
  EXPECT_TRUE(db.GetTeamTodoNotesShown(false, &list));
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list[0].remote_note_id, u"plain");
  list.clear();
  EXPECT_TRUE(db.GetTeamTodoNotesOfFolder(u"t1", u"f1", &list));
  ASSERT_EQ(list.size(), 1u);

  TeamTimeAxisNoteRecord axis = TimeAxisNote("a1");
  axis.reversed = u"on";
  axis.local_sort = -3;
  ASSERT_TRUE(db.AddTeamTimeAxisNote(axis, {}));
  TeamTimeAxisNoteRecord axis_read;
  EXPECT_TRUE(db.GetTeamTimeAxisNote(u"a1", &axis_read, false));
  EXPECT_EQ(axis_read, axis);
}

TEST_F(TeamItemNotesTest, ListReadsThatFailAnswerFalseWithOneLine) {
  CloseDb();
  std::vector<TeamTodoNoteRecord> todo;
  std::vector<TeamTimeAxisNoteRecord> axis;
  ExpectFailures({
      {"todo shown", [&] { return db.GetTeamTodoNotesShown(true, &todo); }, "团队待办便签"},
      {"todo folder", [&] { return db.GetTeamTodoNotesOfFolder(u"t1", u"f1", &todo); },
       "团队待办便签"},
      {"axis shown", [&] { return db.GetTeamTimeAxisNotesShown(false, &axis); }, "团队时间轴便签"},
      {"axis folder", [&] { return db.GetTeamTimeAxisNotesOfFolder(u"t1", u"f1", &axis); },
       "团队时间轴便签"},
  });
}

TEST_F(TeamItemNotesTest, DownloadSaveOfTimeAxisNotesTakesRemovedNotesItems) {
  ASSERT_TRUE(db.AddTeamTimeAxisNote(TimeAxisNote("a1"), {TimeAxisItem("x1", "a1")}));
  ASSERT_TRUE(db.AddTeamTimeAxisNote(TimeAxisNote("a2"), {TimeAxisItem("x2", "a2")}));
  TeamTimeAxisNoteRecord changed = TimeAxisNote("a2");
  changed.title = u"renamed";
  EXPECT_TRUE(db.SaveTeamTimeAxisNotesFromServer({TimeAxisNote("a3")}, {changed},
                                                 {TimeAxisNote("a1"), TimeAxisNote("missing")}));
  EXPECT_EQ(Raw("SELECT remote_note_id, title FROM team_timeaxis_notes ORDER BY 1"),
            (std::vector<std::string>{"a2|renamed", "a3|title of a3"}));
  EXPECT_EQ(Raw("SELECT remote_item_id FROM team_timeaxis_items"), std::vector<std::string>{"x2"});

  // The first changed note failing undoes the inserts before it.
  FailOn("UPDATE", "team_timeaxis_notes");
  EXPECT_FALSE(db.SaveTeamTimeAxisNotesFromServer({TimeAxisNote("a4")}, {changed}, {}));
  EXPECT_EQ(Count("team_timeaxis_notes"), "2");
}

// Live notes of team t1 at 1..4 (one of each kind at 1 and 3) plus a deleted
// one and another team's, all placed around position 2.
class TeamItemPlacementTest : public TeamItemNotesTest {
 protected:
  void SetUp() override {
    TeamItemNotesTest::SetUp();
    {
      DataDB::WriteScope scope(db);
      TeamNormalNoteRecord normal;
      normal.remote_note_id = u"normal";
      normal.team_id = u"t1";
      normal.local_sort = 1;
      ASSERT_TRUE(db.InsertTeamNormalNote(normal));
      TeamRemindNoteRecord remind = TodoNote("remind");
      remind.local_sort = 3;
      ASSERT_TRUE(db.InsertTeamRemindNote(remind));
    }
    for (auto [id, team, sort, del] : std::vector<std::tuple<std::string, std::string, int, int>>{
             {"todo", "t1", 2, 0}, {"todo-gone", "t1", 2, 5}, {"todo-other", "t2", 2, 0}}) {
      TeamTodoNoteRecord note = TodoNote(id, team);
      note.local_sort = sort;
      note.delete_at = del;
      ASSERT_TRUE(db.AddTeamTodoNote(note, {}));
    }
    TeamTimeAxisNoteRecord axis = TimeAxisNote("axis");
    axis.local_sort = 4;
    ASSERT_TRUE(db.AddTeamTimeAxisNote(axis, {}));
  }

  std::vector<std::string> Order() {
    return Raw(
        "SELECT remote_note_id || '=' || local_sort FROM (SELECT remote_note_id, local_sort FROM "
        "team_normal_notes UNION ALL SELECT remote_note_id, local_sort FROM team_todo_notes UNION "
        "ALL SELECT remote_note_id, local_sort FROM team_remind_notes UNION ALL SELECT "
        "remote_note_id, local_sort FROM team_timeaxis_notes) ORDER BY remote_note_id");
  }
  static TeamNotePlacement At(const char16_t* id, int64_t place, bool up) {
    TeamNotePlacement p;
    p.team_id = u"t1";
    p.remote_note_id = id;
    p.local_sort = place;
    p.shift_up = up;
    return p;
  }
};

TEST_F(TeamItemPlacementTest, PlacingShiftsTheTeamsLiveNotesOfAllFourTables) {
  // The time-axis note goes to 2: everything live of t1 at 2 or above moves up.
  EXPECT_TRUE(db.PlaceTeamTimeAxisNoteInLocalSort(At(u"axis", 2, true)));
  EXPECT_EQ(Order(), (std::vector<std::string>{"axis=2", "normal=1", "remind=4", "todo=3",
                                               "todo-gone=2", "todo-other=2"}));
  // The to-do note goes to 3 making room below: everything at 3 or below moves down.
  EXPECT_TRUE(db.PlaceTeamTodoNoteInLocalSort(At(u"todo", 3, false)));
  EXPECT_EQ(Order(), (std::vector<std::string>{"axis=1", "normal=0", "remind=4", "todo=3",
                                               "todo-gone=2", "todo-other=2"}));
}

TEST_F(TeamItemPlacementTest, AFailingTimeAxisShiftLeavesEveryTable) {
  const std::vector<std::string> before = Order();
  FailOn("UPDATE", "team_timeaxis_notes");
  EXPECT_FALSE(db.PlaceTeamTodoNoteInLocalSort(At(u"todo", 1, true)));
  EXPECT_EQ(Order(), before);
  EXPECT_EQ(lines.size(), 1u) << AllLines();
}

TEST_F(TeamItemPlacementTest, ANoteWithoutARowStillShiftsTheOthers) {
  EXPECT_TRUE(db.PlaceTeamTodoNoteInLocalSort(At(u"missing", 3, true)));
  EXPECT_EQ(Order(), (std::vector<std::string>{"axis=5", "normal=1", "remind=4", "todo=2",
                                               "todo-gone=2", "todo-other=2"}));
}

}  // namespace
}  // namespace zettrapad
