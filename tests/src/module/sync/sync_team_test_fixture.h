// The sync fixture against the stand-in: the test's thread is the UI loop on
// the manual clock, a real Service thread (4) sends the calls, and the users
// "u1".."u3" are signed in on the stand-in; the sync runs as "u1".
#pragma once

#include <string>
#include <vector>

#include "kit/base/string_util.h"
#include "kit/base/thread.h"
#include "src/module/client/team_client.h"
#include "tests/src/module/client/account_test_support.h"
#include "tests/src/module/sync/sync_test_fixture.h"
#include "tests/support/standin_fixture.h"

namespace zettrapad::test {

using Keys = std::vector<std::u16string>;

class SyncTeamTest : public SyncTest {
 protected:
  void SetUp() override {
    SyncTest::SetUp();
    service_thread_.Start();
    std::string error;
    ASSERT_TRUE(standin_.Start(&error)) << error;
    for (int n = 1; n <= 3; ++n) {
      const std::string id = "u" + std::to_string(n);
      ASSERT_TRUE(standin_.server().SeedUser(id, "1390000000" + std::to_string(n), "pw", id));
      sessions_.push_back(nbase::Utf8ToWide(standin_.server().SeedSession(id)));
    }
    SyncSession session = manager->session();
    session.user_id = [] { return std::u16string(u"u1"); };
    session.session_id = [this] { return sessions_[0]; };
    manager->SetSession(std::move(session));
    manager->StartUploadLoop();
  }
  void TearDown() override {
    service_thread_.Stop();
    standin_.Stop();
    SyncTest::TearDown();
  }

  // Sends the next request and handles its answer; the keys of the tasks asked.
  void Serve() {
    const Keys waiting = manager->DownloadKeys(true);
    if (!waiting.empty()) asked.push_back(waiting.front());
    Advance();
    ASSERT_TRUE(testing::DrainThread(kServiceThreadNumber));
    loop.RunUntilIdle();
  }

  template <class Request>
  Request As(int user, Request request) {
    request.session_id = sessions_.at(user);
    return request;
  }
  // A team made by |creator| and joined by |members|; its id.
  std::u16string ServiceTeam(int creator, const std::u16string& name,
                             const std::vector<int>& members = {}) {
    ApiClientForTeam& team = ApiClientForTeam::GetInstance();
    PostTeamCreateRequest create;
    create.team_name = name;
    create.default_team_role = u"team_member";
    const auto created =
        testing::Call(team, &ApiClientForTeam::PostTeamCreate, As(creator, create));
    EXPECT_EQ(created.code, kCodeOperationSuccess);
    PostTeamJoinRequest join;
    join.team_code = created.team.team_code;
    for (int member : members) {
      EXPECT_EQ(testing::Call(team, &ApiClientForTeam::PostTeamJoin, As(member, join)).code,
                kCodeOperationSuccess);
    }
    return created.team.team_id;
  }

  // The completion's reports.
  struct Report {
    bool ok;
    DownloadSyncCompletedDatas data;
  };
  DownloadCompletion Recorder() {
    return [this](bool ok, const DownloadSyncCompletedDatas& data) {
      reports.push_back({ok, data});
    };
  }

  const DownloadSynParams params{true, false, true};
  Keys asked;
  std::vector<Report> reports;
  testing::StandInFixture standin_;
  nbase::NumberedThread service_thread_{kServiceThreadNumber, "service"};
  std::vector<std::u16string> sessions_;
};

}  // namespace zettrapad::test
