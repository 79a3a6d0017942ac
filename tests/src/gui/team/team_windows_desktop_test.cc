// The contacts window and the share list through the program as scripts/run
// starts it, signed in against the stand-in: a team made from the team
// button's menu, then the main window's "联系人" entry opens the contacts
// window on it, and "我的分享" opens the share list of an account without
// shares, which is closed, then the team node's menu brings the contacts
// window forward on the team; a note shared from its menu, then listed there.
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "tests/src/gui/team/team_desktop_fixture.h"

namespace zettrapad {
namespace signin_test {
namespace {

// With the main window at (0, 0); the team button and its create entry are
// the team fixture's.
constexpr Point kMyShare{60, 459};
constexpr Point kTeamContacts{60, 499};
constexpr Point kFirstBrief{390, 68};
// The team's node in the collection tree, and its menu's third entry.
constexpr Point kWindowsTeamNode{160, 138};
constexpr Point kMembersEntry{335, 138 + 39 + 2 * 34};
// The brief menu's "分享", from where the menu was asked for; the share
// window's button at its lower right (create, then copy the link).
constexpr Point kShareEntry{60, 122};
constexpr Point kShareButton{372, 309};
constexpr int kShareWidth = 440;
constexpr int kShareHeight = 340;
// In the share list: the first row's check box and note name, and its
// state and mode cells.
constexpr Point kShareRowNote{20, 131};
constexpr Point kShareRowState{520, 131};
constexpr int kTeamContactsWidth = 900;
constexpr int kTeamContactsHeight = 620;
constexpr int kSharesWidth = 720;
constexpr int kSharesHeight = 560;
// The share list's close button.
constexpr Point kSharesClose{698, 22};

class TeamWindowsDesktopTest : public SignInDesktopTest {
 protected:
  void Choose(const Program& p, Point at) {
    ASSERT_TRUE(Rest(p, at));
    ASSERT_TRUE(On(p, {"click", "1"}));
  }
  // The main window raised and its "我的分享" entry chosen: the share list's
  // corner.
  bool OpenShares(Point* at) {
    return WaitFor([&] {
      return On(a_, {"search", "--onlyvisible", "--name", "^ZettraPad$", "windowraise"}) &&
             Rest(a_, kMyShare) && On(a_, {"click", "1"}) &&
             FindWindow(a_, kSharesWidth, kSharesHeight, at);
    });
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
    return Rest(a_, kTeamContacts) && On(a_, {"click", "1"}) &&
           FindWindow(a_, kTeamContactsWidth, kTeamContactsHeight, &contacts);
  })) << a_.Log();
  Shot(a_, "team_windows_contacts");
  // The pane: all teams selected above the new team with its one member and
  // the creator's flag; the list: the user himself, the team and "创建者".
  EXPECT_TRUE(WaitToMatch("contacts_team_pane", contacts.x + 8, contacts.y + 56, a_.display));
  EXPECT_TRUE(WaitToMatch("contacts_member_row", contacts.x + 258, contacts.y + 102, a_.display));

  Point shares;
  ASSERT_TRUE(OpenShares(&shares)) << a_.Log();
  Shot(a_, "team_windows_shares");
  // The service lists no share: the empty page instead of the list.
  EXPECT_TRUE(WaitToMatch("share_list_empty", shares.x + 288, shares.y + 236, a_.display));
  // Closed: top-most, it would stay over the contacts window brought forward.
  ASSERT_TRUE(Rest(a_, {shares.x + kSharesClose.x, shares.y + kSharesClose.y}));
  ASSERT_TRUE(On(a_, {"click", "1"}));
  ASSERT_TRUE(WaitFor([&] { return !FindWindow(a_, kSharesWidth, kSharesHeight, &shares); }));

  // The team node's "成员管理" brings the open contacts window forward on
  // the team.
  // The window is open already: only its pane tells that the entry was taken.
  ASSERT_TRUE(WaitFor([&] {
    if (!On(a_, {"search", "--onlyvisible", "--name", "^ZettraPad$", "windowraise"}) ||
        !Rest(a_, kWindowsTeamNode) || !On(a_, {"click", "3"}) || !Rest(a_, kMembersEntry) ||
        !Rest(a_, kMembersEntry) || !On(a_, {"click", "1"})) {
      return false;
    }
    for (int wait = 0; wait < 30; ++wait) {
      if (FindWindow(a_, kTeamContactsWidth, kTeamContactsHeight, &contacts) &&
          AreaMatches("contacts_team_chosen_pane", contacts.x + 8, contacts.y + 56, 24,
                      a_.display)) {
        return true;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return false;
  })) << a_.Log();
  Shot(a_, "team_windows_contacts_from_node");
}

// The first note's menu shares it by a public link with the window's
// defaults: the window shows the link's page, its copy button puts the link
// (the stand-in's new share) on the clipboard, and "我的分享" lists the share.
TEST_F(TeamWindowsDesktopTest, ANoteSharedFromItsMenuIsListedInTheShares) {
  if (!testsupport::HaveTool("xclip")) GTEST_SKIP() << "xclip is not available";
  SignInAs(&a_, kAccount, kPassword);
  ASSERT_TRUE(Rest(a_, kModuleNormal));
  ASSERT_TRUE(On(a_, {"click", "1"}));
  // The one listed note is on the service (a share names its remote id).
  ASSERT_TRUE(WaitFor([&] {
    return AccountRows(a_, "SELECT count(*), sum(remote_note_id = '') FROM user_normal_notes") ==
           std::vector<std::string>{"1|0"};
  })) << a_.Log();
  Point share;
  ASSERT_TRUE(WaitFor([&] {
    return Rest(a_, kFirstBrief) && On(a_, {"click", "3"}) &&
           Rest(a_, {kFirstBrief.x + kShareEntry.x, kFirstBrief.y + kShareEntry.y}) &&
           On(a_, {"click", "1"}) && FindWindow(a_, kShareWidth, kShareHeight, &share);
  })) << a_.Log();
  ASSERT_TRUE(Rest(a_, {share.x + kShareButton.x, share.y + kShareButton.y}));
  ASSERT_TRUE(On(a_, {"click", "1"}));
  ASSERT_TRUE(WaitFor([&] { return ServiceRows("SELECT share_id FROM shares").size() == 1; }))
      << a_.Log();
  const std::string share_id = ServiceRows("SELECT share_id FROM shares")[0];
  EXPECT_TRUE(WaitToMatch("share_link_page", share.x + 20, share.y + 58, a_.display));
  Shot(a_, "team_windows_share_made");

  ASSERT_TRUE(Rest(a_, {share.x + kShareButton.x, share.y + kShareButton.y}));
  ASSERT_TRUE(On(a_, {"click", "1"}));
  std::string link;
  WaitFor([&] {
    link = ToolOutput("DISPLAY=" + a_.display + " xclip -o -selection clipboard 2>/dev/null");
    return !link.empty();
  });
  EXPECT_EQ(link.rfind("https://", 0), 0u) << link;
  EXPECT_NE(link.find(share_id), std::string::npos) << link;
  EXPECT_EQ(link.find('\n'), std::string::npos) << "a public share's link alone: " << link;
  std::string window;
  if (FindWindow(a_, kShareWidth, kShareHeight, &share, &window)) On(a_, {"windowunmap", window});

  Point shares;
  ASSERT_TRUE(OpenShares(&shares)) << a_.Log();
  // The row: the note's name, then (past the share time) forever and public.
  EXPECT_TRUE(WaitToMatch("share_list_row_note", shares.x + kShareRowNote.x,
                          shares.y + kShareRowNote.y, a_.display));
  EXPECT_TRUE(WaitToMatch("share_list_row_state", shares.x + kShareRowState.x,
                          shares.y + kShareRowState.y, a_.display));
  Shot(a_, "team_windows_share_listed");
}

}  // namespace
}  // namespace signin_test
}  // namespace zettrapad
