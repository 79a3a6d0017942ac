// The team manager against the stand-in, with the accounts' own databases:
// creating and joining, the team's settings, members, transfer and the ends
// of a team, how each answer is told, and what stays local when the service
// refuses, cannot be reached, or the local copy cannot follow.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "src/module/sync/sync_manager.h"
#include "tests/src/module/db/team_tables/team_data_rows.h"
#include "tests/src/module/decision/team_manager_fixture.h"

namespace zettrapad::test {
namespace {

constexpr char kNetwork[] = "未检测到网络，团队数据需在联网状态下才能操作，请确保网络正常";

// A role given at joining follows the team's default at that moment: account 1 joins under the
// team_member passed to CreateTeam, account 2 joins after ModifyDefaultTeamRole and so starts as
// team_manager.
TEST_F(TeamManagerTest, CreateJoinRenameRoleAndCodeAcrossAccounts) {
  SignIn(0);
  // CreateRec prints "[|]" when both the id and the code are empty, and it keeps them in team_id_
  // and team_code_ only on success, so this refusal leaves nothing for the helpers to pick up.
  Teams().CreateTeam({CreateRec("empty name")}, u"", u"team_member");
  Settle();
  EXPECT_EQ(Take(), std::vector<std::string>{"empty name false 团队名称不能为空 [|]"});
  EXPECT_EQ(Rows("SELECT COUNT(*) FROM teams"), std::vector<std::string>{"0"});
  const std::u16string team = MadeTeam(0);
  EXPECT_EQ(Rows("SELECT team_name, my_team_role, expand_onoff, crew_num, team_code FROM teams"),
            std::vector<std::string>{"T|team_creater|on|1|" + Text(team_code_)});
  EXPECT_EQ(Rows("SELECT team_id, user_id, team_role FROM crews"),
            std::vector<std::string>{Text(team) + "|" + Text(kIds[0]) + "|team_creater"});

  Joined(1);
  // These rows are account 1's own copy. Joining brought the whole team, so the creator's crew row
  // is here beside its own and crew_num is 2.
  EXPECT_EQ(Rows("SELECT team_id, my_team_role, expand_onoff, crew_num FROM teams"),
            std::vector<std::string>{Text(team) + "|team_member|on|2"});
  EXPECT_EQ(Rows("SELECT team_role FROM crews ORDER BY create_at, team_role"),
            (std::vector<std::string>{"team_creater", "team_member"}));
  // A member may not rename: the service's words reach every callback, nothing changes.
  Teams().ModifyTeamName({Rec("member rename")}, Change(u"B"));
  Settle();
  EXPECT_EQ(Take(), std::vector<std::string>{"member rename false 没有权限"});
  EXPECT_EQ(Rows("SELECT team_name FROM teams"), std::vector<std::string>{"T"});

  SignIn(0);
  // The reset callback below stores into new_code, so the old code is held under its own name for
  // the refused join further down.
  const std::u16string old_code = team_code_;
  std::u16string new_code;
  // One request answers a whole callback list: both recorders hear the same result, in list order,
  // before the reports of the calls issued after it.
  Teams().ModifyTeamName({Rec("rename"), Rec("second")}, Change(u"新名"));
  Teams().ModifyDefaultTeamRole({Rec("role")}, Change(u"team_manager"));
  // The lambda writes to the local new_code by reference, so Settle has to run before this scope
  // ends. The new code is known only from the callback, and the stored row is compared with it.
  Teams().ResetTeamCode(
      {[&](bool ok, const std::u16string& message, const std::u16string& code) {
        seen_.push_back(std::string("code ") + (ok ? "true " : "false ") + Text(message));
        new_code = code;
      }},
      Change(u"ignored"));
  Settle();
  EXPECT_EQ(Take(), (std::vector<std::string>{"rename true 操作成功", "second true 操作成功",
                                              "role true 操作成功", "code true 操作成功"}));
  ASSERT_FALSE(new_code.empty());
  EXPECT_NE(new_code, old_code);
  EXPECT_EQ(Rows("SELECT team_name, default_team_role, team_code FROM teams"),
            std::vector<std::string>{"新名|team_manager|" + Text(new_code)});

  SignIn(2);
  Teams().JoinTeam({JoinRec("old code")}, old_code);
  Teams().JoinTeam({JoinRec("empty code")}, u"");
  Settle();
  EXPECT_EQ(Take(), (std::vector<std::string>{"old code false 团队码无效 [|]",
                                              "empty code false 团队码无效 [|]"}));
  EXPECT_EQ(Rows("SELECT COUNT(*) FROM teams"), std::vector<std::string>{"0"});
  Teams().JoinTeam({JoinRec("new code")}, new_code);
  Settle();
  // JoinRec prints "id" because the joined team equals team_id_, still the one account 0 made. The
  // name shown is the renamed one, so it comes from the service and not from account 2's earlier
  // state.
  EXPECT_EQ(Take(), std::vector<std::string>{"new code true 操作成功 [id|新名]"});
  EXPECT_EQ(Rows("SELECT my_team_role, crew_num FROM teams"),
            std::vector<std::string>{"team_manager|3"});
}

TEST_F(TeamManagerTest, RolesRemovalsAndAJoinOfAStoredTeam) {
  const std::u16string team = MadeTeam(0);
  Joined(1);
  Joined(2);
  SignIn(0);
  // A new team is stored as 'on', so 'off' is the value that shows whether the join below kept the
  // fold or overwrote it.
  Exec("UPDATE teams SET expand_onoff='off'");
  // Joining a team already stored replaces its row and members, keeping the fold.
  Teams().JoinTeam({JoinRec("again")}, team_code_);
  Settle();
  EXPECT_EQ(Take(), std::vector<std::string>{"again true 操作成功 [id|T]"});
  // Account 0's copy was made when it was the sole member, as the others joined through their own
  // databases. The repeated join is what raises crew_num from 1 to 3 here.
  EXPECT_EQ(Rows("SELECT expand_onoff, crew_num, my_team_role FROM teams"),
            std::vector<std::string>{"off|3|team_creater"});
  EXPECT_EQ(Rows("SELECT COUNT(*) FROM crews"), std::vector<std::string>{"3"});

  // CrewOf reads the signed-in account's copy and gives an empty string for a member not stored
  // there, so it has to follow the join that brought all three rows.
  const std::u16string b = CrewOf(1), c = CrewOf(2);
  Teams().ModifyCrewRole({Rec("promote")}, {team, b, 1, u"team_member", u"team_manager"});
  // This Settle lets the promotion be seen in the table before the demotion undoes it. Take is
  // left until later, so it returns the reports of all three role changes together.
  Settle();
  EXPECT_EQ(Rows("SELECT team_role FROM crews WHERE crew_id='" + Text(b) + "'"),
            std::vector<std::string>{"team_manager"});
  Teams().ModifyCrewRole({Rec("demote")}, {team, b, 2, u"team_manager", u"team_member"});
  // The creator's own role is refused even when the creator asks, which is why the table still
  // shows one team_creater afterwards.
  Teams().ModifyCrewRole({Rec("creator")}, {team, CrewOf(0), 3, u"", u"team_member"});
  Settle();
  EXPECT_EQ(Take(), (std::vector<std::string>{"promote true 操作成功", "demote true 操作成功",
                                              "creator false 没有权限"}));
  EXPECT_EQ(Rows("SELECT team_role FROM crews ORDER BY team_role"),
            (std::vector<std::string>{"team_creater", "team_member", "team_member"}));

  Teams().RemoveCrews({Rec("remove")}, team, {b, c});
  Teams().RemoveCrews({Rec("none")}, team, {});
  Settle();
  EXPECT_EQ(Take(), (std::vector<std::string>{"remove true 操作成功", "none true 操作成功"}));
  EXPECT_EQ(Rows("SELECT user_id FROM crews"), std::vector<std::string>{Text(kIds[0])});
  EXPECT_EQ(Rows("SELECT crew_num FROM teams"), std::vector<std::string>{"1"});
  // The empty removal was issued last, so back() is its request: an empty list is still sent, as
  // "crews":[], and is not answered locally.
  EXPECT_NE(server().RequestLog().back().body.find("\"crews\":[]"), std::string::npos);
}

// A removal of several members is all or nothing in the local copy. The trigger blocks just c's
// row, yet b's row stays too and crew_num remains 3, while the service has already dropped both.
TEST_F(TeamManagerTest, AFailingLocalDeleteRemovesNoMemberAndTheDownloadCatchesUp) {
  // The loop has to be running on the manual clock before the failure, because RunDownloads later
  // moves that clock to carry out the download the failed write queues.
  RunSyncLoop();
  const std::u16string team = MadeTeam(0);
  Joined(1);
  Joined(2);
  SignIn(0);
  // The callback list is empty because this join serves only to refresh account 0's copy; without
  // it CrewOf would find neither member.
  Teams().JoinTeam({}, team_code_);
  Settle();
  const std::u16string b = CrewOf(1), c = CrewOf(2);
  FailOn("DELETE", "crews", "old.crew_id='" + Text(c) + "'");
  Teams().RemoveCrews({Rec("remove")}, team, {b, c});
  Settle(1);
  EXPECT_EQ(Take(), std::vector<std::string>{"remove false 修改数据失败"});
  EXPECT_EQ(Rows("SELECT COUNT(*) FROM crews"), std::vector<std::string>{"3"});
  EXPECT_EQ(Rows("SELECT crew_num FROM teams"), std::vector<std::string>{"3"});
  // The trigger goes before the download runs. Left in place, it would also abort the delete of
  // c's row that the catch-up needs.
  DropFailure();
  // The service has removed both: the team's download queued at once brings that.
  RunDownloads();
  EXPECT_EQ(Rows("SELECT user_id FROM crews"), std::vector<std::string>{Text(kIds[0])});
  EXPECT_EQ(Rows("SELECT crew_num FROM teams"), std::vector<std::string>{"1"});
}

TEST_F(TeamManagerTest, TransferKeepsOnlyAnOpenFoldAndTheServicesMembers) {
  struct Case {
    const char* stored_expand;
    const char* expected_expand;
  };
  // Only the exact text "on" survives a transfer. "weird" turns into "off", so an unknown stored
  // value is not carried along.
  for (const Case& c : {Case{"on", "on"}, Case{"weird", "off"}, Case{"off", "off"}}) {
    SCOPED_TRACE(c.stored_expand);
    // Every round makes a new team in the same account database, and teams of earlier rounds stay
    // there, so the queries below filter by team_id.
    const std::u16string team = MadeTeam(0);
    Joined(1);
    SignIn(0);
    // Account 0 needs account 1's crew row in its own copy before CrewOf(1) can name the new
    // creator.
    Teams().JoinTeam({}, team_code_);
    Settle();
    // A member the service no longer lists is gone after the transfer.
    Exec(
        "INSERT INTO crews(crew_id, team_id, team_role, create_at, user_id, username, "
        "raw_username, nickname, avatar) SELECT 'stale-" +
        Text(team) +
        "', team_id, team_role, create_at, 'x', username, raw_username, nickname, avatar FROM "
        "crews WHERE team_id='" +
        Text(team) + "' LIMIT 1");
    Exec(std::string("UPDATE teams SET expand_onoff='") + c.stored_expand + "' WHERE team_id='" +
         Text(team) + "'");
    Teams().TransferTeam({Rec("transfer")}, team, CrewOf(1));
    Settle();
    EXPECT_EQ(Take(), std::vector<std::string>{"transfer true 操作成功"});
    EXPECT_EQ(
        Rows("SELECT my_team_role, expand_onoff FROM teams WHERE team_id='" + Text(team) + "'"),
        std::vector<std::string>{std::string("team_manager|") + c.expected_expand});
    // The full list is compared, so the planted row of user 'x' must be gone: the members are
    // replaced by those in the answer, not merged with them. The roles have also changed places,
    // the old creator becoming team_manager.
    EXPECT_EQ(Rows("SELECT user_id, team_role FROM crews WHERE team_id='" + Text(team) +
                   "' ORDER BY team_role"),
              (std::vector<std::string>{Text(kIds[1]) + "|team_creater",
                                        Text(kIds[0]) + "|team_manager"}));
  }
}

TEST_F(TeamManagerTest, LeaveBreakAndDeleteLeaveNoRowOfTheTeam) {
  // Gives one count per table of kTeamTables, in that order. Comparing with a list of "0"
  // therefore demands that every table is empty of the team, while a "not equal" check passes as
  // soon as one table holds a row.
  const auto count_team_rows = [](const std::u16string& team) {
    std::vector<std::string> counts;
    for (const char* table : kTeamTables) {
      counts.push_back(Rows(std::string("SELECT COUNT(*) FROM ") + table + " WHERE team_id='" +
                            Text(team) + "'")[0]);
    }
    return counts;
  };
  const std::vector<std::string> none(std::size(kTeamTables), "0");
  const std::u16string left = MadeTeam(0);
  Joined(1);
  // Rows are planted across the local tables first, otherwise the zero counts after leaving would
  // prove little.
  ASSERT_TRUE(StoreTeamData(Db(), left, 8, 6));
  ASSERT_NE(count_team_rows(left), none);
  // The member leaves: its own copy of the team goes.
  Teams().LeaveTeam({Rec("leave")}, left);
  Settle();
  EXPECT_EQ(count_team_rows(left), none);

  SignIn(0);
  // This is the same team id that account 1 just left, now looked at in the creator's database,
  // whose copy the other account's leaving did not clear.
  const std::u16string broken = team_id_;
  ASSERT_TRUE(StoreTeamData(Db(), broken, 4, 3));
  // A creator cannot leave its own team: the service refuses and the local rows stay, so BreakTeam
  // still has something to remove.
  Teams().LeaveTeam({Rec("creator leaves")}, broken);
  Settle();
  EXPECT_NE(count_team_rows(broken), none);
  Teams().BreakTeam({Rec("break")}, broken);
  Settle();
  EXPECT_EQ(count_team_rows(broken), none);
  EXPECT_EQ(Take(),
            (std::vector<std::string>{"leave true 操作成功", "creator leaves false 没有权限",
                                      "break true 操作成功"}));
  const std::u16string deleted = MadeTeam(0);
  ASSERT_TRUE(StoreTeamData(Db(), deleted, 4, 3));
  Teams().DeleteTeam({Rec("delete")}, deleted);
  Settle();
  EXPECT_EQ(count_team_rows(deleted), none);
  EXPECT_EQ(Take(), std::vector<std::string>{"delete true 操作成功"});
  // A team the service holds but this copy does not: nothing to remove is a success.
  const std::u16string elsewhere = MadeTeam(0);
  // Only this account's copy is emptied and the service still holds the team, so its delete
  // succeeds with no local row to remove. The unknown id, in contrast, is refused by the service
  // itself.
  Exec("DELETE FROM teams");
  Exec("DELETE FROM crews");
  Teams().DeleteTeam({Rec("not stored")}, elsewhere);
  Teams().DeleteTeam({Rec("unknown")}, u"no-such-team");
  Settle();
  EXPECT_EQ(Take(),
            (std::vector<std::string>{"not stored true 操作成功", "unknown false 没有权限"}));
}

TEST_F(TeamManagerTest, EachAnswerCodeIsToldItsOwnWayAndOnlySuccessWrites) {
  MadeTeam(0);
  struct Case {
    std::u16string code;
    std::u16string msg;
    std::string expected;
  };
  // Three outcomes are covered. The five connection-like codes replace the service's message with
  // kNetwork. The other codes pass the message on unchanged, and an empty one gives "false " with
  // nothing after the space. "operationSuccess" with a small first letter is no success, so code
  // matching is case-sensitive.
  const std::vector<Case> cases = {
      {u"operationSuccess", u"大小写", "false 大小写"},
      {u"TimeoutError", u"t", std::string("false ") + kNetwork},
      {u"ConnectError", u"c", std::string("false ") + kNetwork},
      {u"ResolveHostError", u"r", std::string("false ") + kNetwork},
      {u"404Error", u"n", std::string("false ") + kNetwork},
      {u"RequestFailed", u"f", std::string("false ") + kNetwork},
      {u"ParseError", u"坏", "false 坏"},
      {u"OperationFailed", u"拒绝", "false 拒绝"},
      {u"OperationFailed", u"", "false "},
      {u"SessionExpired", u"过期", "false 过期"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Text(c.code) + " " + Text(c.msg));
    // Clearing first keeps a fault left by one round from answering the next, so each report
    // belongs to the code named in the trace.
    server().ClearFaults();
    server().AddFault(Envelope("/api/v1/team/modify_name", c.code, c.msg));
    Teams().ModifyTeamName({Rec("one"), Rec("two")}, Change(u"不该写"));
    Settle();
    EXPECT_EQ(Take(), (std::vector<std::string>{"one " + c.expected, "two " + c.expected}));
    EXPECT_EQ(Rows("SELECT team_name FROM teams"), std::vector<std::string>{"T"});
  }
  server().ClearFaults();
  // An empty list still sends and writes.
  Teams().ModifyTeamName({}, Change(u"静默"));
  Settle();
  EXPECT_EQ(Rows("SELECT team_name FROM teams"), std::vector<std::string>{"静默"});
  EXPECT_TRUE(Take().empty());
}

TEST_F(TeamManagerTest, LoggedOutNothingIsSentAndEveryCallbackHearsLater) {
  MadeTeam(0);
  // Setting guest is enough to count as logged out here; the session keeps its id and its open
  // database, which is why the fold can still be written.
  Runtime::GetInstance().UpdateSession([](RuntimeSession* s) { s->guest = true; });
  const size_t sent = server().RequestLog().size();
  Teams().CreateTeam({CreateRec("create")}, u"x", u"team_member");
  Teams().JoinTeam({JoinRec("join")}, u"code");
  Teams().ModifyTeamName({Rec("rename"), Rec("rename 2")}, Change(u"x"));
  Teams().ResetTeamCode({[this](bool ok, const std::u16string& m, const std::u16string& code) {
                          seen_.push_back("code " + std::string(ok ? "true " : "false ") + Text(m) +
                                          " [" + Text(code) + "]");
                        }},
                        Change(u""));
  Teams().ModifyDefaultFolderSetting({Rec("folder")}, Change(u"x"));
  Teams().ModifyTodoSetting({Rec("look")}, {team_id_, u"todo_note", u"today", 1, {}, {}});
  Teams().ModifyCrewRole({Rec("role")}, {team_id_, u"c", 1, u"", u"team_manager"});
  Teams().RemoveCrews({Rec("remove")}, team_id_, {u"c"});
  Teams().TransferTeam({Rec("transfer")}, team_id_, u"c");
  Teams().DeleteTeam({Rec("delete")}, team_id_);
  Teams().BreakTeam({Rec("break")}, team_id_);
  Teams().LeaveTeam({Rec("leave")}, team_id_);
  // Callers may rely on callbacks never running inside the call, even when the failure is known at
  // once. This check must stand before Settle, which lets the reports arrive.
  EXPECT_TRUE(seen_.empty()) << "never inside the call";
  // The fold is local: it is written while logged out too.
  Teams().SetTeamExpand({Rec("expand")}, Change(u"off"));
  Settle();
  EXPECT_EQ(Take(),
            (std::vector<std::string>{
                "create false 内部错误 [|]", "join false 内部错误 [|]", "rename false 内部错误",
                "rename 2 false 内部错误", "code false 内部错误 []", "folder false 内部错误",
                "look false 内部错误", "role false 内部错误", "remove false 内部错误",
                "transfer false 内部错误", "delete false 内部错误", "break false 内部错误",
                "leave false 内部错误", "expand true 操作成功"}));
  // The count was taken after MadeTeam, so equality means that none of the logged-out calls
  // reached the service, including the fold, which succeeds without a request.
  EXPECT_EQ(server().RequestLog().size(), sent);
  EXPECT_EQ(Rows("SELECT team_name, expand_onoff FROM teams"), std::vector<std::string>{"T|off"});
}

TEST_F(TeamManagerTest, TodoLooksByListKeyAndTheDefaultFolder) {
  MadeTeam(0);
  struct Case {
    const char16_t* key;
    const char* path;    // "" for a key that sends nothing
    const char* prefix;  // the teams columns written
  };
  const Case cases[] = {
      {u"today", "/api/v1/team/modify_today_todo_setting", "today"},
      {u"yestoday", "/api/v1/team/modify_expired_todo_setting", "expired"},
      {u"future", "/api/v1/team/modify_coming_todo_setting", "coming"},
      {u"assign_me", "/api/v1/team/modify_assigned_todo_setting", "assigned"},
      {u"done", "/api/v1/team/modify_done_todo_setting", "done"},
      {u"todo_box", "/api/v1/team/modify_default_todo_setting", "default"},
      {u"remind_me", "", ""},
      {u"Today", "", ""},
      {u"", "", ""},
  };
  int64_t colour = -5;
  for (const Case& c : cases) {
    SCOPED_TRACE(Text(c.key));
    const size_t sent = server().RequestLog().size();
    VirtualNoteSetting look{u"theme-" + std::u16string(c.key), u"", --colour, u"style"};
    Teams().ModifyTodoSetting({Rec("look")}, {team_id_, u"todo_note", c.key, 1, {}, look});
    Settle();
    if (std::string(c.path).empty()) {
      EXPECT_EQ(Take(), std::vector<std::string>{"look false 内部错误"});
      EXPECT_EQ(server().RequestLog().size(), sent);
      continue;
    }
    EXPECT_EQ(Take(), std::vector<std::string>{"look true 操作成功"});
    // Exactly one new request is required before back() is read, so the path and body checked next
    // belong to this call.
    ASSERT_EQ(server().RequestLog().size(), sent + 1);
    EXPECT_EQ(server().RequestLog().back().path, c.path);
    EXPECT_NE(
        server().RequestLog().back().body.find("\"custom_bg_color\":" + std::to_string(colour)),
        std::string::npos);
    const std::string p = c.prefix;
    EXPECT_EQ(
        Rows("SELECT " + p + "_todo_theme, " + p + "_todo_custom_bg_color, " + p +
             "_todo_custom_style FROM teams"),
        std::vector<std::string>{"theme-" + Text(c.key) + "|" + std::to_string(colour) + "|style"});
  }
  const size_t sent = server().RequestLog().size();
  Teams().ModifyTodoSetting({Rec("kind")}, {team_id_, u"remind_note", u"today", 1, {}, {}});
  Teams().ModifyDefaultFolderSetting({Rec("folder")}, Change(u"收件"));
  Teams().ModifyDefaultFolderSetting({Rec("empty folder")}, Change(u""));
  Settle();
  EXPECT_EQ(Take(), (std::vector<std::string>{"kind false 内部错误", "folder true 操作成功",
                                              "empty folder true 操作成功"}));
  EXPECT_EQ(server().RequestLog().size(), sent + 2);
  // An empty folder name is a real value and not "leave as is": the second call overwrites the
  // name the first one stored.
  EXPECT_EQ(Rows("SELECT default_folder_name FROM teams"), std::vector<std::string>{""});
}

TEST_F(TeamManagerTest, ServiceDownErrorAndTimeOutLeaveTheTablesAsTheyWere) {
  MadeTeam(0);
  const auto snapshot = [] {
    std::vector<std::string> all;
    for (const char* table : {"teams", "crews"}) {
      for (const std::string& row : Rows(std::string("SELECT * FROM ") + table)) {
        all.push_back(row);
      }
    }
    return all;
  };
  const std::vector<std::string> before = snapshot();
  // A reference into the shared constants, lowered to 1 second so that the 3000 ms delay below
  // runs past it. It has to be restored by hand, so checks before that point should be EXPECT; a
  // failing ASSERT would return early and leave the short timeout for later tests.
  auto& timeout = const_cast<AppConstants&>(*gAppConstants).request_timeout_seconds;
  const int32_t kept_timeout = timeout;
  timeout = 1;
  // No path is set, so the fault meets all three different requests of a round, and a count of 100
  // keeps it from running out among them.
  standin::Fault error;
  error.status = 500;
  error.count = 100;
  standin::Fault slow;
  slow.kind = standin::Fault::Kind::kDelay;
  slow.delay_ms = 3000;
  slow.count = 100;
  for (const standin::Fault& fault : {error, slow}) {
    server().ClearFaults();
    server().AddFault(fault);
    Teams().ModifyTeamName({Rec("rename")}, Change(u"x"));
    Teams().RemoveCrews({Rec("remove")}, team_id_, {CrewOf(0)});
    Teams().DeleteTeam({Rec("delete")}, team_id_);
    Settle();
    EXPECT_EQ(Take(), (std::vector<std::string>{std::string("rename false ") + kNetwork,
                                                std::string("remove false ") + kNetwork,
                                                std::string("delete false ") + kNetwork}));
    EXPECT_EQ(snapshot(), before);
  }
  timeout = kept_timeout;
  server().ClearFaults();
  // The third kind of outage: with the faults cleared and the normal timeout back, there is simply
  // no server to answer. It is told with the same kNetwork text.
  standin_.Stop();
  Teams().CreateTeam({CreateRec("create")}, u"y", u"team_member");
  Teams().TransferTeam({Rec("transfer")}, team_id_, u"c");
  Settle();
  EXPECT_EQ(Take(), (std::vector<std::string>{std::string("create false ") + kNetwork + " [|]",
                                              std::string("transfer false ") + kNetwork}));
  EXPECT_EQ(snapshot(), before);
}

TEST_F(TeamManagerTest, FailedLocalWritesAreToldAndQueueTheTeamsDownload) {
  RunSyncLoop();
  const std::u16string team = MadeTeam(0);
  Joined(1);
  SignIn(0);
  Teams().JoinTeam({}, team_code_);
  Settle();
  // Read once up front, after the join that stored account 1's row; the role case uses it after
  // several downloads have rewritten the copy.
  const std::u16string member = CrewOf(1);
  struct Case {
    const char* name;
    const char* event;  // made to fail on the table
    const char* table;
    std::function<void()> run;
    std::string expected;
  };
  // The order of the cases matters, because the service carries out each request even though the
  // local write fails, and the following download brings its effect. So "join" already sees the
  // name x, it must precede "code", which makes team_code_ outdated, and "delete" has to come last
  // because it ends the team.
  const std::vector<Case> cases = {
      {"rename", "UPDATE", "teams", [&] { Teams().ModifyTeamName({Rec("rename")}, Change(u"x")); },
       "rename false 写入数据失败"},
      {"join", "INSERT", "crews", [&] { Teams().JoinTeam({JoinRec("join")}, team_code_); },
       "join false 写入数据失败 [id|x]"},  // the rename came with the download
      {"folder", "UPDATE", "teams",
       [&] { Teams().ModifyDefaultFolderSetting({Rec("folder")}, Change(u"x")); },
       "folder false 修改数据失败"},
      {"role", "UPDATE", "crews",
       [&] {
         Teams().ModifyCrewRole({Rec("role")}, {team, member, 1, u"", u"team_manager"});
       },
       "role false 修改数据失败"},
      {"code", "UPDATE", "teams",
       [&] {
         // The new code is withheld when it could not be stored: the callback gets an empty one,
         // printed as "[]", although the service has already changed it.
         Teams().ResetTeamCode({[this](bool ok, const std::u16string& m, const std::u16string& c) {
                                 seen_.push_back(std::string("code ") + (ok ? "true " : "false ") +
                                                 Text(m) + " [" + Text(c) + "]");
                               }},
                               Change(u""));
       },
       "code false 写入数据失败 []"},
      {"delete", "DELETE", "teams", [&] { Teams().DeleteTeam({Rec("delete")}, team); },
       "delete false 删除失败"},
  };
  auto& sync = SyncManager::GetInstance();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<std::string> before = Rows("SELECT * FROM teams");
    const std::vector<std::string> crews = Rows("SELECT * FROM crews ORDER BY crew_id");
    FailOn(c.event, c.table);
    c.run();
    Settle(1);
    EXPECT_EQ(Take(), std::vector<std::string>{c.expected});
    EXPECT_EQ(Rows("SELECT * FROM teams"), before);
    EXPECT_EQ(Rows("SELECT * FROM crews ORDER BY crew_id"), crews);
    // back() on an empty list would be undefined, hence the ASSERT. The last step of the newest
    // task must name this team, which ties the queued download to the write that failed.
    ASSERT_FALSE(sync.tasks().empty());
    EXPECT_EQ(sync.tasks().back().steps.back().team_id, team);
    DropFailure();
    // Runs after the trigger is dropped, so the download can write. The task list must then be
    // empty, so that the next case's back() is its own task.
    RunDownloads();
    EXPECT_TRUE(sync.tasks().empty());
  }
  // The service deleted the team: the download took it away here too.
  EXPECT_EQ(Rows("SELECT COUNT(*) FROM teams"), std::vector<std::string>{"0"});
}

TEST_F(TeamManagerTest, BadAnswersAndAMissingRowAreRefusedBeforeAnyWrite) {
  const std::u16string team = MadeTeam(0);
  Joined(1);
  // Taken while account 1 is signed in, since account 0's copy was made before the join and does
  // not hold this member.
  const std::u16string member = CrewOf(1);
  SignIn(0);
  // Without its local row the transfer has nothing to update: it reports that reading failed, and
  // the table must stay empty instead of gaining a row from the answer.
  Exec("DELETE FROM teams");
  Teams().TransferTeam({Rec("transfer")}, team, member);
  Settle(1);
  EXPECT_EQ(Take(), std::vector<std::string>{"transfer false 获取数据失败"});
  EXPECT_EQ(Rows("SELECT COUNT(*) FROM teams"), std::vector<std::string>{"0"});
}

}  // namespace
}  // namespace zettrapad::test

namespace zettrapad::test {
namespace {

// The team answers come from the test: create, join and transfer answer |crafted_|.
class CraftedTeamAnswerTest : public TeamManagerTest {
 protected:
  void SetUp() override {
    // The handlers are installed by a hook that has to be set before the base SetUp at the end,
    // which brings the server up. They read crafted_ when a request arrives, so a test changes the
    // answer by assigning it before the call.
    standin_.set_before_start([this](standin::StandInServer& server) {
      for (const char16_t* path :
           {u"/api/v1/team/create", u"/api/v1/team/join", u"/api/v1/team/transfer"}) {
        server.Handle(path, [this](standin::StandInRequest&, standin::StandInAnswer& answer) {
          answer.SetData(crafted_);
        });
      }
      // The downloads a refused answer queues change nothing here.
      for (const char16_t* path : {u"/api/v1/teams", u"/api/v1/crews"}) {
        server.Handle(path, [](standin::StandInRequest&, standin::StandInAnswer& answer) {
          answer.Fail(u"OperationFailed", u"no");
        });
      }
    });
    TeamManagerTest::SetUp();
  }
  // The team and its single member take separate team ids, so an answer can be built whose member
  // belongs to another team.
  PostTeamWithCrewsResponse Answer(const std::u16string& team_id,
                                   const std::u16string& crew_team_id) {
    PostTeamWithCrewsResponse out;
    out.team.team_id = team_id;
    out.team.team_name = u"N";
    out.team.team_code = u"C";
    out.crews.push_back({crew_team_id, u"team_creater", u"crew-1", 1, kIds[0]});
    return out;
  }

  PostTeamWithCrewsResponse crafted_;
};

TEST_F(CraftedTeamAnswerTest, AnswersWithoutTheirTeamOrWithOtherTeamsMembersStoreNothing) {
  SignIn(0);
  // The team is inserted directly and without members. Its row must stay identical through all
  // cases, and a crew count of 0 for t1 shows that no member slipped in either.
  TeamRecord stored;
  stored.team_id = u"t1";
  stored.team_name = u"stored";
  stored.my_team_role = u"team_creater";
  stored.expand_onoff = u"on";
  ASSERT_TRUE(Db().InsertTeamFromInfo(stored));
  const std::vector<std::string> before = Rows("SELECT * FROM teams");
  struct Case {
    const char* name;
    PostTeamWithCrewsResponse answer;
    std::string create, join, transfer;
  };
  // An answer is refused if it lacks a team id or its member names another team. In the last case
  // t2 agrees with itself, so create and join store it, but the transfer asked for t1 and is
  // refused. A refused join still reports what the answer said: "[t1|N]" shows the raw id because
  // no create has yet set team_id_.
  const std::vector<Case> cases = {
      {"no team id", Answer(u"", u""), "create false 写入数据失败 [|]",
       "join false 写入数据失败 [|N]", "transfer false 更新失败"},
      {"another team's crew", Answer(u"t1", u"t2"), "create false 写入数据失败 [|]",
       "join false 写入数据失败 [t1|N]", "transfer false 更新失败"},
      {"another team", Answer(u"t2", u"t2"), "create true 操作成功 [id|code]",
       "join true 操作成功 [id|N]", "transfer false 更新失败"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    crafted_ = c.answer;
    Teams().CreateTeam({CreateRec("create")}, u"N", u"team_member");
    // Each call is settled before the next, so a successful create has set team_id_ by the time
    // JoinRec compares with it and prints "id".
    Settle(1);
    Teams().JoinTeam({JoinRec("join")}, u"C");
    Settle(1);
    Teams().TransferTeam({Rec("transfer")}, u"t1", u"crew-1");
    Settle(1);
    EXPECT_EQ(Take(), (std::vector<std::string>{c.create, c.join, c.transfer}));
    EXPECT_EQ(Rows("SELECT * FROM teams WHERE team_id='t1'"), before);
    EXPECT_EQ(Rows("SELECT COUNT(*) FROM crews WHERE team_id='t1'"), std::vector<std::string>{"0"});
  }
}

}  // namespace
}  // namespace zettrapad::test
