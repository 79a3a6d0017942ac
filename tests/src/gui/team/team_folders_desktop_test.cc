// Team folders end to end: the stand-in started by scripts/service and the
// program in main-window mode. The account makes a team, then a folder in it
// from the team row's menu in the collection tree, and renames it from the
// folder row's menu; each change reaches the service, the account's database
// and the tree.
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "tests/src/gui/team/team_desktop_fixture.h"

namespace zettrapad {
namespace signin_test {
namespace {

// The team's first folder's node in the collection tree, below its default folder.
constexpr Point kTeamFolderNode{160, 210};
// The name dialog's clear button, from its corner.
constexpr Point kClearName{355, 78};
// A node's menu opens below the row's menu button: its entries' x, and the
// first entry's distance below the row; entries are 34 apart.
constexpr int kMenuEntryX = 335;
constexpr int kFirstEntryBelow = 39;

class TeamFoldersDesktopTest : public TeamDesktopTest {
 protected:
  // The node's menu at |row| opened by a right click and its entry |index|
  // chosen, until the folder name dialog shows: its corner.
  bool ChooseFromMenu(const Program& p, Point row, int index, Point* dialog) {
    const Point entry{kMenuEntryX, row.y + kFirstEntryBelow + 34 * index};
    for (int attempt = 0; attempt < 5; ++attempt) {
      if (!Rest(p, row) || !On(p, {"click", "3"}) || !Rest(p, entry) || !Rest(p, entry) ||
          !On(p, {"click", "1"})) {
        return false;
      }
      for (int wait = 0; wait < 30; ++wait) {
        if (FindWindow(p, 400, 200, dialog)) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
      }
    }
    return false;
  }
  std::vector<std::string> FolderNames(const Program& p) {
    return AccountRows(p, "SELECT folder_name FROM team_folders WHERE delete_at=0");
  }
};

TEST_F(TeamFoldersDesktopTest, AFolderMadeAndRenamedInTheTeamShowsInTheTree) {
  SignInAs(&a_, kAccount, kPassword);
  Point dialog;
  OpenTeamWindow(a_, kCreateEntry, &dialog);
  ASSERT_TRUE(Type(a_, kTeamName));
  ASSERT_TRUE(On(a_, {"key", "Return"}));
  ASSERT_TRUE(WaitFor([&] { return !AccountRows(a_, "SELECT team_id FROM teams").empty(); }))
      << a_.Log();
  std::string window;
  ASSERT_TRUE(FindWindow(a_, 400, 220, &dialog, &window));
  // Its close button, once raised over the main window and hovered.
  ASSERT_TRUE(WaitFor([&] {
    return On(a_, {"windowraise", window}) && Rest(a_, {dialog.x + 380, dialog.y + 20}) &&
           On(a_, {"click", "1"}) && !FindWindow(a_, 400, 220, &dialog);
  })) << a_.Log();
  ASSERT_TRUE(WaitToMatch("team_tree_row", kTeamRow.x, kTeamRow.y, a_.display));
  Shot(a_, "team_folder_0_team");

  Point form;
  ASSERT_TRUE(ChooseFromMenu(a_, kTeamNode, 0, &form)) << a_.Log();
  Shot(a_, "team_folder_1_new");
  ASSERT_TRUE(Type(a_, "Plans"));
  ASSERT_TRUE(On(a_, {"key", "Return"}));
  ASSERT_TRUE(WaitFor([&] { return FolderNames(a_) == std::vector<std::string>{"Plans"}; }))
      << a_.Log();
  EXPECT_EQ(ServiceRows("SELECT folder_name FROM folders WHERE team_id<>'' AND delete_at=0"),
            std::vector<std::string>{"Plans"});
  Shot(a_, "team_folder_2_made");

  ASSERT_TRUE(ChooseFromMenu(a_, kTeamFolderNode, 1, &form)) << a_.Log();
  Shot(a_, "team_folder_3_rename");
  ASSERT_TRUE(Rest(a_, {form.x + kClearName.x, form.y + kClearName.y}));
  ASSERT_TRUE(On(a_, {"click", "1"}));
  ASSERT_TRUE(Type(a_, "Notes"));
  ASSERT_TRUE(On(a_, {"key", "Return"}));
  ASSERT_TRUE(WaitFor([&] { return FolderNames(a_) == std::vector<std::string>{"Notes"}; }))
      << a_.Log();
  EXPECT_EQ(ServiceRows("SELECT folder_name FROM folders WHERE team_id<>'' AND delete_at=0"),
            std::vector<std::string>{"Notes"});
  Shot(a_, "team_folder_4_renamed");
  EXPECT_TRUE(WaitToMatch("team_folder_row_renamed", kTeamFolderNode.x - 40, kTeamFolderNode.y - 18,
                          a_.display));
}

}  // namespace
}  // namespace signin_test
}  // namespace zettrapad
