// A plain member's "+" in a team: the stand-in started by scripts/service
// with two accounts, two programs in main-window mode on displays of their
// own. A makes a team and B joins it as a member, who may not create its
// notes; B's "+" of the team's normal notes, clicked through the X server,
// shows the team-privilege prompt (as the bin does) and creates nothing.
#include <string>
#include <vector>

#include "tests/src/gui/team/team_desktop_fixture.h"

namespace zettrapad {
namespace signin_test {
namespace {

// The team-privilege prompt's size.
constexpr int kPromptWidth = 420;
constexpr int kPromptHeight = 210;

class TeamMemberCreateDesktopTest : public TeamDesktopTest {};

TEST_F(TeamMemberCreateDesktopTest, AMembersPlusShowsThePrivilegePromptAndCreatesNothing) {
  Point create;
  std::vector<std::string> team;
  ASSERT_NO_FATAL_FAILURE(SignInAndCreateTeam("team_id, team_code", &team, &create));
  ASSERT_NO_FATAL_FAILURE(JoinAndSignInB(team[0]));
  ASSERT_TRUE(WaitFor([&] {
    return On(b_, {"search", "--onlyvisible", "--name", "^ZettraPad$", "windowraise"});
  }));
  ASSERT_TRUE(Rest(b_, kTeamNode));
  ASSERT_TRUE(On(b_, {"click", "1"}));
  ASSERT_TRUE(Rest(b_, kModuleNormal));
  ASSERT_TRUE(On(b_, {"click", "1"}));
  Shot(b_, "team_member_create_0");

  Point prompt;
  EXPECT_FALSE(FindWindow(b_, kPromptWidth, kPromptHeight, &prompt));
  ASSERT_TRUE(Rest(b_, kCreateNote));
  ASSERT_TRUE(On(b_, {"click", "1"}));
  const bool shown = WaitForWindow(b_, kPromptWidth, kPromptHeight, &prompt);
  Shot(b_, "team_member_create_1_prompt");
  ASSERT_TRUE(shown) << b_.Log();
  // The prompt's line of text (its role names) is drawn in its middle.
  EXPECT_GT(DarkShare(b_, {prompt.x + 30, prompt.y + 60}, 360, 80), 0.01);
  EXPECT_TRUE(DatabaseRows(b_, second_id_, "SELECT remote_note_id FROM team_normal_notes").empty());
  EXPECT_TRUE(ServiceRows("SELECT note_id FROM notes WHERE team_id<>''").empty());
}

}  // namespace
}  // namespace signin_test
}  // namespace zettrapad
