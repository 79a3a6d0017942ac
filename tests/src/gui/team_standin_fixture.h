// A window-layer fixture over |Base| (a GuiTest) with a team on the stand-in
// service: the real personal and team managers as the data layer's ports, a
// Service thread, account "u1" as the Runtime's session and creator of
// team_, "u0" a member who joined it, both stored here as its crew.
#pragma once

#include <string>
#include <vector>

#include "kit/base/thread.h"
#include "src/module/decision/personal_managers.h"
#include "src/module/decision/team_managers.h"
#include "tests/src/module/client/team_test_support.h"

namespace zettrapad::test {

template <class Base>
class TeamOnStandInTest : public Base {
 protected:
  void SetUp() override {
    Base::SetUp();
    RegisterPersonalManagers();
    RegisterTeamManagers();
    service_thread_.Start();
    std::string error;
    ASSERT_TRUE(standin_.Start(&error)) << error;
    ASSERT_TRUE(standin_.server().SeedUser("u0", "13900000000", "pw", "u0"));
    testing::StandInTeam made;
    ASSERT_TRUE(testing::SignInAndMakeTeam(standin_, &made));
    kept_ = made.kept;
    team_ = made.team.team_id;
    const APITeamInfo& team = made.team;
    PostTeamJoinRequest join;
    join.session_id = nbase::Utf8ToWide(standin_.server().SeedSession("u0"));
    join.team_code = team.team_code;
    const std::vector<APICrewInfo> crews =
        testing::Call(ApiClientForTeam::GetInstance(), &ApiClientForTeam::PostTeamJoin, join).crews;
    ASSERT_EQ(crews.size(), 2u);
    this->StoreTeam(team_);
    this->Exec("UPDATE teams SET my_team_role='team_creater'");
    for (const APICrewInfo& crew : crews) {
      CrewRecord row;
      row.crew_id = crew.crew_id;
      row.team_id = team_;
      row.team_role = crew.team_role;
      row.user_id = crew.user_id;
      row.nickname = crew.nickname;
      row.raw_username = crew.raw_username;
      ASSERT_TRUE(this->Db().InsertCrew({row}));
    }
  }
  void TearDown() override {
    service_thread_.Stop();
    standin_.Stop();
    Runtime::GetInstance().UpdateSession([this](RuntimeSession* s) { *s = kept_; });
    Base::TearDown();
  }

  // The requests go out and their answers are handled, to the end of the chains.
  void Serve() {
    for (int round = 0; round < 8; ++round) {
      ASSERT_TRUE(testing::DrainThread(kServiceThreadNumber));
      this->RunUi();
    }
  }
  // The service answers |path| once with |msg| and does nothing.
  void RefuseNext(const std::string& path, const std::u16string& msg) {
    standin::Fault fault;
    fault.kind = standin::Fault::Kind::kEnvelope;
    fault.path = path;
    fault.code = u"OperationFailed";
    fault.msg = msg;
    standin_.server().AddFault(fault);
  }
  // The live items of |note| as the service keeps them: "note_type wire" each.
  std::vector<std::string> ServiceItems(const std::u16string& note) {
    std::vector<standin::SqlRow> rows;
    auto lock = standin_.server().state().Lock();
    standin_.server().state().Select(
        "SELECT kind, wire FROM items WHERE note_id=? AND delete_at=0 ORDER BY seq",
        {nbase::WideToUtf8(note)}, &rows);
    std::vector<std::string> out;
    for (const standin::SqlRow& row : rows) out.push_back(row[0] + " " + row[1]);
    return out;
  }
  static bool Holds(const std::vector<std::string>& rows, const std::string& text) {
    for (const std::string& row : rows) {
      if (row.find(text) != std::string::npos) return true;
    }
    return false;
  }

  testing::StandInFixture standin_;
  nbase::NumberedThread service_thread_{kServiceThreadNumber, "service"};
  RuntimeSession kept_;
  std::u16string team_;
};

}  // namespace zettrapad::test
