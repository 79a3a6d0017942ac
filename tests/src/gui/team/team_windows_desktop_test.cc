// The contacts window and the share list through the program as scripts/run
// starts it, signed in against the stand-in: a team made from the team
// button's menu, then the main window's "联系人" entry opens the contacts
// window on it, and "我的分享" opens the share list of an account without
// shares.
#include <string>
#include <vector>

#include "tests/src/gui/login/sign_in_desktop_fixture.h"

namespace zettrapad {
namespace signin_test {
namespace {

// With the main window at (0, 0).
constexpr Point kTeamButton{252, 23};
constexpr Point kCreateEntry{332, 59};
constexpr Point kMyShare{60, 459};
constexpr Point kContacts{60, 499};
constexpr int kContactsWidth = 900;
constexpr int kContactsHeight = 620;
constexpr int kSharesWidth = 720;
constexpr int kSharesHeight = 560;

class TeamWindowsDesktopTest : public SignInDesktopTest {
 protected:
  void Choose(const Program& p, Point at) {
    ASSERT_TRUE(Rest(p, at));
    ASSERT_TRUE(On(p, {"click", "1"}));
  }
};

TEST_F(TeamWindowsDesktopTest, TheContactsWindowShowsTheNewTeamAndTheShareListItsEmptyPage) {
  SignInAs(&a_, kAccount, kPassword);
  Point create;
  ASSERT_TRUE(WaitFor([&] {
    return Rest(a_, kTeamButton) && On(a_, {"click", "1"}) && Rest(a_, kCreateEntry) &&
           On(a_, {"click", "1"}) && FindWindow(a_, 400, 220, &create);
  })) << a_.Log();
  ASSERT_TRUE(Type(a_, "Alpha"));
  ASSERT_TRUE(On(a_, {"key", "Return"}));
  ASSERT_TRUE(WaitFor([&] { return !AccountRows(a_, "SELECT team_id FROM teams").empty(); }))
      << a_.Log();
  std::string dialog;
  if (FindWindow(a_, 400, 220, &create, &dialog)) On(a_, {"windowunmap", dialog});
  ASSERT_TRUE(WaitFor([&] {
    return On(a_, {"search", "--onlyvisible", "--name", "^ZettraPad$", "windowraise"});
  }));

  Point contacts;
  ASSERT_TRUE(WaitFor([&] {
    return Rest(a_, kContacts) && On(a_, {"click", "1"}) &&
           FindWindow(a_, kContactsWidth, kContactsHeight, &contacts);
  })) << a_.Log();
  Shot(a_, "team_windows_contacts");
  // The pane: all teams selected above the new team with its one member and
  // the creator's flag; the list: the user himself, the team and "创建者".
  EXPECT_TRUE(WaitToMatch("contacts_team_pane", contacts.x + 8, contacts.y + 56, a_.display));
  EXPECT_TRUE(WaitToMatch("contacts_member_row", contacts.x + 258, contacts.y + 102, a_.display));

  Point shares;
  ASSERT_TRUE(WaitFor([&] {
    return On(a_, {"search", "--onlyvisible", "--name", "^ZettraPad$", "windowraise"}) &&
           Rest(a_, kMyShare) && On(a_, {"click", "1"}) &&
           FindWindow(a_, kSharesWidth, kSharesHeight, &shares);
  })) << a_.Log();
  Shot(a_, "team_windows_shares");
  // The service lists no share: the empty page instead of the list.
  EXPECT_TRUE(WaitToMatch("share_list_empty", shares.x + 288, shares.y + 236, a_.display));
}

}  // namespace
}  // namespace signin_test
}  // namespace zettrapad
