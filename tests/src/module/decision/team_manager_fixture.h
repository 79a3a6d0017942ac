// The fixture of the team manager's tests: the business-core fixture with
// three accounts on the stand-in, each signed in on this machine with its own
// account database, one at a time as the Runtime's session.
#pragma once

#include <string>
#include <vector>

#include "src/module/decision/decision_manager_for_team_ex.h"
#include "src/module/sync/sync_manager.h"
#include "tests/src/module/decision/business_core_fixture.h"

namespace zettrapad::test {

class TeamManagerTest : public BusinessCoreTest {
 protected:
  static inline const std::u16string kIds[] = {u"0123456789abcdef0123456789abcdef",
                                               u"fedcba9876543210fedcba9876543210",
                                               u"00112233445566778899aabbccddeeff"};

  void SetUp() override {
    BusinessCoreTest::SetUp();
    for (int n = 0; n < 3; ++n) {
      const std::string id = Text(kIds[n]);
      ASSERT_TRUE(server().SeedUser(id, "1390000000" + std::to_string(n), "pw", "nick" + id));
      sessions_.push_back(nbase::Utf8ToWide(server().SeedSession(id)));
    }
  }
  void TearDown() override {
    ForgetSession();
    BusinessCoreTest::TearDown();
  }

  static DecisionManagerForTeamEx& Teams() { return DecisionManagerForTeamEx::GetInstance(); }
  static DataDB& Db() { return Runtime::GetInstance().data_db(); }

  // Account |n| becomes the Runtime's session with its database open.
  void SignIn(int n) {
    ForgetSession();
    Runtime& runtime = Runtime::GetInstance();
    ASSERT_TRUE(runtime.SwitchAccount(kIds[n], u"user"));
    int32_t code = 0;
    std::u16string message;
    ASSERT_TRUE(Db().Open(nbase::Utf8ToWide(runtime.GetSession()->database_path), &code, &message))
        << Text(message);
    runtime.UpdateSession([&](RuntimeSession* s) {
      s->session_id = sessions_[n];
      s->guest = false;
    });
  }

  static void Exec(const std::string& sql) {
    ASSERT_EQ(ndb::test::Exec(Db().db().handle(), sql), 0) << sql;
  }
  static std::vector<std::string> Rows(const std::string& sql) {
    return ndb::test::Rows(Db().db().handle(), sql);
  }
  // Every |event| on |table| (for the rows |when| holds) fails on this
  // connection until DropFailure.
  static void FailOn(const std::string& event, const std::string& table,
                     const std::string& when = "1") {
    Exec("CREATE TEMP TRIGGER injected_failure BEFORE " + event + " ON " + table + " WHEN " + when +
         " BEGIN SELECT RAISE(ABORT, 'injected'); END");
  }
  static void DropFailure() { Exec("DROP TRIGGER IF EXISTS temp.injected_failure"); }

  // The callbacks' reports as "name ok message [values]".
  ResultCallback Rec(const std::string& name) {
    return [this, name](bool ok, const std::u16string& message) {
      seen_.push_back(name + (ok ? " true " : " false ") + Text(message));
    };
  }
  DecisionManagerForTeamEx::CreateTeamCallback CreateRec(const std::string& name) {
    return [this, name](bool ok, const std::u16string& message, const std::u16string& id,
                        const std::u16string& code) {
      seen_.push_back(name + (ok ? " true " : " false ") + Text(message) + " [" +
                      (id.empty() ? "" : "id") + "|" + (code.empty() ? "" : "code") + "]");
      if (ok) {
        team_id_ = id;
        team_code_ = code;
      }
    };
  }
  DecisionManagerForTeamEx::JoinTeamCallback JoinRec(const std::string& name) {
    return [this, name](bool ok, const std::u16string& message,
                        const DecisionManagerForTeamEx::JoinResult& r) {
      seen_.push_back(name + (ok ? " true " : " false ") + Text(message) + " [" +
                      (r.team_id == team_id_ && !r.team_id.empty() ? "id" : Text(r.team_id)) + "|" +
                      Text(r.team_name) + "]");
    };
  }
  std::vector<std::string> Take() { return std::exchange(seen_, {}); }

  // Account |n| signed in, a team "T" made by it; its id.
  std::u16string MadeTeam(int n) {
    SignIn(n);
    Teams().CreateTeam({CreateRec("create")}, u"T", u"team_member");
    Settle();
    EXPECT_EQ(Take(), std::vector<std::string>{"create true 操作成功 [id|code]"});
    return team_id_;
  }
  // Account |n| signed in and joined to the last team made.
  void Joined(int n) {
    SignIn(n);
    Teams().JoinTeam({JoinRec("join")}, team_code_);
    Settle();
    EXPECT_EQ(Take(), std::vector<std::string>{"join true 操作成功 [id|T]"});
  }
  // The crew id of account |n| in the last team made, in the signed-in account's copy.
  std::u16string CrewOf(int n) {
    const auto rows = Rows("SELECT crew_id FROM crews WHERE user_id='" + Text(kIds[n]) +
                           "' AND team_id='" + Text(team_id_) + "'");
    return rows.empty() ? u"" : nbase::Utf8ToWide(rows[0]);
  }
  // The sync's loop runs on the manual clock, so the downloads a failed local
  // write queues are carried out by RunDownloads.
  void RunSyncLoop() {
    UseManualClock();
    SyncManager::GetInstance().StartUploadLoop();
  }
  void RunDownloads() { RunRounds(40, 1'100'000); }

  TeamValueChangeParam Change(std::u16string value) { return {team_id_, 5, u"", std::move(value)}; }

  std::vector<std::u16string> sessions_;
  std::vector<std::string> seen_;
  std::u16string team_id_;
  std::u16string team_code_;
};

}  // namespace zettrapad::test
