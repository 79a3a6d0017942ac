// The team desktop tests' fixture: the sign-in fixture with the team
// button's menu of the collection column and the team row it makes.
#pragma once

#include <string>
#include <vector>

#include "tests/src/gui/login/sign_in_desktop_fixture.h"

namespace zettrapad {
namespace signin_test {

// With the main window at (0, 0): the collection column's team button.
constexpr Point kTeamButton{252, 23};
// Its menu's entries, from the button's corner of the main window.
constexpr Point kCreateEntry{332, 59};
constexpr Point kJoinEntry{332, 93};
constexpr char kTeamName[] = "Alpha";
// The new team's row in the collection tree, selected, and where a click
// chooses its node.
constexpr Point kTeamRow{120, 120};
constexpr Point kTeamNode{160, 138};
constexpr char kSecondAccount[] = "13900000006";
constexpr char kSecondPassword[] = "secret2";

class TeamDesktopTest : public SignInDesktopTest {
 protected:
  // The team button's menu entry |entry| chosen: the window's corner.
  void OpenTeamWindow(const Program& p, Point entry, Point* at) {
    ASSERT_TRUE(Rest(p, kTeamButton));
    ASSERT_TRUE(On(p, {"click", "1"}));
    ASSERT_TRUE(WaitFor([&] {
      return Rest(p, entry) && On(p, {"click", "1"}) && FindWindow(p, 400, 220, at);
    })) << p.Log();
  }

  // The second account added to the stand-in, then A signed in and a team
  // made in A's "创建团队" dialog: the team's row of |columns| and the
  // dialog's corner.
  void SignInAndCreateTeam(const std::string& columns, std::vector<std::string>* team,
                           Point* create) {
    second_id_ = ToolOutput(service_env_ + "add-user " + kSecondAccount + " " + kSecondPassword);
    while (!second_id_.empty() && second_id_.back() == '\n') second_id_.pop_back();
    ASSERT_EQ(second_id_.size(), 32u);
    SignInAs(&a_, kAccount, kPassword);
    OpenTeamWindow(a_, kCreateEntry, create);
    ASSERT_TRUE(Type(a_, kTeamName));
    ASSERT_TRUE(On(a_, {"key", "Return"}));
    ASSERT_TRUE(WaitFor([&] {
      *team = AccountRows(a_, "SELECT " + columns + " FROM teams");
      return !team->empty();
    })) << a_.Log();
  }

  // The second account joins |team| (a row of "team_id, team_code") as a
  // member, then B signs in with it and has the team.
  void JoinAndSignInB(const std::string& team) {
    ASSERT_TRUE(Service("join-team " + second_id_ + " " + Fields(team)[1]));
    SignInAs(&b_, kSecondAccount, kSecondPassword);
    ASSERT_TRUE(WaitFor([&] {
      return DatabaseRows(b_, second_id_, "SELECT team_id FROM teams") ==
             std::vector<std::string>{Fields(team)[0]};
    })) << b_.Log();
  }

  // The columns of a row as the database reads give it ("a|b|c").
  static std::vector<std::string> Fields(const std::string& row) {
    std::vector<std::string> fields(1);
    for (char c : row) {
      if (c == '|') {
        fields.emplace_back();
      } else {
        fields.back() += c;
      }
    }
    return fields;
  }

  std::string second_id_;
};

}  // namespace signin_test
}  // namespace zettrapad
