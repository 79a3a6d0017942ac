// The push connection against the stand-in's push server: registration,
// heartbeats on the manual clock, loss and reopening, hostile bytes, and what
// each command bit makes the program do.
#include <gtest/gtest.h>

#include "src/module/client/common_note_client.h"
#include "src/module/client/item_clients.h"
#include "src/module/client/team_client.h"
#include "tests/src/module/push/push_fixtures.h"

namespace zettrapad {
namespace {

// A team |name| made from |session_id|, whose members join as members.
APITeamInfo CreateTeam(const std::u16string& session_id, const std::u16string& name) {
  // The response code is not looked at here; the callers assert that the team id is not empty
  // before they go on.
  PostTeamCreateRequest create;
  create.session_id = session_id;
  create.team_name = name;
  create.default_team_role = u"team_member";
  return testing::Call(ApiClientForTeam::GetInstance(), &ApiClientForTeam::PostTeamCreate, create)
      .team;
}

TEST_F(PushMessageTest, EachBitAsksForItsAction) {
  using V = std::vector<std::string>;
  // The id decides for many bits. Bit 19 without a team does nothing. Bits 20, 32, 33, 34 and 36
  // act only when the id is the signed-in account, compared with case, so "mE" is not "me". Bits
  // 32, 33 and 36 clear the saved login before the logout, while 34 leaves it. In the last row
  // three bits share one message, and their actions come in rising bit order: 4, 12, 25.
  const struct {
    uint64_t cmd;
    std::u16string id;
    std::u16string text;
    V expected;
  } cases[] = {
      {Bit(4), {}, {}, {"user notes normal_note"}},
      {Bit(5), {}, {}, {"user notes todo_note"}},
      {Bit(6), {}, {}, {"user notes timeline_note"}},
      {Bit(7), {}, {}, {"user notes remind_note"}},
      {Bit(8), {}, {}, {"user items todo_note"}},
      {Bit(9), {}, {}, {"user items timeline_note"}},
      {Bit(10), {}, {}, {"user items remind_note"}},
      {Bit(11), {}, {}, {"pull step SyncUserFolders  failure dedupe"}},
      {Bit(12), u"T", {}, {"team notes normal_note T"}},
      {Bit(13), u"T", {}, {"team notes todo_note T"}},
      {Bit(14), u"T", {}, {"team notes timeline_note T"}},
      {Bit(15), u"T", {}, {"team notes remind_note T"}},
      {Bit(16), u"T", {}, {"team items todo_note T"}},
      {Bit(17), u"T", {}, {"team items timeline_note T"}},
      {Bit(18), u"T", {}, {"team items remind_note T"}},
      {Bit(19), u"T", {}, {"pull step SyncTeamFolders T failure dedupe"}},
      {Bit(19), {}, {}, {}},
      {Bit(20), u"me", {}, {"user data"}},
      {Bit(20), u"someone", {}, {}},
      {Bit(21), u"me", {}, {}},
      {Bit(22), u"T", {}, {"sync team T failure"}},
      {Bit(23), {}, u"甲加入", {"balloon 0 甲加入", "crews"}},
      {Bit(24), u"T", {}, {"task SyncTeams all failure"}},
      {Bit(25), {}, {}, {"crews"}},
      {Bit(26), {}, {}, {"crews"}},
      {Bit(27), {}, u"移除", {"balloon 3 移除", "after removal"}},
      {Bit(28), u"T", u"解散", {"balloon 4 解散", "deleted 解散", "after removal"}},
      {Bit(29), u"T", u"转让", {"balloon 5 转让", "transferred T 转让", "after removal"}},
      {Bit(30), u"T", u"管理员", {"balloon 1 管理员", "manager T 管理员", "crews"}},
      {Bit(31), {}, {}, {"crews"}},
      {Bit(32), u"me", {}, {"clear me", "logout password"}},
      {Bit(33), u"me", {}, {"clear me", "logout forbidden"}},
      {Bit(34), u"me", {}, {"logout elsewhere"}},
      {Bit(36), u"me", {}, {"clear me", "logout renamed"}},
      {Bit(32), u"mE", {}, {}},
      {Bit(34), u"me2", {}, {}},
      {Bit(35) | Bit(37) | Bit(63), u"me", {}, {}},
      {Bit(2), {}, {}, {"logout 登录会话已过期，请重新登录"}},
      {Bit(12) | Bit(4) | Bit(25),
       u"T",
       {},
       {"user notes normal_note", "team notes normal_note T", "crews"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.cmd);
    // Handle empties the list, so a row that expects nothing also shows that the row before it
    // left nothing behind.
    EXPECT_EQ(Handle(c.cmd, c.id, c.text), c.expected);
  }
}

TEST_F(PushMessageTest, AfterLogoutHandlersOnlyLog) {
  PushLogLines log;
  // The account id is now empty and so is the id in each message below. The two are equal, and
  // still no action may follow: being signed out is what stops the handlers.
  SignIn(u"", u"");
  for (int bit = 2; bit <= 36; ++bit)
    EXPECT_EQ(Handle(Bit(bit), u"", u"x"), std::vector<std::string>{}) << bit;
  // The loop sends each bit once, so one line for the changed password and one for the refusal
  // mean that those handlers did run and went no further than the log.
  EXPECT_EQ(log.Count("推送连接：收到密码已被修改的推送"), 1);
  EXPECT_EQ(log.Count("推送连接：被拒绝"), 1);
}

TEST_F(PushMessageTest, HandlersPostedBeforeALogoutStopAtIt) {
  // Nothing has run when this returns; both handlers wait on the loop. The session changes before
  // they do, so the account must be looked at when a handler runs, not when the message comes in.
  manager.HandleMessage({Bit(4) | Bit(32), u"me", {}}, 0);
  SignIn(u"", u"");
  loop.RunUntilIdle();
  EXPECT_TRUE(actions.Take().empty());
}

TEST_F(PushConnectionTest, RegistersByteForByteAndBeatsOncePerMinute) {
  nbase::ManualClock clock;
  // The manual clock is in place before Start, so the heartbeat timer is measured on it from the
  // first acceptance. Time then moves only when the test advances it.
  nbase::SetClockForTesting(&clock);
  manager.Start();
  ASSERT_TRUE(Registered(1));
  // The same four fields the codec test writes out byte by byte. Here the frame that reached the
  // server is compared with them, so a field added, dropped or changed in the manager fails.
  const std::string payload = EncodePushMap({{"cmd", uint64_t{2}},
                                             {"user_id", std::string("u1")},
                                             {"session_id", nbase::WideToUtf8(sessions_[0])},
                                             {"agent", std::string("zettrapad-windows-8.0.5")}});
  EXPECT_EQ(push().last_registration_frame(), FramePushPayload(payload));
  EXPECT_EQ(push().registered_count(), 1);

  // Just short of the minute nothing may be sent. The settling gives the manager real time to
  // dispatch, without which a heartbeat sent too early could go unseen.
  clock.Advance(nbase::TimeDelta::FromSeconds(59));
  Settle();
  EXPECT_EQ(push().heartbeats_seen(), 0);
  // 59 and 1 make exactly 60 seconds since the acceptance, and the first heartbeat is due then.
  clock.Advance(nbase::TimeDelta::FromSeconds(1));
  EXPECT_TRUE(Until([&] { return push().heartbeats_seen() == 1; }));

  // A second acceptance replaces the timer: one heartbeat a minute still.
  push().SendRaw(FramePushPayload(EncodePushMap({{"cmd", uint64_t{2}}})));
  Settle();
  // If the first timer had lived on beside the second, this minute would bring two heartbeats and
  // a count of 3. The wait ends as soon as the count is 2, so the count is read again after
  // settling to catch a late one.
  clock.Advance(nbase::TimeDelta::FromSeconds(60));
  EXPECT_TRUE(Until([&] { return push().heartbeats_seen() == 2; }));
  Settle();
  EXPECT_EQ(push().heartbeats_seen(), 2);
  // The clock is a local of this test. The manager stops using it first, then the process goes
  // back to its own clock, before the local is destroyed.
  manager.Stop();
  nbase::SetClockForTesting(nullptr);
}

TEST_F(PushConnectionTest, ALostConnectionIsReopenedAtTheNextCheckOnly) {
  PushLogLines log;
  manager.Start();
  ASSERT_TRUE(Registered(1));
  push().CloseConnections();
  // The loss is known to the manager only after it has dispatched the close, hence the wait before
  // the log is counted.
  ASSERT_TRUE(Until([&] { return !manager.IsConnectionRunning(); }));
  EXPECT_EQ(log.Count("推送连接：连接丢失"), 1);
  // Dispatching alone must not reconnect. The server's count stays at 1 until CheckAlive is
  // called, and that call opens the second connection.
  Settle();
  EXPECT_EQ(push().registrations_seen(), 1);
  manager.CheckAlive();
  EXPECT_EQ(log.Count("check alive:start"), 1);
  EXPECT_TRUE(Registered(2));
}

// The notices sent before a registration was accepted reached nobody: while
// the connection was down, or at a sign-in since its download listed a kind.
// Each registration accepted downloads every kind, a session's first too; a
// stop does not.
TEST_F(PushConnectionTest, EachRegistrationAcceptedCatchesUpOnEveryKind) {
  // Stricter than Registered, which throws the catch-up away: here the whole list must be exactly
  // one "catch up". The list is taken only if the wait succeeded, so after a timeout it is left as
  // it was.
  const auto accepted_catches_up = [&](int times) {
    return Until([&] { return push().registrations_seen() == times && actions.size() > 0; }) &&
           actions.Take() == std::vector<std::string>{"catch up"};
  };
  manager.Start();
  EXPECT_TRUE(accepted_catches_up(1)) << "a session's first";
  push().CloseConnections();
  // CheckAlive reopens only a connection that is down, so the test waits until the manager has
  // seen the loss.
  ASSERT_TRUE(Until([&] { return !manager.IsConnectionRunning(); }));
  manager.CheckAlive();
  EXPECT_TRUE(accepted_catches_up(2)) << "after a loss";
  manager.Stop();
  // Actions from the stop would need a few dispatches to show, so the empty list is read after
  // settling.
  Settle();
  EXPECT_EQ(actions.Take(), std::vector<std::string>{}) << "a stop";
  manager.Start();
  // The server keeps counting over a stop and a start, so the first registration of the new
  // session is its third in all.
  EXPECT_TRUE(accepted_catches_up(3)) << "a new session's first";
}

TEST_F(PushConnectionTest, ARefusedConnectWaitsForTheNextCheck) {
  PushLogLines log;
  manager.SetRemoteForTesting("127.0.0.1", 1);  // nothing listens there
  manager.Start();
  // A refused connect ends the attempt and leaves the manager started but not connected, the same
  // state as after a loss.
  ASSERT_TRUE(Until([&] { return !manager.IsConnectionRunning(); }));
  EXPECT_EQ(log.Count("推送连接：网络事件状态异常"), 1);
  // Setting the remote does not connect. The new port is used when CheckAlive next opens a
  // connection.
  manager.SetRemoteForTesting("127.0.0.1", server().push_port());
  manager.CheckAlive();
  EXPECT_TRUE(Registered(1));
}

TEST_F(PushConnectionTest, StartAndStopInAnyOrder) {
  PushLogLines log;
  manager.Stop();  // before any start: nothing to close
  EXPECT_TRUE(manager.IsStopped());
  manager.Start();
  // The second Start finds the manager running, logs that and leaves the connection alone, so a
  // single registration reaches the server.
  manager.Start();
  EXPECT_EQ(log.Count("start:is running"), 1);
  ASSERT_TRUE(Registered(1));
  manager.Stop();
  EXPECT_FALSE(manager.IsConnectionRunning());
  // After Stop both calls may still come, from a timer for instance. Each only logs that it is
  // stopped, and CheckAlive must not open a connection the way it does after a loss.
  manager.Dispatch();
  manager.CheckAlive();
  EXPECT_EQ(log.Count("dispatch:stop"), 1);
  EXPECT_EQ(log.Count("check alive:stop"), 1);
  // The server learns of the close on its own side a little later, so its count is waited for. The
  // registrations are read after that, to show that nothing connected again.
  EXPECT_TRUE(Until([&] { return push().connection_count() == 0; }));
  EXPECT_EQ(push().registrations_seen(), 1);
}

TEST_F(PushConnectionTest, RefusedRegistrationEndsTheSession) {
  // Replaces the seeded session id with one the server did not give out, so the registration it
  // sends is refused. The notice expected below is the one that bit 2 gives on the test loop.
  SignIn(u"u1", u"not-a-session");
  manager.Start();
  ASSERT_TRUE(Until([&] { return actions.size() > 0; }));
  EXPECT_EQ(actions.Take(), std::vector<std::string>{"logout 登录会话已过期，请重新登录"});
  // The refusal closes the connection but does not stop the manager: not running and not stopped
  // are both true here, so the two questions must not be taken for opposites.
  EXPECT_FALSE(manager.IsConnectionRunning());
  EXPECT_FALSE(manager.IsStopped());  // wanted still: the business layer decides
}

TEST_F(PushConnectionTest, FramesSplitAcrossReadsAreJoinedAndGarbageDropsTheConnection) {
  PushLogLines log;
  manager.Start();
  ASSERT_TRUE(Registered(1));
  const std::string frame =
      FramePushPayload(EncodePushMap({{"cmd", Bit(12)}, {"id", std::string("team-1")}}));
  // Five bytes are the two length bytes and three of the payload, so the size is known and the
  // rest is missing. No action may come from that.
  push().SendRaw(frame.substr(0, 5));
  Settle();
  EXPECT_EQ(actions.size(), 0u);
  // One read ends the first frame and brings a single byte of the second. That byte is half of a
  // length, so the reader has to hold it before it even knows the size. The first frame must be
  // handled without waiting for the second.
  push().SendRaw(frame.substr(5) + frame.substr(0, 1));
  ASSERT_TRUE(Until([&] { return actions.size() == 1; }));
  push().SendRaw(frame.substr(1));
  ASSERT_TRUE(Until([&] { return actions.size() == 2; }));
  EXPECT_EQ(actions.Take(), (std::vector<std::string>{"team notes normal_note team-1",
                                                      "team notes normal_note team-1"}));

  // The size is passed because a plain literal would end at its first zero and send nothing. The
  // two zeros are a length of 0, which the reader treats as a lost boundary, and the manager
  // closes the connection.
  push().SendRaw(std::string("\0\0", 2));
  ASSERT_TRUE(Until([&] { return !manager.IsConnectionRunning(); }));
  EXPECT_EQ(log.Count("推送连接：数据无法分帧"), 1);
  manager.CheckAlive();
  // The new connection must start with an empty reader: nothing left from the dropped stream may
  // spoil the acceptance that is read here.
  EXPECT_TRUE(Registered(2));
}

TEST_F(PushConnectionTest, AChangeMadeOnAnotherMachineArrivesAsAPush) {
  manager.Start();
  ASSERT_TRUE(Registered(1));
  // Machine B: the same account, another session.
  PostUserCommonNoteCreateRequest create;
  // The server tells sessions apart, not only accounts. This one belongs to u1 as well, so its
  // change is pushed to the session the manager registered with.
  create.session_id = nbase::Utf8ToWide(server().SeedSession("u1"));
  const auto made = testing::Call(ApiClientForUserCommonNote::GetInstance(),
                                  &ApiClientForUserCommonNote::PostUserCommonNoteCreate, create);
  ASSERT_EQ(made.code, u"OperationSuccess");
  ASSERT_TRUE(Until([&] { return actions.size() > 0; }));
  EXPECT_EQ(actions.Take(), std::vector<std::string>{"user notes normal_note"});

  // The machine that made a change is not told about it.
  create.session_id = sessions_[0];
  // The same request with only the session id changed, so the silence that follows comes from who
  // made the change and not from what was changed.
  ASSERT_EQ(testing::Call(ApiClientForUserCommonNote::GetInstance(),
                          &ApiClientForUserCommonNote::PostUserCommonNoteCreate, create)
                .code,
            u"OperationSuccess");
  Settle();
  EXPECT_EQ(actions.size(), 0u);
}

// A change that writes several kinds is told of each, in one message: a
// to-do note made with its item in a folder made with it, and without them.
TEST_F(PushConnectionTest, AChangeIsToldOfEveryKindItWrites) {
  manager.Start();
  ASSERT_TRUE(Registered(1));
  // The changes come from a second session of the account, since the registered one is not told of
  // its own.
  const std::u16string elsewhere = nbase::Utf8ToWide(server().SeedSession("u1"));
  struct Case {
    const char* name;
    bool folder, item;
    std::vector<std::string> told;
  };
  // The expected order is the bit order of the first table, 5, 8 and 11: notes, items, folders. It
  // does not follow the order in which the request lists its parts.
  const Case cases[] = {
      {"note alone", false, false, {"user notes todo_note"}},
      {"note with an item", false, true, {"user notes todo_note", "user items todo_note"}},
      {"note with an item in a new folder",
       true,
       true,
       {"user notes todo_note", "user items todo_note",
        "pull step SyncUserFolders  failure dedupe"}},
  };
  int round = 0;
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    // The round number goes into the local ids, so the second case sends LN2 and LC2 and no id
    // repeats one from an earlier request.
    const std::u16string n = nbase::Utf8ToWide(std::to_string(++round));
    PostUserTodoDatasRecursiveCreateRequest create;
    create.session_id = elsewhere;
    auto& note = create.notes.emplace_back();
    note.title = u"Errands";
    note.local_note_id = u"LN" + n;
    note.folder_by_remote_id = true;
    // A new folder has no remote id yet, so the note names it by its local id and the flag that
    // says the folder is remote is turned off. Without a new folder the flag stays on and no local
    // folder is named.
    if (test.folder) {
      auto& folder = create.folders.emplace_back();
      folder.folder_name = u"Shelf";
      folder.local_folder_id = u"LF" + n;
      folder.parent_is_remote = true;
      note.folder_by_remote_id = false;
      note.local_folder_id = folder.local_folder_id;
    }
    if (test.item) {
      auto& item = create.chunks.emplace_back();
      item.local_chunk_id = u"LC" + n;
      // The item is tied to its note by the note's local id, because both are created by this one
      // request.
      item.local_note_id = note.local_note_id;
    }
    ASSERT_EQ(testing::Call(ApiClientForUserTodoNote::GetInstance(),
                            &ApiClientForUserTodoNote::PostUserTodoDatasRecursiveCreate, create)
                  .code,
              u"OperationSuccess");
    // Waiting for the expected number is not enough: an extra action could follow. The settling
    // gives it time to arrive, and then the whole list is compared.
    ASSERT_TRUE(Until([&] { return actions.size() >= test.told.size(); }));
    Settle();
    EXPECT_EQ(actions.Take(), test.told);
  }
}

// Team members are told when someone joins (with the team's name), when a
// member's role, the team's name, join code or default role changes and when
// a member leaves; the member who made the change is not.
TEST_F(PushConnectionTest, MembershipChangesAreToldToTheTeamsMembers) {
  manager.Start();
  ASSERT_TRUE(Registered(1));
  const APITeamInfo team = CreateTeam(sessions_[0], u"Alpha");
  ASSERT_FALSE(team.team_id.empty());

  ASSERT_TRUE(server().SeedUser("u2", "13900000002", "pw", "u2"));
  PostTeamJoinRequest join;
  join.session_id = nbase::Utf8ToWide(server().SeedSession("u2"));
  // A join with an unknown code fails. It must also push nothing: the list is not emptied before
  // the real join, so a stray action would show in the comparison after it.
  join.team_code = u"no such code";
  EXPECT_NE(
      testing::Call(ApiClientForTeam::GetInstance(), &ApiClientForTeam::PostTeamJoin, join).code,
      u"OperationSuccess");
  join.team_code = team.team_code;
  const std::vector<APICrewInfo> crews =
      testing::Call(ApiClientForTeam::GetInstance(), &ApiClientForTeam::PostTeamJoin, join).crews;
  ASSERT_EQ(crews.size(), 2u);
  ASSERT_TRUE(Until([&] { return actions.size() >= 2; }));
  // The join is told with a text and a change of members: bit 23 shows the balloon and then asks
  // for the crews. The team's creation by the registered session has added nothing before them.
  EXPECT_EQ(actions.Take(),
            (std::vector<std::string>{"balloon 0 有新成员加入团队“Alpha”", "crews"}));

  // Promoted from another session of the creator: the registered one hears it.
  PostTeamModifyCrewRoleRequest promote;
  promote.session_id = nbase::Utf8ToWide(server().SeedSession("u1"));
  promote.team_id = team.team_id;
  // The crew id is found by user id, so the test does not depend on the order in which the server
  // lists the members.
  for (const APICrewInfo& crew : crews) {
    if (crew.user_id == u"u2") promote.crew_id = crew.crew_id;
  }
  promote.role = u"team_manager";
  ASSERT_EQ(testing::Call(ApiClientForTeam::GetInstance(),
                          &ApiClientForTeam::PostTeamModifyCrewRole, promote)
                .code,
            u"OperationSuccess");
  ASSERT_TRUE(Until([&] { return actions.size() >= 1; }));
  EXPECT_EQ(actions.Take(), std::vector<std::string>{"crews"});

  // A new name, join code or default role, each from the creator's other session.
  auto team_changed = [&](auto method, auto request) {
    request.session_id = promote.session_id;
    request.team_id = team.team_id;
    ASSERT_EQ(testing::Call(ApiClientForTeam::GetInstance(), method, request).code,
              u"OperationSuccess");
    ASSERT_TRUE(Until([&] { return actions.size() >= 1; }));
    // The three kinds of change all arrive as the same refresh of all teams; the message does not
    // say which field changed.
    EXPECT_EQ(actions.Take(), std::vector<std::string>{"task SyncTeams all failure"});
  };
  PostTeamModifyNameRequest rename;
  rename.team_name = u"Beta";
  team_changed(&ApiClientForTeam::PostTeamModifyName, rename);
  team_changed(&ApiClientForTeam::PostTeamResetCode, PostTeamResetCodeRequest{});
  PostTeamModifyDefaultTeamRoleRequest role;
  role.default_team_role = u"team_manager";
  team_changed(&ApiClientForTeam::PostTeamModifyDefaultTeamRole, role);

  // The leaver's own session makes the call, and the creator's session hears it as a change of
  // members, without a balloon.
  PostTeamLeaveRequest leave;
  leave.session_id = join.session_id;
  leave.team_id = team.team_id;
  ASSERT_EQ(
      testing::Call(ApiClientForTeam::GetInstance(), &ApiClientForTeam::PostTeamLeave, leave).code,
      u"OperationSuccess");
  ASSERT_TRUE(Until([&] { return actions.size() >= 1; }));
  EXPECT_EQ(actions.Take(), std::vector<std::string>{"crews"});

  // The creator's registered session makes the change itself: not told.
  rename.session_id = sessions_[0];
  rename.team_id = team.team_id;
  ASSERT_EQ(
      testing::Call(ApiClientForTeam::GetInstance(), &ApiClientForTeam::PostTeamModifyName, rename)
          .code,
      u"OperationSuccess");
  Settle();
  EXPECT_EQ(actions.size(), 0u);
}

// A personal note copied into a team reaches the team's other members as a
// change of the team's notes.
TEST_F(PushConnectionTest, WhatAPersonalCallPutsIntoATeamIsToldToItsMembers) {
  manager.Start();
  ASSERT_TRUE(Registered(1));
  const APITeamInfo team = CreateTeam(sessions_[0], u"Alpha");
  ASSERT_FALSE(team.team_id.empty());
  ASSERT_TRUE(server().SeedUser("u2", "13900000002", "pw", "u2"));
  ASSERT_TRUE(server().JoinTeam("u2", nbase::WideToUtf8(team.team_code)));
  {
    // The role is written straight to the table under the server's lock. The inner scope lets go
    // of the lock before the test starts to wait.
    auto lock = server().state().Lock();
    server().state().Exec("UPDATE crews SET team_role='team_manager' WHERE user_id='u2'");
  }
  // The join has told the creator two things, the balloon and the crews. They are taken out here,
  // so that the copy's action is compared alone.
  ASSERT_TRUE(Until([&] { return actions.size() >= 2; }));
  actions.Take();

  PostUserCommonNoteCopyToTeamRequest copy;
  copy.session_id = nbase::Utf8ToWide(server().SeedSession("u2"));
  copy.team_id = team.team_id;
  copy.note.title = u"copied";
  ASSERT_EQ(testing::Call(ApiClientForUserCommonNote::GetInstance(),
                          &ApiClientForUserCommonNote::PostUserCommonNoteCopyToTeam, copy)
                .code,
            u"OperationSuccess");
  ASSERT_TRUE(Until([&] { return actions.size() >= 1; }));
  // The copy is a call on personal notes, yet the push names the team and its notes. A user-notes
  // action in its place, or beside it in the same message, would fail.
  EXPECT_EQ(actions.Take(),
            std::vector<std::string>{"team notes normal_note " + nbase::WideToUtf8(team.team_id)});
}

// A join the stand-in's control makes for an account is the signed join's:
// the account becomes a member and the members hear it; an unknown account
// or code joins nobody and tells nobody.
TEST_F(PushConnectionTest, AJoinMadeByTheControlIsToldAsAJoinOverTheApi) {
  manager.Start();
  ASSERT_TRUE(Registered(1));
  const APITeamInfo team = CreateTeam(sessions_[0], u"Alpha");
  ASSERT_FALSE(team.team_id.empty());
  const std::string code = nbase::WideToUtf8(team.team_code);
  ASSERT_TRUE(server().SeedUser("u3", "13900000003", "pw", "u3"));

  // Neither refused join may tell anybody. The list is not emptied between these calls, so the
  // exact comparison after the successful one covers all three.
  EXPECT_FALSE(server().JoinTeam("u3", "no such code"));
  EXPECT_FALSE(server().JoinTeam("nobody", code));
  EXPECT_TRUE(server().JoinTeam("u3", code));
  ASSERT_TRUE(Until([&] { return actions.size() >= 2; }));
  EXPECT_EQ(actions.Take(),
            (std::vector<std::string>{"balloon 0 有新成员加入团队“Alpha”", "crews"}));
  std::vector<standin::SqlRow> members;
  {
    // The table is read under the server's lock and sorted by user id, so the rows compare in a
    // fixed order: the creator u1, then u3. The refused account has left no row.
    auto lock = server().state().Lock();
    server().state().Select("SELECT user_id FROM crews WHERE team_id=? ORDER BY user_id",
                            {nbase::WideToUtf8(team.team_id)}, &members);
  }
  EXPECT_EQ(members, (std::vector<standin::SqlRow>{{"u1"}, {"u3"}}));
}

// A removal, a handover and a dissolution: the member they concern hears it
// with the team's name (read before the members are gone), the others that
// the members changed.
TEST_F(PushConnectionTest, RemovalsHandoversAndDissolutionsAreToldToWhomTheyConcern) {
  manager.Start();
  ASSERT_TRUE(Registered(1));
  ASSERT_TRUE(server().SeedUser("u2", "13900000002", "pw", "u2"));
  // A second session of the registered account. It can act as u1 while the manager's session still
  // counts as another machine and is told.
  const std::u16string other_u1 = nbase::Utf8ToWide(server().SeedSession("u1"));
  const std::u16string u2 = nbase::Utf8ToWide(server().SeedSession("u2"));
  auto call = [](auto method, auto request) {
    return testing::Call(ApiClientForTeam::GetInstance(), method, request);
  };
  // A team of |creator| named |name|, with the other user joined; its id and
  // the crew ids of u1 and u2.
  struct Team {
    std::u16string id, crew_u1, crew_u2;
  };
  auto make_team = [&](const std::u16string& creator, const std::u16string& joiner,
                       const std::u16string& name) {
    PostTeamCreateRequest create;
    create.session_id = creator;
    create.team_name = name;
    create.default_team_role = u"team_member";
    const APITeamInfo made = call(&ApiClientForTeam::PostTeamCreate, create).team;
    PostTeamJoinRequest join;
    join.session_id = joiner;
    join.team_code = made.team_code;
    Team team{made.team_id, {}, {}};
    // The join's answer lists both members, and the ids are sorted out by user id: u1 goes to one
    // field and the other member to the second. This works for teams of two only.
    for (const APICrewInfo& crew : call(&ApiClientForTeam::PostTeamJoin, join).crews) {
      (crew.user_id == u"u1" ? team.crew_u1 : team.crew_u2) = crew.crew_id;
    }
    // What the creation and the join told depends on who made them, so it is let through and
    // dropped. Each step below starts from an empty list.
    Settle();
    actions.Take();
    return team;
  };
  auto remove = [&](const std::u16string& session, const Team& team, const std::u16string& crew) {
    PostTeamRemoveCrewsRequest request;
    request.session_id = session;
    request.team_id = team.id;
    request.crews = {crew};
    return call(&ApiClientForTeam::PostTeamRemoveCrews, request).code;
  };
  auto transfer = [&](const std::u16string& session, const Team& team, const std::u16string& crew) {
    PostTeamTransferRequest request;
    request.session_id = session;
    request.team_id = team.id;
    request.crew_id = crew;
    return call(&ApiClientForTeam::PostTeamTransfer, request).code;
  };
  auto dissolve = [&](const std::u16string& session, const Team& team) {
    PostTeamBreakRequest request;
    request.session_id = session;
    request.team_id = team.id;
    return call(&ApiClientForTeam::PostTeamBreak, request).code;
  };
  auto heard = [&](size_t count) {
    // A timeout is recorded as a failure but does not end the test; the caller's comparison then
    // shows what did arrive. Settling after the wait catches actions beyond the expected number.
    EXPECT_TRUE(Until([&] { return actions.size() >= count; }));
    Settle();
    return actions.Take();
  };

  // The registered member is the one concerned.
  Team gamma = make_team(u2, sessions_[0], u"Gamma");
  ASSERT_EQ(remove(u2, gamma, gamma.crew_u1), u"OperationSuccess");
  EXPECT_EQ(heard(2),
            (std::vector<std::string>{"balloon 3 你已被移出团队“Gamma”", "after removal"}));
  // The removal ended u1's membership, so the handover needs a new team. The name is the same and
  // the id is another, which is why the id is read again for the expected text.
  gamma = make_team(u2, sessions_[0], u"Gamma");
  ASSERT_EQ(transfer(u2, gamma, gamma.crew_u1), u"OperationSuccess");
  const std::string team = nbase::WideToUtf8(gamma.id);
  EXPECT_EQ(heard(3), (std::vector<std::string>{"balloon 5 团队“Gamma”已转让给你",
                                                "transferred " + team + " 团队“Gamma”已转让给你",
                                                "after removal"}));
  // The handover took effect: the old owner can no longer dissolve the team, and the new one can.
  // The failed attempt must tell nobody, since the next comparison would show it.
  ASSERT_EQ(dissolve(u2, gamma), u"OperationFailed");  // no longer its creator
  // Made from u1's other session, so the registered one hears of the dissolution even though its
  // own account ordered it.
  ASSERT_EQ(dissolve(other_u1, gamma), u"OperationSuccess");
  EXPECT_EQ(heard(3), (std::vector<std::string>{"balloon 4 团队“Gamma”已被解散",
                                                "deleted 团队“Gamma”已被解散", "after removal"}));

  // The registered member stays: the others' members changed.
  Team delta = make_team(other_u1, u2, u"Delta");
  ASSERT_EQ(remove(other_u1, delta, delta.crew_u2), u"OperationSuccess");
  EXPECT_EQ(heard(1), std::vector<std::string>{"crews"});
  delta = make_team(other_u1, u2, u"Delta");
  // u1 loses the ownership here but stays a member, so no notice is meant for it; the transfer
  // text goes to the new owner.
  ASSERT_EQ(transfer(other_u1, delta, delta.crew_u2), u"OperationSuccess");
  EXPECT_EQ(heard(1), std::vector<std::string>{"crews"});

  // Made by the registered session itself: not told.
  ASSERT_EQ(remove(sessions_[0], delta, delta.crew_u1), u"OperationFailed");  // the creator
  // u1 can leave because the team was handed to u2 just before. The registered session makes the
  // call, so after settling its list must still be empty.
  PostTeamLeaveRequest leave;
  leave.session_id = sessions_[0];
  leave.team_id = delta.id;
  ASSERT_EQ(call(&ApiClientForTeam::PostTeamLeave, leave).code, u"OperationSuccess");
  Settle();
  EXPECT_EQ(actions.size(), 0u);
}

}  // namespace
}  // namespace zettrapad
