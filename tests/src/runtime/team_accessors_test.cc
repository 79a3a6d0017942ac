// The teams of the signed-in account as the accessors give them, read from the
// session's database.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "kit/base/log.h"
#include "kit/base/string_util.h"
#include "src/runtime/app_info.h"
#include "src/runtime/global_data_accessors.h"
#include "src/runtime/runtime.h"
#include "tests/kit/db/db_test_util.h"
#include "tests/src/module/db/teams/team_test_rows.h"

namespace zettrapad {
namespace {

using test::MakeTeam;

// Exactly 32 ASCII letters and digits, the form SwitchAccount accepts.
const std::u16string kTeamAccount = u"0123456789abcdefABCDEF0123456789";

// The process's Runtime switched to an account whose database is open in a
// scratch data home and holds three teams; still flagged as a guest until a
// test signs in.
class TeamAccessorsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fixed screen size keeps the set-up independent of the display of the machine that runs the
    // tests.
    DataDB::SetScreenSizeSource([] { return std::pair<int32_t, int32_t>{1920, 1080}; });
    saved_info_ = GetAppInfo();
    SetAppInfo(MakeAppInfo(dir_.path() + "/program/", dir_.path() + "/"));
    // SwitchAccount does not create the data folder, and the database file opened below lies in
    // it.
    std::filesystem::create_directories(GetAppInfo().data_folder);
    ASSERT_TRUE(runtime().SwitchAccount(kTeamAccount, u"someone"));
    int32_t code = 0;
    std::u16string message;
    ASSERT_TRUE(runtime().data_db().Open(nbase::Utf8ToWide(runtime().GetSession()->database_path),
                                         &code, &message))
        << nbase::WideToUtf8(message);
    // The rows go straight into the table, so the accessors are tested without the code that
    // normally stores teams.
    for (const TeamRecord& team : kTeams) {
      ASSERT_EQ(test::StoreTeamRow(handle(), team), SQLITE_DONE);
    }
    // Installed last, so log_ holds only what the test body causes and lines from the set-up
    // cannot disturb a check that it is empty.
    nbase::Log::SetObserverForTesting([this](const std::string& line) { log_.push_back(line); });
  }

  // Runtime is a singleton that outlives the fixture, so its state is undone by hand. The observer
  // goes first because it captures this, and the database is closed before dir_ is destroyed with
  // the fixture.
  void TearDown() override {
    nbase::Log::SetObserverForTesting({});
    SetGuest(true);
    runtime().data_db().db().Close();
    SetAppInfo(saved_info_);
    DataDB::SetScreenSizeSource(nullptr);
  }

  // The accessors take no Runtime argument and work on the process's instance, so the fixture has
  // to prepare that one instead of its own.
  static Runtime& runtime() { return Runtime::GetInstance(); }
  static sqlite3* handle() { return runtime().data_db().db().handle(); }
  static void SetGuest(bool guest) {
    runtime().UpdateSession([guest](RuntimeSession* s) { s->guest = guest; });
  }

  // Stored in the reverse of the role order the accessors must return, with last values 10, 30 and
  // 20. The expected order creator, manager, member gives 20, 30, 10, so neither insertion order
  // nor sorting by that value would pass.
  const std::vector<TeamRecord> kTeams = {
      MakeTeam(u"joined", u"team_member", 10),
      MakeTeam(u"managed", u"team_manager", 30),
      MakeTeam(u"created", u"team_creater", 20),
  };
  ndb::test::ScratchDir dir_;
  AppInfo saved_info_;
  std::vector<std::string> log_;
};

TEST_F(TeamAccessorsTest, AGuestGetsNoTeamsAndTheDatabaseIsNotRead) {
  // Each output starts with a known value, so a call that clears or overwrites it before returning
  // false is caught.
  std::vector<TeamDataRecord> teams = {MakeTeam(u"kept", u"team_member", 1)};
  std::vector<std::u16string> ids = {u"kept"};
  TeamDataRecord team = MakeTeam(u"kept", u"team_member", 1);
  std::u16string text = u"kept";
  // The id asked for is a stored row, so false comes from the guest flag and not from a missing
  // team.
  const std::pair<const char*, std::function<bool()>> calls[] = {
      {"GetTeamRecord", [&] { return GetTeamRecord(u"joined", &team); }},
      {"TeamExists", [&] { return TeamExists(u"joined"); }},
      {"GetAllTeams", [&] { return GetAllTeams(&teams); }},
      {"GetAllTeamIds", [&] { return GetAllTeamIds(&ids); }},
      {"ReadTeamName", [&] { return ReadTeamName(u"joined", &text); }},
      {"ReadTeamDefaultFolderName", [&] { return ReadTeamDefaultFolderName(u"joined", &text); }},
      {"HasAnyTeam", [&] { return HasAnyTeam(); }},
  };
  for (const auto& [name, call] : calls) EXPECT_FALSE(call()) << name;
  EXPECT_EQ(teams, std::vector<TeamDataRecord>{MakeTeam(u"kept", u"team_member", 1)});
  EXPECT_EQ(ids, std::vector<std::u16string>{u"kept"});
  EXPECT_EQ(team, MakeTeam(u"kept", u"team_member", 1));
  EXPECT_EQ(text, u"kept");
  EXPECT_TRUE(log_.empty());
}

TEST_F(TeamAccessorsTest, TheSignedInAccountsTeamsInRoleOrder) {
  SetGuest(false);
  // A leftover entry shows whether the list is replaced or merely appended to.
  std::vector<TeamDataRecord> teams = {MakeTeam(u"stale", u"team_member", 1)};
  ASSERT_TRUE(GetAllTeams(&teams));
  EXPECT_EQ(teams, (std::vector<TeamDataRecord>{kTeams[2], kTeams[1], kTeams[0]}))
      << "replaced, creator first, then manager, then member";
  std::vector<std::u16string> ids = {u"stale"};
  ASSERT_TRUE(GetAllTeamIds(&ids));
  EXPECT_EQ(ids, (std::vector<std::u16string>{u"created", u"managed", u"joined"}));
  EXPECT_TRUE(HasAnyTeam());

  TeamDataRecord team;
  ASSERT_TRUE(GetTeamRecord(u"managed", &team));
  EXPECT_EQ(team, kTeams[1]);
  EXPECT_TRUE(TeamExists(u"joined"));
  EXPECT_FALSE(TeamExists(u"gone"));
  // A missing team returns false and leaves the caller's text alone, so a caller can preset a
  // fallback.
  std::u16string name = u"kept";
  std::u16string folder = u"kept";
  EXPECT_FALSE(ReadTeamName(u"gone", &name));
  EXPECT_FALSE(ReadTeamDefaultFolderName(u"gone", &folder));
  EXPECT_EQ(name, u"kept");
  EXPECT_EQ(folder, u"kept");
  ASSERT_TRUE(ReadTeamName(u"created", &name));
  ASSERT_TRUE(ReadTeamDefaultFolderName(u"created", &folder));
  EXPECT_EQ(name, kTeams[2].team_name);
  EXPECT_EQ(folder, kTeams[2].default_folder_name);

  // An empty table is a successful read: GetAllTeams returns true and empties the list, while
  // HasAnyTeam returns false.
  ASSERT_EQ(ndb::test::Exec(handle(), "DELETE FROM teams"), SQLITE_OK);
  EXPECT_FALSE(HasAnyTeam());
  ASSERT_TRUE(GetAllTeams(&teams));
  EXPECT_TRUE(teams.empty());
}

TEST_F(TeamAccessorsTest, AFailedReadLeavesTheListsAsTheyWere) {
  SetGuest(false);
  // Without the table the queries fail, which must stay distinct from finding no teams: the list
  // calls return false and keep the old entries. HasAnyTeam cannot tell the two apart and answers
  // false for both.
  ASSERT_EQ(ndb::test::Exec(handle(), "DROP TABLE teams"), SQLITE_OK);
  std::vector<TeamDataRecord> teams = {kTeams[0]};
  std::vector<std::u16string> ids = {u"kept"};
  EXPECT_FALSE(GetAllTeams(&teams));
  EXPECT_FALSE(GetAllTeamIds(&ids));
  EXPECT_FALSE(HasAnyTeam());
  EXPECT_EQ(teams, std::vector<TeamDataRecord>{kTeams[0]});
  EXPECT_EQ(ids, std::vector<std::u16string>{u"kept"});
  std::u16string name = u"kept";
  EXPECT_FALSE(ReadTeamName(u"joined", &name));
  EXPECT_EQ(name, u"kept");
}

}  // namespace
}  // namespace zettrapad
