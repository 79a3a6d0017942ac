// The contacts window of a team of three, two of them on the display, against
// the stand-in as scripts/service starts it: A makes a team and keeps its
// contacts window open; B joins on another computer, C through the stand-in
// with no display, and A's window shows each after the push; A copies the
// join code from the team's menu (the clipboard holds it), searches for B,
// and promotes him: his role changes in A's row and, after the push, in B's
// own open window; a rename of the team shows there too; removed, B leaves
// A's window and the team leaves B's.
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "tests/src/gui/team/team_desktop_fixture.h"

namespace zettrapad {
namespace signin_test {
namespace {

// With the main window at (0, 0): the "联系人" entry.
constexpr Point kContacts{60, 499};
constexpr int kContactsWidth = 900;
constexpr int kContactsHeight = 620;
// Inside the contacts window: the search box, the team's menu button in the
// left pane, the member list's first two rows and the first row's menu
// button.
constexpr Point kSearch{387, 74};
constexpr Point kTeamMenu{212, 130};
constexpr Point kContactsFirstRow{258, 102};
constexpr Point kSecondRow{258, 154};
constexpr Point kFirstRowMenu{872, 124};
// The first entry of a menu (176 wide), from its corner; the copy button of
// the join-code window (400 x 220).
constexpr Point kFirstEntry{92, 21};
constexpr int kEntryHeight = 34;
// The clear button of the rename window's name box (400 x 220); the first
// team's name in the contacts window's left pane.
constexpr Point kPushClearName{358, 104};
constexpr Point kTeamNameInPane{48, 112};
constexpr Point kCopyCode{332, 187};
// The confirm button of the removal's question (380 x 220); in the contacts
// window the selected team's member count, the left pane and the picture
// of an empty window.
constexpr Point kConfirmRemove{311, 182};
constexpr Point kMemberCount{48, 130};
constexpr Point kPane{8, 56};
constexpr Point kNoTeamPicture{520, 292};
constexpr char kThirdAccount[] = "13900000007";
constexpr char kThirdPassword[] = "secret3";

class ContactsPushDesktopTest : public TeamDesktopTest {
 protected:
  // The member list's background.
  static constexpr Rgb kListBackground{247, 248, 250};
  // What |p|'s clipboard holds, once it holds something.
  std::string Clipboard(const Program& p) {
    std::string text;
    WaitFor([&] {
      text = ToolOutput("DISPLAY=" + p.display + " xclip -o -selection clipboard 2>/dev/null");
      return !text.empty();
    });
    return text;
  }
  // |p|'s main window raised and its "联系人" entry chosen: the contacts
  // window's corner.
  bool OpenContacts(const Program& p, Point* at) {
    return WaitFor([&] {
      return On(p, {"search", "--onlyvisible", "--name", "^ZettraPad$", "windowraise"}) &&
             Rest(p, kContacts) && On(p, {"click", "1"}) &&
             FindWindow(p, kContactsWidth, kContactsHeight, at);
    });
  }
  // The corner of |p|'s shown menu, once one shows.
  bool WaitForMenu(const Program& p, Point* at) {
    return WaitFor([&] {
      std::istringstream ids(ToolOutput("DISPLAY=" + p.display +
                                        " xdotool search --onlyvisible --classname zettrapad"));
      for (std::string id; std::getline(ids, id);) {
        const std::string shell =
            ToolOutput("DISPLAY=" + p.display + " xdotool getwindowgeometry --shell " + id);
        if (shell.find("WIDTH=176\n") == std::string::npos) continue;
        const size_t x = shell.find("X="), y = shell.find("Y=");
        *at = {std::atoi(shell.c_str() + x + 2), std::atoi(shell.c_str() + y + 2)};
        return true;
      }
      return false;
    });
  }
  // The menu that |button| (inside the contacts window at |window|) opens:
  // its entry |entry| (0 the first of those shown) chosen. A member's menu
  // opens |below_button|.
  void ChooseEntry(Point window, Point button, int entry = 0, bool below_button = false) {
    ASSERT_TRUE(Rest(a_, {window.x + button.x, window.y + button.y}));
    ASSERT_TRUE(On(a_, {"click", "1"}));
    Point menu;
    ASSERT_TRUE(WaitForMenu(a_, &menu)) << a_.Log();
    if (below_button) {
      // Where the user looks after the click: just under the button, across it.
      const Point at{window.x + button.x, window.y + button.y};
      EXPECT_TRUE(menu.y > at.y && menu.y <= at.y + 30 && menu.x <= at.x && at.x < menu.x + 176)
          << "menu at " << menu.x << "," << menu.y << ", button at " << at.x << "," << at.y;
      Shot(a_, "contacts_push_member_menu");
    }
    ASSERT_TRUE(Rest(a_, {menu.x + kFirstEntry.x, menu.y + kFirstEntry.y + entry * kEntryHeight}));
    ASSERT_TRUE(On(a_, {"click", "1"}));
  }
};

TEST_F(ContactsPushDesktopTest, AMemberJoiningShowsInTheOpenWindowWhichCopiesSearchesAndPromotes) {
  if (!testsupport::HaveTool("xclip")) GTEST_SKIP() << "xclip is not available";
  Point create;
  std::vector<std::string> team;
  ASSERT_NO_FATAL_FAILURE(SignInAndCreateTeam("team_id, team_code", &team, &create));
  const std::string team_id = Fields(team[0])[0];
  const std::string code = Fields(team[0])[1];
  std::string dialog;
  if (FindWindow(a_, 400, 220, &create, &dialog)) On(a_, {"windowunmap", dialog});
  Point contacts;
  ASSERT_TRUE(OpenContacts(a_, &contacts)) << a_.Log();
  EXPECT_TRUE(WaitToMatch("contacts_member_row", contacts.x + kContactsFirstRow.x,
                          contacts.y + kContactsFirstRow.y, a_.display));

  // B joins: A's open window lists him below A after the team's push.
  SignInAs(&b_, kSecondAccount, kSecondPassword);
  Point join;
  OpenTeamWindow(b_, kJoinEntry, &join);
  ASSERT_TRUE(Type(b_, code));
  ASSERT_TRUE(On(b_, {"key", "Return"}));
  ASSERT_TRUE(WaitFor([&] {
    return !DatabaseRows(b_, second_id_, "SELECT team_id FROM teams").empty();
  })) << b_.Log();
  EXPECT_TRUE(WaitToMatch("contacts_joined_member_row", contacts.x + kSecondRow.x,
                          contacts.y + kSecondRow.y, a_.display))
      << a_.Log();
  Shot(a_, "contacts_push_joined");
  // C joins with no program of his own: A's window lists him third.
  std::string third_id =
      ToolOutput(service_env_ + "add-user " + kThirdAccount + " " + kThirdPassword);
  while (!third_id.empty() && third_id.back() == '\n') third_id.pop_back();
  ASSERT_EQ(third_id.size(), 32u);
  ASSERT_TRUE(Service("join-team " + third_id + " " + code));
  ASSERT_TRUE(WaitFor([&] {
    return AccountRows(a_, "SELECT team_role FROM crews WHERE user_id='" + third_id + "'") ==
           std::vector<std::string>{"team_member"};
  })) << a_.Log();
  EXPECT_TRUE(WaitToMatch("contacts_three_member_rows", contacts.x + kContactsFirstRow.x,
                          contacts.y + kContactsFirstRow.y, a_.display))
      << a_.Log();
  Shot(a_, "contacts_push_three_members");
  // B keeps his own contacts window open: his row first, a member.
  Point b_contacts;
  ASSERT_TRUE(OpenContacts(b_, &b_contacts)) << b_.Log();
  EXPECT_TRUE(WaitToMatch("contacts_own_member_row", b_contacts.x + kContactsFirstRow.x,
                          b_contacts.y + kContactsFirstRow.y, b_.display));

  // The team's invite entry: the join-code window, whose copy button puts
  // the name and the code on the clipboard.
  ChooseEntry(contacts, kTeamMenu);
  Point code_window;
  ASSERT_TRUE(WaitForWindow(a_, 400, 220, &code_window)) << a_.Log();
  ASSERT_TRUE(Rest(a_, {code_window.x + kCopyCode.x, code_window.y + kCopyCode.y}));
  ASSERT_TRUE(On(a_, {"click", "1"}));
  EXPECT_EQ(Clipboard(a_), "团队名称：" + std::string(kTeamName) + "\n入团口令：" + code);
  Shot(a_, "contacts_push_code_copied");
  std::string code_id;
  if (FindWindow(a_, 400, 220, &code_window, &code_id)) On(a_, {"windowunmap", code_id});

  // A search for B's number leaves his row alone, first.
  std::string contacts_id;
  ASSERT_TRUE(FindWindow(a_, kContactsWidth, kContactsHeight, &contacts, &contacts_id));
  ASSERT_TRUE(On(a_, {"windowraise", contacts_id}));
  ASSERT_TRUE(ClickAt(a_, contacts, kSearch));
  ASSERT_TRUE(Type(a_, "0006"));
  EXPECT_TRUE(WaitToMatch("contacts_found_member_row", contacts.x + kContactsFirstRow.x,
                          contacts.y + kContactsFirstRow.y, a_.display));
  // A's display is the fixture's own: the places of the second and third
  // rows are empty list.
  EXPECT_TRUE(WaitFor([&] {
    return ShareOf(kListBackground, contacts.x + kSecondRow.x, contacts.y + kSecondRow.y, 626,
                   102) > 0.99;
  })) << "A's and C's rows are filtered out";
  Shot(a_, "contacts_push_search");

  // Promoted from his row's menu: his role reads "管理员".
  ChooseEntry(contacts, kFirstRowMenu, 0, true);
  ASSERT_TRUE(WaitFor([&] {
    return AccountRows(a_, "SELECT team_role FROM crews WHERE user_id='" + second_id_ + "'") ==
           std::vector<std::string>{"team_manager"};
  })) << a_.Log();
  EXPECT_TRUE(WaitToMatch("contacts_promoted_member_row", contacts.x + kContactsFirstRow.x,
                          contacts.y + kContactsFirstRow.y, a_.display));
  Shot(a_, "contacts_push_promoted");
  // B's open window follows the push: his own role reads "管理员".
  ASSERT_TRUE(WaitFor([&] {
    return DatabaseRows(b_, second_id_,
                        "SELECT team_role FROM crews WHERE user_id='" + second_id_ + "'") ==
           std::vector<std::string>{"team_manager"};
  })) << b_.Log();
  EXPECT_TRUE(WaitToMatch("contacts_own_promoted_row", b_contacts.x + kContactsFirstRow.x,
                          b_contacts.y + kContactsFirstRow.y, b_.display));
  Shot(b_, "contacts_push_b_promoted");

  // A renames the team from its menu's fifth entry; B's open window shows
  // the new name after the push.
  ASSERT_TRUE(Rest(a_, {contacts.x + kTeamMenu.x, contacts.y + kTeamMenu.y}));
  ASSERT_TRUE(On(a_, {"click", "1"}));
  Point menu;
  ASSERT_TRUE(WaitForMenu(a_, &menu)) << a_.Log();
  ASSERT_TRUE(Rest(a_, {menu.x + kFirstEntry.x, menu.y + kFirstEntry.y + 4 * kEntryHeight}));
  ASSERT_TRUE(On(a_, {"click", "1"}));
  Point rename;
  ASSERT_TRUE(WaitForWindow(a_, 400, 220, &rename)) << a_.Log();
  ASSERT_TRUE(Rest(a_, {rename.x + kPushClearName.x, rename.y + kPushClearName.y}));
  ASSERT_TRUE(On(a_, {"click", "1"}));
  ASSERT_TRUE(Type(a_, "Beta"));
  ASSERT_TRUE(On(a_, {"key", "Return"}));
  ASSERT_TRUE(WaitFor([&] {
    return DatabaseRows(b_, second_id_, "SELECT team_name FROM teams") ==
           std::vector<std::string>{"Beta"};
  })) << b_.Log();
  EXPECT_TRUE(WaitToMatch("contacts_renamed_team_name", b_contacts.x + kTeamNameInPane.x,
                          b_contacts.y + kTeamNameInPane.y, b_.display));
  Shot(b_, "contacts_push_b_renamed");

  // A removes B from his row's menu (a manager's: "设为普通成员", then
  // "移出团队") and confirms: A's open window loses B's row, and B's own, after
  // the push, the team.
  ChooseEntry(contacts, kFirstRowMenu, 1, true);
  Point ask;
  ASSERT_TRUE(WaitForWindow(a_, 380, 220, &ask)) << a_.Log();
  Shot(a_, "contacts_push_remove_asked");
  ASSERT_TRUE(Rest(a_, {ask.x + kConfirmRemove.x, ask.y + kConfirmRemove.y}));
  ASSERT_TRUE(On(a_, {"click", "1"}));
  ASSERT_TRUE(WaitFor([&] {
    return AccountRows(a_, "SELECT team_role FROM crews WHERE user_id='" + second_id_ + "'")
        .empty();
  })) << a_.Log();
  EXPECT_TRUE(WaitToMatch("contacts_team_two_members", contacts.x + kMemberCount.x,
                          contacts.y + kMemberCount.y, a_.display));
  EXPECT_TRUE(WaitToMatch("contacts_rows_after_removal", contacts.x + kContactsFirstRow.x,
                          contacts.y + kContactsFirstRow.y, a_.display));
  Shot(a_, "contacts_push_removed");
  // B's window is left with all teams and no member, his main window with
  // no team.
  ASSERT_TRUE(WaitFor([&] {
    return DatabaseRows(b_, second_id_, "SELECT team_id FROM teams").empty();
  })) << b_.Log();
  EXPECT_TRUE(WaitToMatch("contacts_pane_without_team", b_contacts.x + kPane.x,
                          b_contacts.y + kPane.y, b_.display));
  EXPECT_TRUE(WaitToMatch("contacts_no_team_picture", b_contacts.x + kNoTeamPicture.x,
                          b_contacts.y + kNoTeamPicture.y, b_.display));
  Shot(b_, "contacts_push_b_removed");
}

}  // namespace
}  // namespace signin_test
}  // namespace zettrapad
