// A team made and joined end to end: the stand-in started by scripts/service
// with two accounts, and two programs in main-window mode on displays of
// their own. A signs in, opens "创建团队" from the collection column's team
// button and creates a team, whose invite code the window shows; B signs in
// with the other account and joins with that code; the team is in both
// programs' databases and collection trees.
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "tests/src/gui/team/team_desktop_fixture.h"

namespace zettrapad {
namespace signin_test {
namespace {

TEST_F(TeamDesktopTest, ATeamMadeOnOneComputerIsJoinedOnAnother) {
  Point create;
  std::vector<std::string> team;
  ASSERT_NO_FATAL_FAILURE(SignInAndCreateTeam("team_id, team_code, expand_onoff", &team, &create));
  // Selecting the new team raises the main window, at a moment of its own;
  // without a window manager the program itself keeps the top-most dialog
  // above it, its code page shown.
  ASSERT_TRUE(FindWindow(a_, 400, 220, &create)) << "the dialog stays open";
  EXPECT_TRUE(WaitToMatch("team_code_page", create.x + 20, create.y + 56, a_.display));
  EXPECT_TRUE(WaitToMatch("team_tree_row", kTeamRow.x, kTeamRow.y, a_.display));
  Shot(a_, "team_a_created");
  EXPECT_EQ(Fields(team[0])[2], "on");

  SignInAs(&b_, kSecondAccount, kSecondPassword);
  Point join;
  OpenTeamWindow(b_, kJoinEntry, &join);
  const std::string code = Fields(team[0])[1];
  ASSERT_TRUE(Type(b_, code));
  ASSERT_TRUE(On(b_, {"key", "Return"}));
  std::vector<std::string> joined;
  ASSERT_TRUE(WaitFor([&] {
    joined = DatabaseRows(b_, second_id_, "SELECT team_id, my_team_role, crew_num FROM teams");
    return !joined.empty();
  })) << b_.Log();
  EXPECT_EQ(joined, std::vector<std::string>{Fields(team[0])[0] + "|team_member|2"});
  EXPECT_TRUE(WaitFor([&] { return !FindWindow(b_, 400, 220, &join); })) << "a join closes it";
  EXPECT_TRUE(WaitToMatch("team_tree_row", kTeamRow.x, kTeamRow.y, b_.display));
  Shot(b_, "team_b_joined");
}

// Under a window manager (openbox) the dialog, transient for the main window,
// stays above it when selecting the new team raises the main window: its code
// page shows with no raise of the test's own.
TEST_F(TeamDesktopTest, TheCreateDialogsCodePageStaysAboveTheMainWindowUnderAWindowManager) {
  if (!testsupport::HaveTool("openbox") || !testsupport::HaveTool("xprop")) {
    GTEST_SKIP() << "openbox or xprop is not available";
  }
  second_id_ = ToolOutput(service_env_ + "add-user " + kSecondAccount + " " + kSecondPassword);
  SignInAs(&a_, kAccount, kPassword);
  ASSERT_TRUE(StartWindowManager());
  Point create;
  std::string window, main_window;
  OpenTeamWindow(a_, kCreateEntry, &create);
  ASSERT_TRUE(FindWindow(a_, 400, 220, &create, &window));
  ASSERT_TRUE(Type(a_, kTeamName));
  ASSERT_TRUE(On(a_, {"key", "Return"}));
  ASSERT_TRUE(WaitFor([&] { return !AccountRows(a_, "SELECT team_id FROM teams").empty(); }))
      << a_.Log();
  // The main window repainted with the team's row.
  EXPECT_TRUE(WaitToMatch("team_tree_row", kTeamRow.x, kTeamRow.y, a_.display));
  Point main;
  ASSERT_TRUE(FindWindow(a_, 1000, 680, &main, &main_window));
  std::vector<std::string> stack;
  EXPECT_TRUE(WaitFor([&] {
    stack = Stacking();
    return Place(stack, main_window) >= 0 && Place(stack, window) > Place(stack, main_window);
  })) << Place(stack, window)
      << " " << Place(stack, main_window);
  EXPECT_TRUE(WaitToMatch("team_code_page", create.x + 20, create.y + 56, a_.display));
  Shot(a_, "team_code_page_above_main_window");
}

}  // namespace
}  // namespace signin_test
}  // namespace zettrapad
