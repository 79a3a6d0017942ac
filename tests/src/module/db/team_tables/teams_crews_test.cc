// Teams and crews: saving downloaded and accepted teams, the column setters,
// the removal of a team with everything it holds, and the crew table.
#include <string>
#include <vector>

#include "tests/src/module/db/team_tables/team_data_rows.h"
#include "tests/src/module/db/team_tables/team_table_test.h"
#include "tests/src/module/db/teams/team_test_rows.h"

namespace zettrapad {
namespace {

using test::MakeTeam;

// Checks the DataDB calls that save, change, replace and remove teams and their crews. A test
// seeds rows, makes one call and compares what the typed getters or raw SQL then read, often with
// a snapshot taken before. Failures are provoked with duplicate ids, with FailOn triggers or with
// a renamed table, and the test then expects the old rows to remain, a log line to appear, or
// both. The log lines gather in one shared list, so a test that provokes several failures has to
// clear it between them.
CrewRecord Crew(const std::u16string& id, const std::u16string& team, const std::u16string& user) {
  return {id,
          team,
          u"team_member",
          5,
          user,
          u"name-" + user,
          u"raw-" + user,
          u"nick-" + user,
          u"avatar-" + user};
}

// FillTeam writes the rows, and Held and Emptied describe them as lists of counts in the same
// order. Whole states can then be compared with one equality check, and a mismatch names the table
// or index.
class TeamsCrewsTest : public TeamTableTest {
 protected:
  // Team |team| with a row in every table that holds team data, |copies|
  // of each in the note and item tables.
  void FillTeam(const std::u16string& team, int copies = 1) {
    ASSERT_TRUE(db.InsertTeam({MakeTeam(team, u"team_member", 1)}));
    ASSERT_TRUE(
        db.InsertCrew({Crew(team + u"-c1", team, u"u1"), Crew(team + u"-c2", team, u"u2")}));
    ASSERT_TRUE(db.InsertTeamFolder(TeamFolder(team + u"-f", team)));
    // The first copy gets no suffix, so three copies for team t give the normal notes t-n, t1-n
    // and t2-n. Ids must differ between copies, or the inserts would collide.
    for (int copy = 0; copy < copies; ++copy) {
      FillNotesAndItems(team, copy ? nbase::Utf8ToWide(std::to_string(copy)) : u"");
    }
    // These calls give the team rows in the two sync time tables, which the removal must empty as
    // well. A refused DELETE on those tables also needs a row to act on.
    ASSERT_TRUE(db.SetTeamNoteSyncAt(team, u"normal_note", 7));
    ASSERT_TRUE(db.SetTeamItemSyncAt(team, u"todo_note", 8));
  }
  // Writes one note of each kind and one item for each kind that has items, tied to its note by
  // id. The searchable word goes into the normal note and the three items, one for each entry of
  // SearchIndexes, so each copy adds one hit per index.
  void FillNotesAndItems(const std::u16string& team, const std::u16string& copy) {
    const std::u16string name = team + copy;
    TeamNormalNoteRecord normal = NormalNote(name + u"-n", team);
    normal.content = TextContent(u"wordof" + team);
    ASSERT_TRUE(db.InsertTeamNormalNote(normal));
    ASSERT_TRUE(db.InsertTeamTodoNote(TodoNote(name + u"-d", team)));
    ASSERT_TRUE(db.InsertTeamRemindNote(RemindNote(name + u"-r", team)));
    ASSERT_TRUE(db.InsertTeamTimeAxisNote(TimeAxisNote(name + u"-a", team)));
    TeamTodoItemRecord todo = TeamItem(TeamTodoItemTable(), name + u"-di", name + u"-d", team);
    todo.content = TextContent(u"wordof" + team);
    ASSERT_TRUE(db.InsertTeamTodoItem(todo));
    TeamRemindItemRecord remind = RemindItem(name + u"-ri", name + u"-r", team);
    remind.content = TextContent(u"wordof" + team);
    ASSERT_TRUE(db.InsertTeamRemindItem(remind));
    TeamTimeAxisItemRecord axis =
        TeamItem(TeamTimeAxisItemTable(), name + u"-ai", name + u"-a", team);
    axis.content = TextContent(u"wordof" + team);
    ASSERT_TRUE(db.InsertTeamTimeAxisItem(axis));
  }

  static std::vector<std::string> TeamTables() {
    return {std::begin(test::kTeamTables), std::end(test::kTeamTables)};
  }
  // The order here fixes the tail of both Held and Emptied.
  static const std::vector<std::string>& SearchIndexes() {
    static const std::vector<std::string> indexes = {
        "search_team_normal_notes_fts", "search_team_todo_items_fts",
        "search_team_remind_items_fts", "search_team_timeaxis_items_fts"};
    return indexes;
  }
  // "table:rows of the team" for every team table, then "index:hits of its word".
  std::vector<std::string> Held(const std::string& team) {
    // The team id is pasted into the SQL and into the search word, so it must be a plain word
    // without quotes. After three copies of team t the normal note index reads
    // "search_team_normal_notes_fts:3". A count query returns one row even when nothing matches,
    // which is why taking element 0 works.
    std::vector<std::string> held;
    for (const std::string& table : TeamTables()) {
      held.push_back(table + ":" +
                     Raw("SELECT count(*) FROM " + table + " WHERE team_id='" + team + "'")[0]);
    }
    for (const std::string& index : SearchIndexes()) {
      held.push_back(index + ":" + Matches(index, "wordof" + team));
    }
    return held;
  }
  // Must walk the tables and indexes in the order Held does, since the two lists are compared
  // element by element.
  static std::vector<std::string> Emptied() {
    std::vector<std::string> held;
    for (const std::string& table : TeamTables()) held.push_back(table + ":0");
    for (const std::string& index : SearchIndexes()) held.push_back(index + ":0");
    return held;
  }
};

// A team that holds most rows of a table leaves it another way than one
// that holds few: both leave the indexes as the rows that stay make them.
TEST_F(TeamsCrewsTest, RemoveTeamLeavesNothingOfItAndKeepsTheOtherTeam) {
  struct Case {
    const char* name;
    int copies;
  };
  // Team t holds one of two rows in each note table in the first case, and three of four in the
  // second. Both teams are gone at the end of a pass, so the next one can insert the same ids
  // again.
  for (const Case& c : {Case{"as many rows as the other", 1}, Case{"most rows", 3}}) {
    SCOPED_TRACE(c.name);
    FillTeam(u"t", c.copies);
    FillTeam(u"u");
    const std::vector<std::string> other = Held("u");
    // Keeps the name and the SQL text of each trigger, so one that was dropped, or put back with a
    // different body, fails the comparison after the removal.
    const std::vector<std::string> triggers =
        Raw("SELECT name || sql FROM sqlite_master WHERE type='trigger' ORDER BY name");
    // Without these two checks a fill that wrote nothing would let the later comparisons pass.
    ASSERT_NE(other, Emptied());
    ASSERT_NE(Held("t"), Emptied());

    EXPECT_TRUE(db.RemoveTeam(u"t"));
    EXPECT_EQ(Held("t"), Emptied());
    EXPECT_EQ(Held("u"), other);
    EXPECT_EQ(Raw("SELECT name || sql FROM sqlite_master WHERE type='trigger' ORDER BY name"),
              triggers);
    // The names are read from the schema, so the check also covers matching team search tables
    // that SearchIndexes does not list. Inserting 'integrity-check' into the column named after
    // the table is a full-text command, not a new row.
    for (const std::string& index :
         Raw("SELECT name FROM sqlite_master WHERE sql LIKE 'CREATE VIRTUAL TABLE%' AND name "
             "LIKE 'search_%team_%'")) {
      Exec("INSERT INTO " + index + "(" + index + ") VALUES('integrity-check')");
    }
    // The triggers still keep the indexes: the other team leaves them too.
    EXPECT_TRUE(db.RemoveTeam(u"u"));
    EXPECT_EQ(Held("u"), Emptied());
    EXPECT_TRUE(lines.empty()) << AllLines();
  }
}

TEST_F(TeamsCrewsTest, RemoveTeamWithAFailingStepLeavesEverything) {
  FillTeam(u"t");
  // One snapshot serves all the cases, because each refused removal must leave the database
  // exactly as it was filled.
  const std::vector<std::string> before = Held("t");
  struct Case {
    const char* table;
    const char* line;
  };
  // Each entry names the table whose DELETE is refused and the line that step logs. Code 19 is
  // SQLite's constraint error.
  const Case cases[] = {
      {"teams", "团队：删除数据出现错误，错误码为19，ID为t"},
      {"crews", "团队成员：更新数据出现错误，错误码为19，团队IDt"},
      {"team_folders", "团队文件夹：删除数据出现错误，错误码为19，团队ID为t"},
      {"team_normal_notes", "团队普通便签：更新数据出现错误，错误码为19，团队ID为t"},
      {"team_todo_notes", "团队待办便签：更新数据出现错误，错误码为19，团队ID为t"},
      {"team_remind_notes", "团队提醒便签：更新数据出现错误，错误码为19，团队ID为t"},
      {"team_timeaxis_notes", "团队时间轴便签：更新数据出现错误，错误码为19，团队ID为t"},
      {"team_todo_items", "团队待办事项：更新数据出现错误，错误码为19，团队ID为t"},
      {"team_remind_items", "团队提醒事项：更新数据出现错误，错误码为19，团队ID为t"},
      {"team_timeaxis_items", "团队时间轴事项：更新数据出现错误，错误码为19，团队ID为t"},
      // Stale sync times would make a rejoined team skip its older notes.
      {"team_note_sync_ats", "同步计数：删除数据出现错误"},
      {"team_item_sync_ats", "同步计数：删除数据出现错误"},
  };
  for (const Case& c : cases) {
    FailOn("DELETE", c.table);
    // LoggedOnly is about this case's line, so the line of the case before must go first.
    lines.clear();
    EXPECT_FALSE(db.RemoveTeam(u"t")) << c.table;
    EXPECT_EQ(Held("t"), before) << c.table;
    EXPECT_TRUE(LoggedOnly(c.line)) << c.table << "\n" << AllLines();
    // A trigger left in place could stop the next removal at the wrong table, and the wrong line
    // would be logged.
    Exec(std::string("DROP TRIGGER fail_") + c.table + "_DELETE");
  }
}

TEST_F(TeamsCrewsTest, SaveFromServerIsWholeOrNothing) {
  ASSERT_TRUE(db.InsertTeam({MakeTeam(u"changed", u"team_member", 1),
                             MakeTeam(u"removed", u"team_member", 2),
                             MakeTeam(u"taken", u"team_member", 3)}));
  // This member shows whether removing a team in a save takes its crews along: the count stays 1
  // after the failed save and becomes 0 after the good one.
  ASSERT_TRUE(db.InsertCrew({Crew(u"c", u"removed", u"u")}));
  TeamRecord renamed = MakeTeam(u"changed", u"team_manager", 1);
  renamed.team_name = u"新名字";

  // An added team whose id already has a row fails the whole save.
  EXPECT_FALSE(db.SaveTeamsFromServer(
      {MakeTeam(u"new", u"team_member", 4), MakeTeam(u"taken", u"team_creater", 5)}, {renamed},
      {u"removed"}));
  EXPECT_TRUE(LoggedOnly("团队：插入数据出现错误，错误码为19，团队ID为taken")) << AllLines();
  TeamRecord read;
  // "new" stands before "taken" in the added list, so its own insert has no conflict. Its absence
  // shows that the whole save was undone, not just the failing row.
  EXPECT_FALSE(db.GetTeam(u"new", &read));
  ASSERT_TRUE(db.GetTeam(u"changed", &read));
  EXPECT_EQ(read, MakeTeam(u"changed", u"team_member", 1));
  EXPECT_TRUE(db.GetTeam(u"removed", &read));
  EXPECT_EQ(Count("crews"), "1");

  EXPECT_TRUE(
      db.SaveTeamsFromServer({MakeTeam(u"new", u"team_member", 4)}, {renamed}, {u"removed"}));
  ASSERT_TRUE(db.GetTeam(u"changed", &read));
  EXPECT_EQ(read, renamed);
  EXPECT_TRUE(db.GetTeam(u"new", &read));
  EXPECT_FALSE(db.GetTeam(u"removed", &read));
  EXPECT_EQ(Count("crews"), "0");
  // Three empty lists are a valid save that changes nothing.
  EXPECT_TRUE(db.SaveTeamsFromServer({}, {}, {}));
}

TEST_F(TeamsCrewsTest, ReplaceTeamAndCrewsReplacesTheStoredOnesTogetherOrNeither) {
  // Two crews with the id c cannot both be stored. Neither the team nor the first crew may remain,
  // although only the second crew is at fault.
  EXPECT_FALSE(db.ReplaceTeamAndCrews(MakeTeam(u"t", u"team_creater", 1),
                                      {Crew(u"c", u"t", u"a"), Crew(u"c", u"t", u"b")}));
  EXPECT_EQ(Count("teams"), "0");
  EXPECT_EQ(Count("crews"), "0");
  EXPECT_TRUE(db.ReplaceTeamAndCrews(MakeTeam(u"t", u"team_creater", 1), {Crew(u"c", u"t", u"a")}));
  // Each read starts with a fresh list, because GetCrewsOfTeam does not clear the one it is given.
  const auto crews = [&] {
    std::vector<CrewRecord> read;
    EXPECT_TRUE(db.GetCrewsOfTeam(u"t", &read));
    return read;
  };
  EXPECT_EQ(crews(), std::vector<CrewRecord>{Crew(u"c", u"t", u"a")});
  // A failed replace keeps what was stored; a good one leaves only the answer's crews.
  EXPECT_FALSE(db.ReplaceTeamAndCrews(MakeTeam(u"t", u"team_member", 2),
                                      {Crew(u"d", u"t", u"a"), Crew(u"d", u"t", u"b")}));
  EXPECT_EQ(crews(), std::vector<CrewRecord>{Crew(u"c", u"t", u"a")});
  // Crew c belongs to the stored team but is not in the new list, so it must go, not merely be
  // joined by d.
  EXPECT_TRUE(db.ReplaceTeamAndCrews(MakeTeam(u"t", u"team_member", 2), {Crew(u"d", u"t", u"b")}));
  EXPECT_EQ(crews(), std::vector<CrewRecord>{Crew(u"d", u"t", u"b")});
  TeamRecord team;
  ASSERT_TRUE(db.GetTeam(u"t", &team));
  EXPECT_EQ(team, MakeTeam(u"t", u"team_member", 2));
}

TEST_F(TeamsCrewsTest, ColumnSettersWriteTheValueOfTheirTeamOnly) {
  ASSERT_TRUE(
      db.InsertTeam({MakeTeam(u"t", u"team_member", 1), MakeTeam(u"u", u"team_member", 2)}));
  // Pairs a setter with the one field it may change. The whole record is compared afterwards, so
  // writing a wrong or an extra column also fails.
  struct Case {
    const char* name;
    bool (DataDB::*set)(const TeamModifyDetails&);
    std::u16string TeamRecord::*field;
  };
  const Case cases[] = {
      {"name", &DataDB::SetTeamName, &TeamRecord::team_name},
      {"default role", &DataDB::SetTeamDefaultRole, &TeamRecord::default_team_role},
      {"code", &DataDB::SetTeamCode, &TeamRecord::team_code},
      {"default folder", &DataDB::SetTeamDefaultFolderName, &TeamRecord::default_folder_name},
      {"expand", &DataDB::SetTeamExpand, &TeamRecord::expand_onoff},
  };
  for (const Case& c : cases) {
    TeamRecord expected;
    // Read anew for each case, since the values written by the earlier setters stay in the row.
    ASSERT_TRUE(db.GetTeam(u"t", &expected));
    expected.*c.field = u"new value";
    // The third value is the old one. It is not taken from the stored row, and the new value is
    // expected to be written all the same.
    EXPECT_TRUE((db.*c.set)({u"t", 9, u"old", u"new value"})) << c.name;
    TeamRecord read;
    ASSERT_TRUE(db.GetTeam(u"t", &read));
    EXPECT_EQ(read, expected) << c.name;
    ASSERT_TRUE(db.GetTeam(u"u", &read));
    EXPECT_EQ(read, MakeTeam(u"u", u"team_member", 2)) << c.name;
    // A team without a row: nothing to change, and no failure.
    EXPECT_TRUE((db.*c.set)({u"missing", 9, u"", u"x"})) << c.name;
  }
  // The calls for the missing team must not have created a row for it.
  EXPECT_EQ(Count("teams"), "2");
}

TEST_F(TeamsCrewsTest, VirtualListSettingsByKey) {
  const TeamRecord stored = MakeTeam(u"t", u"team_member", 1);
  ASSERT_TRUE(db.InsertTeam({stored}));
  // The colour is 68719476736, which needs more than 32 bits; cut to 32 bits it would become 0 and
  // the comparison would fail.
  const TeamNoteTheme look{u"theme9", u"custom9", int64_t{1} << 36, u"style9"};
  struct Case {
    std::u16string key;
    std::u16string TeamRecord::*theme;
    std::u16string TeamRecord::*custom_theme;
    int64_t TeamRecord::*color;
    std::u16string TeamRecord::*style;
  };
  using T = TeamRecord;
  const Case cases[] = {
      {u"today", &T::today_todo_theme, &T::today_todo_custom_theme, &T::today_todo_custom_bg_color,
       &T::today_todo_custom_style},
      {u"yestoday", &T::expired_todo_theme, &T::expired_todo_custom_theme,
       &T::expired_todo_custom_bg_color, &T::expired_todo_custom_style},
      {u"future", &T::coming_todo_theme, &T::coming_todo_custom_theme,
       &T::coming_todo_custom_bg_color, &T::coming_todo_custom_style},
      {u"assign_me", &T::assigned_todo_theme, &T::assigned_todo_custom_theme,
       &T::assigned_todo_custom_bg_color, &T::assigned_todo_custom_style},
      {u"done", &T::done_todo_theme, &T::done_todo_custom_theme, &T::done_todo_custom_bg_color,
       &T::done_todo_custom_style},
      {u"todo_box", &T::default_todo_theme, &T::default_todo_custom_theme,
       &T::default_todo_custom_bg_color, &T::default_todo_custom_style},
  };
  for (const Case& c : cases) {
    // Each key starts from the same stored row. Otherwise the columns set by the previous key
    // would still differ from the expected record.
    Exec("DELETE FROM teams");
    ASSERT_TRUE(db.InsertTeam({stored}));
    EXPECT_TRUE(db.SetTeamVirtualNoteSettings({u"t", u"todo_note", c.key, 3, {}, look}));
    TeamRecord expected = stored;
    expected.*c.theme = look.theme;
    expected.*c.custom_theme = look.custom_theme;
    expected.*c.color = look.custom_bg_color;
    expected.*c.style = look.custom_style;
    TeamRecord read;
    ASSERT_TRUE(db.GetTeam(u"t", &read));
    EXPECT_EQ(read, expected) << nbase::WideToUtf8(c.key);
  }

  Exec("DELETE FROM teams");
  ASSERT_TRUE(db.InsertTeam({stored}));
  const std::vector<std::pair<std::u16string, std::u16string>> refused = {
      {u"todo_note", u"remind_me"},
      {u"todo_note", u"Today"},
      {u"todo_note", u""},
      {u"normal_note", u"today"},
      {u"remind_note", u"done"}};
  for (const auto& [kind, key] : refused) {
    EXPECT_FALSE(db.SetTeamVirtualNoteSettings({u"t", kind, key, 3, {}, look}))
        << nbase::WideToUtf8(kind + u"/" + key);
  }
  TeamRecord read;
  ASSERT_TRUE(db.GetTeam(u"t", &read));
  EXPECT_EQ(read, stored);
  // A refused key answers false without writing a log line.
  EXPECT_TRUE(lines.empty()) << AllLines();
}

TEST_F(TeamsCrewsTest, ClearCrewsReplacesEveryTeamsMembersOrNothing) {
  ASSERT_TRUE(db.InsertTeam({MakeTeam(u"t", u"team_member", 1)}));
  // Crew b sits in team x, which has no row in teams. Clearing must reach it too, since the whole
  // crew table is replaced.
  ASSERT_TRUE(db.InsertCrew({Crew(u"a", u"t", u"ua"), Crew(u"b", u"x", u"ub")}));
  TeamRecord refreshed = MakeTeam(u"t", u"team_member", 1);
  // Makes the refreshed record differ from the stored one, so the reads below can tell whether the
  // team was written.
  refreshed.crew_num = 0;

  // One crew id twice: the old members and the team stay.
  EXPECT_FALSE(db.ClearCrews({Crew(u"n", u"t", u"un"), Crew(u"n", u"t", u"un")}, {refreshed}));
  EXPECT_TRUE(LoggedOnly("成员：插入数据出现错误，错误码为19，ID为n")) << AllLines();
  EXPECT_EQ(Raw("SELECT crew_id FROM crews ORDER BY crew_id"),
            (std::vector<std::string>{"a", "b"}));
  TeamRecord read;
  ASSERT_TRUE(db.GetTeam(u"t", &read));
  EXPECT_EQ(read, MakeTeam(u"t", u"team_member", 1));

  // No members at all: the table empties and the teams are still written.
  EXPECT_TRUE(db.ClearCrews({}, {refreshed}));
  EXPECT_EQ(Count("crews"), "0");
  ASSERT_TRUE(db.GetTeam(u"t", &read));
  EXPECT_EQ(read, refreshed);
}

TEST_F(TeamsCrewsTest, CrewReadsAndChanges) {
  // User me has a crew in both t and u, while other and third are only in t. The reads and changes
  // below rely on that split.
  ASSERT_TRUE(db.InsertCrew({Crew(u"a", u"t", u"me"), Crew(u"b", u"u", u"me"),
                             Crew(u"c", u"t", u"other"), Crew(u"d", u"t", u"third")}));
  // The avatar of a user changes in every team.
  EXPECT_TRUE(db.SetCrewAvatar(u"me", u"new-avatar"));
  EXPECT_EQ(Raw("SELECT crew_id || '=' || avatar FROM crews ORDER BY crew_id"),
            (std::vector<std::string>{"a=new-avatar", "b=new-avatar", "c=avatar-other",
                                      "d=avatar-third"}));
  EXPECT_TRUE(db.SetCrewRole({u"t", u"c", 1, u"team_member", u"team_manager"}));
  CrewRecord crew;
  // The role was set by crew id c and is read back by user, so both ways must lead to the same
  // row.
  ASSERT_TRUE(db.GetCrewOfUser(u"t", u"other", &crew));
  EXPECT_EQ(crew.team_role, u"team_manager");
  EXPECT_FALSE(db.GetCrew(u"missing", &crew));
  // The user other exists, but not in team u; the lookup has to match team and user together.
  EXPECT_FALSE(db.GetCrewOfUser(u"u", u"other", &crew));

  std::vector<CrewRecord> mine;
  ASSERT_TRUE(db.GetCrewsOfUser(u"me", &mine));
  EXPECT_EQ(mine.size(), 2u);
  // The list starts with an entry of its own. A team without crews is a successful read that
  // leaves the entry in place.
  std::vector<CrewRecord> none = {Crew(u"kept", u"z", u"z")};
  ASSERT_TRUE(db.GetCrewsOfTeam(u"nobody", &none));
  EXPECT_EQ(none.size(), 1u);

  // A missing id in the middle deletes nothing and fails nothing.
  EXPECT_TRUE(db.RemoveCrew({u"t", {u"a", u"missing", u"c"}}));
  EXPECT_EQ(Raw("SELECT crew_id FROM crews ORDER BY crew_id"),
            (std::vector<std::string>{"b", "d"}));
  // An empty id list is a success, not an error.
  EXPECT_TRUE(db.RemoveCrew({u"t", {}}));
  EXPECT_TRUE(lines.empty()) << AllLines();

  // The condition limits the refusal to crew d, the second id in the request. The count of 2
  // afterwards shows that b is still there as well.
  FailOn("DELETE", "crews", "old.crew_id='d'");
  EXPECT_FALSE(db.RemoveCrew({u"t", {u"b", u"d"}}));
  EXPECT_TRUE(LoggedOnly("团队成员：更新数据出现错误，错误码为19，IDd")) << AllLines();
  EXPECT_EQ(Count("crews"), "2");
}

TEST_F(TeamsCrewsTest, FailedListReadsAnswerFalseWithOneLine) {
  // A trigger cannot make a SELECT fail, so the table is renamed away and the reads no longer find
  // it.
  Exec("ALTER TABLE crews RENAME TO crews_gone");
  std::vector<CrewRecord> crews;
  ExpectFailures({
      {"of team", [&] { return db.GetCrewsOfTeam(u"t", &crews); }, "团队成员：获取数据失败"},
      {"of user", [&] { return db.GetCrewsOfUser(u"u", &crews); }, "团队成员：获取数据失败"},
  });
}

}  // namespace
}  // namespace zettrapad
