// The team calls: request bodies and queries, answer readers, and team
// management with its role checks against the stand-in.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kit/base/string_util.h"
#include "src/module/client/team_client.h"
#include "tests/src/module/client/account_test_support.h"
#include "tests/src/module/client/client_test_support.h"

namespace zettrapad {
namespace {

using testing::Call;

// Checks the team records on their own, then the team calls in a scenario between three users.
// Team() and kCrew supply complete JSON objects, and the reader cases drop or spoil one part at a
// time. The flow test follows one team from creation to its end, with requests such as join and
// transfer kept and sent again later by other users. Roles change along the way, so whether a call
// is expected to succeed depends on who holds which role at that point, and the steps cannot be
// freely reordered.
TEST(TeamRecordsTest, RequestBodiesAndQueries) {
  GetCrewsRequest crews;
  crews.limit = 20;
  // The ampersand must arrive as %26, or the rest of the cursor would read as another query key.
  crews.cursor = u"a&b";
  GetCrewsRequest no_limit;
  // A negative limit leaves the key out of the query altogether, while an empty cursor is still
  // written, giving "?cursor=".
  no_limit.limit = -1;
  GetTeamsRequest teams;
  teams.order_by = u"default";
  PostTeamRemoveCrewsRequest remove_one;
  remove_one.team_id = u"t";
  remove_one.crews = {u"c1"};
  PostTeamRemoveCrewsRequest remove_none;
  remove_none.team_id = u"t";
  // Only the team is set, so the expected body shows that unset texts go out as empty strings and
  // an unset colour as the number 0.
  PostTeamModifyTodoSettingRequest view;
  view.team_id = u"t";
  PostTeamModifyDefaultFolderSettingRequest folder;
  folder.team_id = u"t";
  PostTeamModifyCrewRoleRequest role;
  role.team_id = u"t";
  role.crew_id = u"c";
  role.role = u"team_manager";

  const struct {
    const char* name;
    std::u16string text;
    std::u16string expected;
  } cases[] = {
      {"crew page", crews.BuildQueryString(), u"?limit=20&cursor=a%26b"},
      {"crew page without limit", no_limit.BuildQueryString(), u"?cursor="},
      {"team list", teams.BuildQueryString(), u"?order_by=default"},
      {"remove one crew", remove_one.BuildJsonBody(),
       uR"({"team_id":"t","crews":[{"crew_id":"c1"}]})"},
      {"remove no crew", remove_none.BuildJsonBody(), uR"({"team_id":"t","crews":[]})"},
      {"view setting, zero colour", view.BuildJsonBody(),
       uR"({"team_id":"t","theme":"","custom_theme":"","custom_bg_color":0,"custom_style":""})"},
      {"default folder, empty name", folder.BuildJsonBody(),
       uR"({"team_id":"t","folder_name":""})"},
      {"crew role", role.BuildJsonBody(),
       uR"({"team_id":"t","crew_id":"c","role":"team_manager"})"},
      {"create", PostTeamCreateRequest().BuildJsonBody(),
       uR"({"team_name":"","default_team_role":""})"},
      {"join", PostTeamJoinRequest().BuildJsonBody(), uR"({"team_code":""})"},
      {"transfer", PostTeamTransferRequest().BuildJsonBody(), uR"({"team_id":"","crew_id":""})"},
      {"leave", PostTeamLeaveRequest().BuildJsonBody(), uR"({"team_id":""})"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(nbase::WideToUtf8(c.text), nbase::WideToUtf8(c.expected));
  }
}

// Stands in for all six view settings of the sample team. The colour is 1 so that a value really
// read differs from zero.
const std::u16string kView =
    uR"({"theme":"t","custom_theme":"c","custom_bg_color":1,"custom_style":"s"})";

// A team object with one key replaced (or removed with an empty value).
std::u16string Team(const std::u16string& key = {}, const std::u16string& value = {}) {
  // Values are raw JSON text, so a nested object such as kView fits in as it is. The spelling
  // "team_creater" matters: the flow test expects the very same text from the server.
  const testing::JsonMembers members = {
      {u"team_id", u"\"t\""},
      {u"team_code", u"\"K\""},
      {u"team_name", u"\"n\""},
      {u"create_at", u"1"},
      {u"crew_num", u"2"},
      {u"default_team_role", u"\"team_member\""},
      {u"my_team_role", u"\"team_creater\""},
      {u"default_folder_setting", uR"({"folder_name":"f","folder_icon":""})"},
      {u"default_todo_setting", kView},
      {u"today_todo_setting", kView},
      {u"done_todo_setting", kView},
      {u"expired_todo_setting", kView},
      {u"coming_todo_setting", kView},
      {u"assigned_todo_setting", kView},
  };
  return testing::ObjectWith(members, key, value);
}

// The "extra" key is unknown to the reader and must be passed over without failing the crew. The
// empty nickname and avatar must be accepted too, since the keys are present.
const std::u16string kCrew =
    uR"({"team_id":"t","team_role":"team_member","crew_id":"c","create_at":1,"user_id":"u",)"
    uR"("username":"1","raw_username":"1","nickname":"","avatar":"","extra":5})";

using testing::Success;

TEST(TeamRecordsTest, AnswerReaders) {
  PostTeamCreateResponse created;
  ASSERT_TRUE(created.FromJson(Success(u"{\"team\":" + Team() + u",\"crews\":[" + kCrew + u"]}")));
  // This view is the last member of the sample team, so its value shows that the reader got
  // through the whole object.
  EXPECT_EQ(created.team.assigned_todo_setting.custom_bg_color, 1);
  ASSERT_EQ(created.crews.size(), 1u);

  std::vector<std::pair<const char*, std::u16string>> bad_teams;
  // The list repeats the keys of Team() by hand; a key added there is tested as required only once
  // it is named here as well.
  for (const char* key : {"team_id", "team_code", "team_name", "create_at", "crew_num",
                          "default_team_role", "my_team_role", "default_folder_setting",
                          "default_todo_setting", "today_todo_setting", "done_todo_setting",
                          "expired_todo_setting", "coming_todo_setting", "assigned_todo_setting"}) {
    // The empty value removes the key, so each round yields a team with exactly one member
    // missing. The key doubles as the trace name.
    bad_teams.push_back({key, Team(nbase::Utf8ToWide(key), u"")});
  }
  bad_teams.push_back({"view as a string", Team(u"done_todo_setting", u"\"x\"")});
  bad_teams.push_back(
      {"view without custom_style",
       Team(u"today_todo_setting", uR"({"theme":"t","custom_theme":"c","custom_bg_color":1})")});
  bad_teams.push_back(
      {"colour as a string",
       Team(u"coming_todo_setting",
            uR"({"theme":"t","custom_theme":"c","custom_bg_color":"1","custom_style":"s"})")});
  // A number with a fraction is refused, not rounded.
  bad_teams.push_back({"crew_num 1.5", Team(u"crew_num", u"1.5")});
  for (const auto& [name, team] : bad_teams) {
    SCOPED_TRACE(name);
    GetTeamsResponse list;
    // The damaged team is the only entry of an otherwise good list, so the false result can come
    // from that team alone: one bad entry fails the whole answer.
    EXPECT_FALSE(list.FromJson(Success(uR"({"order_by":"default","teams":[)" + team + u"]}")));
  }

  // Data that comes with success must include the crews, each with all its keys. A refusal reads
  // without data, so the caller can still get at its code.
  const struct {
    const char* name;
    std::u16string body;
    bool reads;
  } answers[] = {
      {"no crews", Success(u"{\"team\":" + Team() + u"}"), false},
      {"crew a string", Success(u"{\"team\":" + Team() + u",\"crews\":[\"c\"]}"), false},
      {"crew without raw_username",
       Success(u"{\"team\":" + Team() +
               uR"(,"crews":[{"team_id":"t","team_role":"r","crew_id":"c","create_at":1,)"
               uR"("user_id":"u","username":"1","nickname":"","avatar":""}]})"),
       false},
      {"join refused", uR"({"code":"OperationFailed","msg":"m"})", true},
  };
  for (const auto& c : answers) {
    SCOPED_TRACE(c.name);
    PostTeamJoinResponse response;
    EXPECT_EQ(response.FromJson(c.body), c.reads);
  }
  GetTeamsResponse empty;
  // A user without teams gets an empty array, which is a valid answer and not a missing one.
  EXPECT_TRUE(empty.FromJson(Success(uR"({"order_by":"default","teams":[]})")));
  GetCrewsResponse more_bool;
  // The flag travels as the text "on" or "off", so a JSON boolean is refused even though the rest
  // of the page is complete.
  EXPECT_FALSE(more_bool.FromJson(
      Success(uR"({"limit":1,"cursor":"","next_cursor":"","more":true,"crews":[]})")));
  PostTeamResetCodeResponse no_code;
  // The data object is present here but empty, so it is the absence of team_code that fails the
  // read.
  EXPECT_FALSE(no_code.FromJson(Success(u"{}")));
}

class TeamFlowTest : public testing::SeededUsersTest {
 protected:
  void SetUp() override {
    SeededUsersTest::SetUp();
    // User 0 creates the team, and users 1 and 2 join it.
    SeedUsers(3);
  }
  ApiClientForTeam& team() { return ApiClientForTeam::GetInstance(); }
};

TEST_F(TeamFlowTest, CreateJoinRolesCrewsTransferLeaveBreak) {
  PostTeamCreateRequest create;
  create.team_name = u"团队";
  create.default_team_role = u"team_member";
  const PostTeamCreateResponse created =
      Call(team(), &ApiClientForTeam::PostTeamCreate, As(0, create));
  ASSERT_EQ(created.code, kCodeOperationSuccess) << nbase::WideToUtf8(created.msg);
  EXPECT_EQ(created.team.my_team_role, u"team_creater");
  const std::u16string team_id = created.team.team_id;

  PostTeamJoinRequest join;
  join.team_code = created.team.team_code;
  // The order of joining matters: the crew list below is expected to show user 1 second and user 2
  // third.
  for (int user : {1, 2}) {
    const PostTeamJoinResponse joined =
        Call(team(), &ApiClientForTeam::PostTeamJoin, As(user, join));
    ASSERT_EQ(joined.code, kCodeOperationSuccess);
    // The role matches the default_team_role given when the team was created.
    EXPECT_EQ(joined.team.my_team_role, u"team_member");
  }

  // A member's rename is refused; the creator's goes through.
  PostTeamModifyNameRequest rename;
  rename.team_id = team_id;
  rename.team_name = u"new";
  EXPECT_EQ(Call(team(), &ApiClientForTeam::PostTeamModifyName, As(1, rename)).code,
            kCodeOperationFailed);
  EXPECT_EQ(Call(team(), &ApiClientForTeam::PostTeamModifyName, As(0, rename)).code,
            kCodeOperationSuccess);

  // Crews over two pages.
  GetCrewsRequest page;
  // Three crews at two a page make one full page and one with a single entry. The first request
  // leaves the cursor empty to start at the beginning.
  page.limit = 2;
  const GetCrewsResponse first = Call(team(), &ApiClientForTeam::GetCrews, As(1, page));
  ASSERT_EQ(first.code, kCodeOperationSuccess);
  EXPECT_EQ(first.crews.size(), 2u);
  EXPECT_EQ(first.more, u"on");
  // Only the cursor changes between the pages; it is handed back just as the server gave it.
  page.cursor = first.next_cursor;
  const GetCrewsResponse second = Call(team(), &ApiClientForTeam::GetCrews, As(1, page));
  ASSERT_EQ(second.crews.size(), 1u);
  EXPECT_EQ(second.more, u"off");
  // Position 0 is the creator, so these two are the crew ids of users 1 and 2.
  const std::u16string crew2 = first.crews[1].crew_id;
  const std::u16string crew3 = second.crews[0].crew_id;

  // A manager may not change roles, nor transfer.
  PostTeamModifyCrewRoleRequest promote;
  promote.team_id = team_id;
  promote.crew_id = crew2;
  promote.role = u"team_manager";
  // Promoting user 1 first is what gives the refusals below their meaning: they now show the
  // limits of a manager, not those of a plain member.
  EXPECT_EQ(Call(team(), &ApiClientForTeam::PostTeamModifyCrewRole, As(0, promote)).code,
            kCodeOperationSuccess);
  promote.crew_id = crew3;
  EXPECT_EQ(Call(team(), &ApiClientForTeam::PostTeamModifyCrewRole, As(1, promote)).code,
            kCodeOperationFailed);
  // The creator sends this same request further down, where it succeeds, so only the sender's role
  // decides.
  PostTeamTransferRequest transfer;
  transfer.team_id = team_id;
  transfer.crew_id = crew3;
  EXPECT_EQ(Call(team(), &ApiClientForTeam::PostTeamTransfer, As(1, transfer)).code,
            kCodeOperationFailed);
  PostTeamIdRequest reset;
  reset.team_id = team_id;
  // The join code is the creator's to reset.
  EXPECT_EQ(Call(team(), &ApiClientForTeam::PostTeamResetCode, As(1, reset)).code,
            kCodeOperationFailed);
  const PostTeamResetCodeResponse code =
      Call(team(), &ApiClientForTeam::PostTeamResetCode, As(0, reset));
  ASSERT_EQ(code.code, kCodeOperationSuccess);
  EXPECT_NE(code.team_code, created.team.team_code);
  EXPECT_EQ(Call(team(), &ApiClientForTeam::PostTeamJoin, As(2, join)).code, kCodeOperationFailed);

  // Team view settings through the list-key table.
  PostTeamModifyTodoSettingRequest look;
  look.team_id = team_id;
  look.theme = u"dark";
  // The answer arrives through a callback that holds this promise by reference. Waiting on the
  // future keeps the test from going on, and the promise from going out of scope, before the
  // callback has run.
  std::promise<std::u16string> set;
  EXPECT_TRUE(
      team().PostTeamModifyTodoSettingFor(u"todo_note", u"assign_me", As(1, look),
                                          [&set](int64_t, PostTeamModifyTodoSettingRequest,
                                                 BaseResponse r) { set.set_value(r.code); }));
  EXPECT_EQ(set.get_future().get(), kCodeOperationSuccess);
  // A pair of note type and list key without a team view gives false: remind_me for to-do notes,
  // and today for common notes. The callback can stay empty here.
  EXPECT_FALSE(team().PostTeamModifyTodoSettingFor(u"todo_note", u"remind_me", look, {}));
  EXPECT_FALSE(team().PostTeamModifyTodoSettingFor(u"common_note", u"today", look, {}));

  // Transfer to the third user; the old creator is a manager and may leave.
  const PostTeamTransferResponse transferred =
      Call(team(), &ApiClientForTeam::PostTeamTransfer, As(0, transfer));
  ASSERT_EQ(transferred.code, kCodeOperationSuccess);
  // The answer gives the role of the caller, not that of the new creator.
  EXPECT_EQ(transferred.team.my_team_role, u"team_manager");
  PostTeamLeaveRequest leave;
  leave.team_id = team_id;
  EXPECT_EQ(Call(team(), &ApiClientForTeam::PostTeamLeave, As(2, leave)).code,
            kCodeOperationFailed);  // the creator cannot leave
  EXPECT_EQ(Call(team(), &ApiClientForTeam::PostTeamLeave, As(0, leave)).code,
            kCodeOperationSuccess);

  GetTeamsRequest list;
  list.order_by = u"default";
  // The new creator reads the team back, so the checks below see what the earlier calls of other
  // users left on the server.
  const GetTeamsResponse teams = Call(team(), &ApiClientForTeam::GetTeams, As(2, list));
  ASSERT_EQ(teams.teams.size(), 1u);
  EXPECT_EQ(teams.teams[0].team_name, u"new");
  // Ties the assign_me list key used above to the assigned_todo_setting field.
  EXPECT_EQ(teams.teams[0].assigned_todo_setting.theme, u"dark");
  // Three crews less user 0, who has just left.
  EXPECT_EQ(teams.teams[0].crew_num, 2);

  PostTeamBreakRequest dissolve;
  dissolve.team_id = team_id;
  // User 1 is still a manager at this point, and that is not enough to dissolve the team.
  EXPECT_EQ(Call(team(), &ApiClientForTeam::PostTeamBreak, As(1, dissolve)).code,
            kCodeOperationFailed);
  EXPECT_EQ(Call(team(), &ApiClientForTeam::PostTeamBreak, As(2, dissolve)).code,
            kCodeOperationSuccess);
  // User 1 never left, so an empty list shows that the team has gone for its remaining crews as
  // well.
  EXPECT_TRUE(Call(team(), &ApiClientForTeam::GetTeams, As(1, list)).teams.empty());
}

}  // namespace
}  // namespace zettrapad
