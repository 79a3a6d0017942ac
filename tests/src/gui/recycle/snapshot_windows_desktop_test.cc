// The recycle bin end to end: the program signed in on the stand-in (as
// scripts/service starts it) in main-window mode, a deleted note in the bin
// opened from the function column, restored as a new note that the main
// window then shows.
#include <string>
#include <vector>

#include "tests/src/gui/login/sign_in_desktop_fixture.h"

namespace zettrapad {
namespace signin_test {
namespace {

// With the main window at (0, 0): the function column's recycle button.
constexpr Point kRecycleButton{60, 379};
// Inside the recycle bin (860 x 580): the restore button; the confirmation's
// confirm button from the bin's centre.
constexpr Point kRecover{796, 552};
constexpr Point kConfirmFromCentre{122, 57};

constexpr char kSnapshot[] =
    R"({"title":"周报","content":"{\"version\":\"101\",\"content\":[{\"type\":0,\"text\":\"本周完成\"}]}"})";

class SnapshotWindowsDesktopTest : public SignInDesktopTest {};

TEST_F(SnapshotWindowsDesktopTest, ADeletedNoteIsRestoredFromTheRecycleBin) {
  ASSERT_NO_FATAL_FAILURE(SignInAs(&a_));
  Point main;
  // A note deleted earlier waits in the bin.
  AccountRows(a_, std::string("INSERT INTO recycles_v1 (operation, object_details, state, "
                              "recycle_id, operater, removed_at, recovered_at) VALUES "
                              "('recycle_user_normal_note', '") +
                      kSnapshot + "', 'wait_recover', 'desk-1', '', 1700000000, 0)");
  ASSERT_EQ(AccountRows(a_, "SELECT state FROM recycles_v1 WHERE recycle_id='desk-1'"),
            (std::vector<std::string>{"wait_recover"}));
  // The main window may still be placed by the program after its first
  // sync: it is moved until it stays in the corner, and the click repeated
  // after a while in case it came too early.
  ASSERT_TRUE(WaitFor([&] {
    On(a_, {"search", "--onlyvisible", "--name", "^ZettraPad$", "windowmove", "--sync", "0", "0"});
    return FindWindow(a_, 1000, 680, &main) && main.x == 0 && main.y == 0;
  })) << a_.Log();
  Point bin;
  int tries = 0;
  ASSERT_TRUE(WaitFor([&] {
    if (tries++ % 40 == 0) {
      Rest(a_, kRecycleButton);
      On(a_, {"click", "1"});
    }
    return FindWindow(a_, 860, 580, &bin);
  })) << a_.Log();
  Shot(a_, "recycle_bin");
  // The list beside the detail is white while the bin holds entries.
  const Point list{bin.x + 20, bin.y + 240};
  EXPECT_GT(ShareOf({255, 255, 255}, list.x, list.y, 200, 100), 0.9);
  ASSERT_TRUE(Rest(a_, {bin.x + kRecover.x, bin.y + kRecover.y}));
  ASSERT_TRUE(On(a_, {"click", "1"}));
  // The question sits over the bin's centre, its confirm button right of it.
  const Point confirm{bin.x + 430 + kConfirmFromCentre.x, bin.y + 290 + kConfirmFromCentre.y};
  const Rgb blue{59, 124, 255};
  ASSERT_TRUE(WaitFor([&] { return ShareOf(blue, confirm.x - 20, confirm.y - 6, 40, 12) > 0.5; }))
      << a_.Log();
  Shot(a_, "recycle_confirm");
  ASSERT_TRUE(Rest(a_, confirm));
  ASSERT_TRUE(On(a_, {"click", "1"}));
  ASSERT_TRUE(WaitFor([&] {
    return AccountRows(a_, "SELECT state FROM recycles_v1 WHERE recycle_id='desk-1'") ==
           std::vector<std::string>{"recovered"};
  })) << a_.Log();
  EXPECT_EQ(AccountRows(
                a_, "SELECT count(*) FROM user_normal_notes WHERE delete_at=0 AND title LIKE '恢复-%'"),
            (std::vector<std::string>{"1"}));
  // The restore opens the new note: the main window comes forward with it
  // selected as the sixth row of the list (below the five the account
  // started with) and its text in the editor.
  EXPECT_TRUE(WaitFor([&] { return AreaShows({220, 231, 255}, 302, 250, 176, 36, 40); }));
  EXPECT_TRUE(AreaShows({255, 255, 255}, 496, 108, 120, 20, 20));
  Shot(a_, "recycle_restored");
}

}  // namespace
}  // namespace signin_test
}  // namespace zettrapad
