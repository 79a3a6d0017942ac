// Reading the teams of the account: one team by id, and every team by the
// user's role in it.
#include <string>
#include <vector>

#include "tests/src/module/db/bookkeeping/bookkeeping_test.h"
#include "tests/src/module/db/teams/team_test_rows.h"

namespace zettrapad {
namespace {

using test::MakeTeam;

// Writes team rows with a raw insert and reads them back through GetTeam and GetTeams, so a
// mistake in the readers' column order, role filter or sorting shows as a difference. Every test
// stores its rows first; two of them then delete the rows or drop the table to reach the empty and
// the failing read. The log lines gathered in lines tell a missing team, which logs nothing, from
// a failed read.
class DbTeamsTest : public BookkeepingTest {
 protected:
  void Store(const TeamRecord& team) {
    // A fatal assertion returns from this helper alone; the test body goes on after it.
    ASSERT_EQ(test::StoreTeamRow(db.db().handle(), team), SQLITE_DONE)
        << nbase::WideToUtf8(team.team_id);
  }

  static std::vector<std::u16string> Ids(const std::vector<TeamRecord>& teams) {
    std::vector<std::u16string> ids;
    for (const TeamRecord& team : teams) ids.push_back(team.team_id);
    return ids;
  }
};

TEST_F(DbTeamsTest, EveryColumnLandsInItsField) {
  TeamRecord stored = MakeTeam(u"t1", u"team_manager", 1700000000123456);
  stored.crew_num = -7;
  // MakeTeam gives this field 3 * 2^33; a negative value past 32 bits checks both sign and width.
  stored.done_todo_custom_bg_color = -(int64_t{1} << 40);
  stored.team_code.clear();
  stored.expand_onoff = u"off";
  Store(stored);

  TeamRecord read;
  ASSERT_TRUE(db.GetTeam(u"t1", &read));
  EXPECT_EQ(read, stored);
  EXPECT_TRUE(lines.empty());
}

TEST_F(DbTeamsTest, ListsCreatorThenManagerThenMemberEachOldestFirst) {
  Store(MakeTeam(u"member-old", u"team_member", 10));
  Store(MakeTeam(u"creator-new", u"team_creater", 50));
  Store(MakeTeam(u"manager", u"team_manager", 30));
  Store(MakeTeam(u"creator-old", u"team_creater", 20));
  Store(MakeTeam(u"member-new", u"team_member", 40));
  // Stored, found by id, never listed.
  Store(MakeTeam(u"no-role", u"", 5));
  Store(MakeTeam(u"other-role", u"team_owner", 6));
  Store(MakeTeam(u"wrong-case", u"Team_Member", 7));

  // The list starts with one entry, so the expected ids show that GetTeams appends. This entry
  // also moves the manager to index 3.
  std::vector<TeamRecord> teams = {MakeTeam(u"kept", u"team_member", 1)};
  ASSERT_TRUE(db.GetTeams(&teams));
  EXPECT_EQ(Ids(teams), (std::vector<std::u16string>{u"kept", u"creator-old", u"creator-new",
                                                     u"manager", u"member-old", u"member-new"}));
  EXPECT_EQ(teams[3], MakeTeam(u"manager", u"team_manager", 30));

  for (const char16_t* id : {u"no-role", u"other-role", u"wrong-case"}) {
    TeamRecord team;
    EXPECT_TRUE(db.GetTeam(id, &team)) << nbase::WideToUtf8(id);
    EXPECT_EQ(team.team_id, id);
  }
}

TEST_F(DbTeamsTest, MissingTeamLeavesTheRecordAndLogsNothing) {
  Store(MakeTeam(u"t1", u"team_creater", 1));
  TeamRecord team = MakeTeam(u"untouched", u"team_member", 9);
  EXPECT_FALSE(db.GetTeam(u"t2", &team));
  EXPECT_EQ(team, MakeTeam(u"untouched", u"team_member", 9));
  std::vector<TeamRecord> none;
  Exec("DELETE FROM teams");
  EXPECT_TRUE(db.GetTeams(&none));
  EXPECT_TRUE(none.empty());
  EXPECT_TRUE(lines.empty()) << AllLines();
}

TEST_F(DbTeamsTest, FailedReadsAnswerFalseWithTheirLine) {
  Store(MakeTeam(u"t1", u"team_creater", 1));
  Exec("DROP TABLE teams");
  ExpectFailures({
      {"one team",
       [&] {
         TeamRecord team;
         return db.GetTeam(u"t1", &team);
       },
       "团队：获取数据失败，错误码为1，团队ID为t1"},
  });
  // Drops the line of the GetTeam failure, so the three counted below belong to GetTeams, whose
  // first failed role does not stop the other two.
  lines.clear();
  std::vector<TeamRecord> teams;
  EXPECT_FALSE(db.GetTeams(&teams)) << "a failed read is no empty list";
  EXPECT_TRUE(teams.empty());
  ASSERT_EQ(lines.size(), 3u) << "one line per role";
  EXPECT_NE(lines[0].find("团队：获取数据失败，错误码为1"), std::string::npos) << lines[0];
}

}  // namespace
}  // namespace zettrapad
